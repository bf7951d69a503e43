/*
 * Declares the two string member kinds, which differ in their stored framing but accept each
 * other's data through IsStoredString. TStringType leaves WriteElement and the column calls to
 * MemberType, while StdStringType overrides them because its elements drop the header that a whole
 * member has.
 */
#ifndef _root_StringMemberTypes_h_
#define _root_StringMemberTypes_h_

// Member kinds of strings: TString and std::string.

#include <ElementCodes.h>
#include <MemberType.h>
#include <TString.h>

#include <cstddef>
#include <string>

namespace rootio {

  /// Both string kinds read either stored string form.
  inline bool
  IsStoredString(const StoredType& stored)
  {
    return stored.fKind == StoredType::eTString || stored.fKind == StoredType::eStdString;
  }

  class TStringType : public MemberType {
  public:
    // fSize is the size in memory; Describe reports its own fixed value for the file.
    TStringType() : MemberType(eTString) { fCode = kTString; fSize = sizeof(TString); }
    std::string GetTypeName() const override { return "TString"; }
    void Describe(ElementDescription& d) const override;
    // The name is ignored: the result is a plain copy that still answers "TString".
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<TStringType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    // Must accept the same kinds as Read and ReadElement fill, hence the shared test.
    bool Refills(const StoredType& stored) const override { return IsStoredString(stored); }
    void ReadElement(ReadBuffer& b, void* addr, const StoredType& stored) const override;
  };

  class StdStringType : public MemberType {
  public:
    StdStringType() : MemberType(eStdString) { fCode = kSTLstring; fSize = sizeof(std::string); }
    std::string GetTypeName() const override { return "string"; }
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<StdStringType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    bool Refills(const StoredType& stored) const override { return IsStoredString(stored); }
    // Differs from Write by leaving out the header and byte count.
    void WriteElement(WriteBuffer& b, const void* addr) const override;
    void ReadElement(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    // Writes one header for all n strings, so ReadColumn must be its counterpart.
    void WriteColumn(WriteBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset) const override;
    void ReadColumn(ReadBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset,
                    const StoredType& stored) const override;
  };

}

#endif
