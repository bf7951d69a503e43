#ifndef _root_MemberType_h_
#define _root_MemberType_h_

// Description of the C++ type of a persisted member, deduced at compile
// time by MemberTypeOf<T> (MemberTypes.h), with the operations the
// streaming engine needs: write the member as ROOT encodes it, read a
// stored encoding (StoredType) into it, and describe it as a StreamerInfo
// element.

#include <ReadBuffer.h>
#include <Rtypes.h>
#include <StoredType.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

class TClass;

namespace rootio {

  class WriteBuffer;

  /// What a StreamerInfo element says about a member.
  struct ElementDescription {
    enum EElementClass {
      eBasicType, eBasicPointer, eString, eSTLstring, eSTL, eObject, eObjectAny,
      eObjectPointer, eObjectAnyPointer, eBase
    };
    EElementClass fElementClass = eBasicType;
    int fType = 0;          ///< fType code
    std::string fTypeName;
    int fSize = 0;
    int fSTLType = 0;
    int fCtype = 0;
  };

  class MemberType {
  public:
    enum EKind {
      eBasic, eTString, eStdString, eObject, ePointer, eBasicPointer, eArray, eSTL, eSTLPointer
    };

    explicit MemberType(const EKind k) : fKind(k) { }
    virtual ~MemberType() = default;

    EKind GetKind() const { return fKind; }
    /// Basic code of basic members, counted arrays and arrays of basics.
    int GetCode() const { return fCode; }
    /// Overrides the element code (TObject::fBits is kBits on disk).
    void SetCode(int c) { fCode = c; }
    /// sizeof of the C++ type.
    std::size_t GetSize() const { return fSize; }
    /// ROOT's spelling of the type.
    virtual std::string GetTypeName() const = 0;
    /// The class of objects, pointers and class elements (null otherwise).
    virtual TClass* GetClass() const { return nullptr; }
    /// Elements (fixed arrays: their number; others 1) and dimensions.
    virtual int GetArrayLength() const { return 1; }
    virtual int GetArrayDim() const { return 0; }
    virtual int GetMaxIndex(int) const { return 0; }
    virtual void Describe(ElementDescription& d) const = 0;
    /// The encoding this layer writes for the member.
    virtual std::shared_ptr<const StoredType> GetStoredType() const;

    /// A copy under another ROOT type name (Double32_t, enum names).
    virtual std::shared_ptr<MemberType> WithName(const char* typeName) const = 0;

    /// Writes the member at `addr` as a data member of a class.
    virtual void Write(WriteBuffer& b, const void* addr) const = 0;
    /// Reads a member stored as `stored` into `addr`; a stored form that does
    /// not fit the type is read and dropped (the member keeps its value).
    virtual void Read(ReadBuffer& b, void* addr, const StoredType& stored) const = 0;
    /// Whether Read of a member stored as `stored` leaves it just as it
    /// leaves a default-made member: every part overwritten, nothing it
    /// owned kept or lost. An object whose members all are so may be read
    /// into again, entry after entry, instead of being made anew.
    virtual bool Refills(const StoredType&) const { return false; }
    /// The form inside a container: basic values raw, strings without
    /// header, nested containers as count and elements.
    virtual void WriteElement(WriteBuffer& b, const void* addr) const { Write(b, addr); }
    virtual void ReadElement(ReadBuffer& b, void* addr, const StoredType& stored) const { Read(b, addr, stored); }
    /// A member-wise column: the member of n objects (each at objs[i] +
    /// offset). Containers and strings share one header for the column.
    virtual void WriteColumn(WriteBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset) const;
    virtual void ReadColumn(ReadBuffer& b, void* const* objs, std::size_t n, std::ptrdiff_t offset,
                            const StoredType& stored) const;

    /// Integer value of basic members (counts of counted arrays).
    virtual std::int64_t GetInteger(const void*) const { return 0; }

    /// The count member's name of counted arrays ("[fSize]" comment).
    const std::string& GetCountName() const { return fCountName; }
    void SetCountName(const std::string& n) { fCountName = n; }
    /// "//->": a pointer that is never null.
    bool IsNeverNull() const { return fNeverNull; }
    void SetNeverNull(bool b) { fNeverNull = b; }

  protected:
    EKind fKind;
    int fCode = 0;
    std::size_t fSize = 0;
    std::string fName;   ///< overriding type name, if any
    std::string fCountName;
    bool fNeverNull = false;
  };

  // Helpers the member kinds of every category share.

  /// "ns::Type" from a type_info (enums and diagnostics).
  std::string DemangledName(const std::type_info& t);
  /// Reports a stored member that cannot be read into a member of another
  /// type (once per pair of types).
  void WarnMismatch(const std::string& ourType, const StoredType& stored);
  /// STL member header: byte count + version word (|0x4000 member-wise).
  std::size_t WriteSTLHeader(WriteBuffer& b, bool memberWise);
  /// Reads it; `memberWise` tells the layout that follows.
  ReadBuffer::Version ReadSTLHeader(ReadBuffer& b, bool& memberWise);

  /// MemberTypeOf<T>::Make() describes T (specialised in MemberTypes.h).
  template<class T, class Enable = void> struct MemberTypeOf;

  /// Where a member lives inside an object of its class.
  class MemberAddress {
  public:
    virtual ~MemberAddress() = default;
    virtual void* Get(void* object) const = 0;
  };

  template<class C, class T>
  class MemberAddressOf : public MemberAddress {
  public:
    explicit MemberAddressOf(T C::* m) : fMember(m) { }
    void* Get(void* object) const override { return &(static_cast<C*>(object)->*fMember); }
  private:
    T C::* fMember;
  };

}

#endif
