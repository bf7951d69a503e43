/*
 * Holds what the dictionary knows of one persisted member and passes questions about its type on
 * to the MemberType. TClass::AddDataMember sets the count name, and ComputeOffsets later fills the
 * offset through the address object.
 */
#include <TDataMember.h>

#include <MemberType.h>
#include <TClass.h>

TDataMember::TDataMember(const char* const name, const char* const comment,
                         std::shared_ptr<rootio::MemberType> type, rootio::MemberAddress* const address) :
  TNamed(name, comment),
  fType(std::move(type)),
  fAddress(address)
{
  // Members start out written; clearing this bit also makes TClass::GetStreamerInfo rebuild a
  // layout that is not fixed.
  SetBit(kPersistent);
}


TDataMember::~TDataMember() = default;


const char*
TDataMember::GetTypeName()
  const
{
  // Made on first use (the classes it names register themselves in any
  // order), once also when threads ask at the same time.
  std::call_once(fTypeNameOnce, [this]() { fTypeName = fType->GetTypeName(); });
  return fTypeName.c_str();
}


Bool_t
TDataMember::IsaPointer()
  const
{
  const rootio::MemberType::EKind k = fType->GetKind();
  return k == rootio::MemberType::ePointer || k == rootio::MemberType::eBasicPointer ||
         k == rootio::MemberType::eSTLPointer;
}


Bool_t
TDataMember::IsBasic()
  const
{
  return fType->GetKind() == rootio::MemberType::eBasic;
}


Int_t
TDataMember::GetArrayDim()
  const
{
  return fType->GetArrayDim();
}


Int_t
TDataMember::GetMaxIndex(const Int_t dim)
  const
{
  return fType->GetMaxIndex(dim);
}


void
TDataMember::SetCountName(const std::string& name)
{
  // Changes the shared MemberType itself, so other holders of that type object see the name too.
  fType->SetCountName(name);
}


ClassImp(TDataMember)
ClassDictionary(TDataMember)
{
  BaseClass(TNamed);
  builder.GetClass().SetListed(kFALSE);
}
