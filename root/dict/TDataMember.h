#ifndef _root_TDataMember_h_
#define _root_TDataMember_h_

#include <TNamed.h>

#include <memory>
#include <mutex>
#include <string>

namespace rootio { class MemberType; class MemberAddress; }

/// A persisted data member of a registered class: name, dictionary comment
/// (the title, e.g. "[fSize]"), type and offset. Bit kPersistent (value 4)
/// says whether the member is written; clearing it with SetBit(4, false)
/// leaves the member out of every later write in the process. Reading is
/// never cut short by it: every member a file holds is read.
class TDataMember : public TNamed {
public:
  enum { kPersistent = 1u << 2 };

  TDataMember(const char* name, const char* comment, std::shared_ptr<rootio::MemberType> type,
              rootio::MemberAddress* address);
  virtual ~TDataMember();

  Bool_t IsPersistent() const { return TestBit(kPersistent); }
  /// ROOT's spelling of the member's type ("int", "vector<double>", "TMap*").
  const char* GetTypeName() const;
  const char* GetFullTypeName() const { return GetTypeName(); }
  Bool_t IsaPointer() const;
  Bool_t IsBasic() const;
  Int_t GetArrayDim() const;
  Int_t GetMaxIndex(Int_t dim) const;
  /// Offset inside the class (known once the class has prepared streaming).
  Long_t GetOffset() const { return fOffset; }
  void SetOffset(Long_t o) { fOffset = o; }

  const rootio::MemberType& GetMemberType() const { return *fType; }
  /// The count member of a counted array (from the "[fN]" comment).
  void SetCountName(const std::string& name);
  const rootio::MemberAddress& GetAddress() const { return *fAddress; }

  ClassDefOverride(TDataMember, 0)

private:
  std::shared_ptr<rootio::MemberType> fType;
  std::unique_ptr<rootio::MemberAddress> fAddress;
  Long_t fOffset = -1;
  mutable std::string fTypeName;
  mutable std::once_flag fTypeNameOnce;
};

#endif
