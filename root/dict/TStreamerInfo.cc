/*
 * Turns a class description into a list of stored elements and condenses such a list into a
 * checksum. Build() runs in a fixed order: bases first, then persistent members, then the marking
 * of count members, and last ComputeCheckSum(), which reads the finished list. Base checksums are
 * folded into the derived class's sum, so a change in a base shows in the classes built on it. The
 * read plans are separate: a mutex-guarded cache that const methods may fill while threads share
 * one layout.
 */
#include <TStreamerInfo.h>

#include <ElementCodes.h>
#include <MemberType.h>
#include <StoredType.h>
#include <TClass.h>
#include <TDataMember.h>
#include <TStreamerElement.h>

#include <cstring>

// Leaves fElements null; GetNelements() then gives 0 and AddElement() makes the array at the first
// call.
TStreamerInfo::TStreamerInfo() = default;


TStreamerInfo::TStreamerInfo(const char* const className, const Int_t classVersion) :
  TNamed(className, ""),
  fClassVersion(classVersion),
  fElements(new TObjArray())
{
  fElements->SetOwner();
}


TStreamerInfo::~TStreamerInfo()
{
  // Delete() destroys the elements first, whatever the array's owner flag says; the second delete
  // frees just the array.
  if (fElements) {
    fElements->Delete();
    delete fElements;
  }
}


TStreamerElement*
TStreamerInfo::GetElement(const Int_t i)
  const
{
  // An entry that is not a TStreamerElement comes back as null, so callers test each result even
  // for an index in range.
  return fElements ? dynamic_cast<TStreamerElement*>(fElements->At(i)) : nullptr;
}


TStreamerElement*
TStreamerInfo::GetElement(const char* const name)
  const
{
  for (Int_t i = 0; i < GetNelements(); ++i)
    if (TStreamerElement* const e = GetElement(i))
      if (!std::strcmp(e->GetName(), name))
        return e;
  return nullptr;
}


void
TStreamerInfo::AddElement(TStreamerElement* const e)
{
  if (!fElements) {
    fElements = new TObjArray();
    fElements->SetOwner();
  }
  fElements->Add(e);
}


const void*
TStreamerInfo::FindReadPlan(const TClass* const cl)
  const
{
  const std::lock_guard<std::mutex> lock(fReadPlansMutex);
  for (const auto& p : fReadPlans)
    if (p.first == cl)
      return p.second.get();
  return nullptr;
}


const void*
TStreamerInfo::AddReadPlan(const TClass* const cl, std::shared_ptr<const void> plan)
  const
{
  const std::lock_guard<std::mutex> lock(fReadPlansMutex);
  // Searched again under the lock that covers the insertion: two threads may both have had null
  // from FindReadPlan() and prepared a plan. The later one gets the plan already kept, and its own
  // is released. The returned pointer stays valid when the vector grows, because the shared_ptr
  // moves but the plan does not.
  for (const auto& p : fReadPlans)
    if (p.first == cl)
      return p.second.get();
  fReadPlans.emplace_back(cl, std::move(plan));
  return fReadPlans.back().second.get();
}


namespace {

  struct CheckSum {
    UInt_t fId = 0;
    // Order matters, and overflow simply wraps as the type is unsigned. From 0, "ab" gives 97,
    // then 97 * 3 + 98 = 389.
    void Add(const UInt_t v) { fId = fId * 3 + v; }
    void
    Add(const std::string& s)
    {
      // The cast to signed char fixes the sign extension of bytes above 127, so the sum does not
      // depend on whether the platform's char is signed.
      for (const char c : s)
        fId = fId * 3 + UInt_t(Int_t(static_cast<signed char>(c)));
    }
  };

  /// The type name the checksum hashes: typedefs resolved, "long long" as
  /// Long64_t, containers in ROOT's short form.
  std::string
  CheckSumTypeName(const std::string& typeName)
  {
    std::string n = rootio::StoredType::Normalize(typeName);
    std::string suffix;
    // The basic type lookup needs the bare name, so trailing stars are set aside and put back at
    // the end.
    while (!n.empty() && n.back() == '*') {
      suffix += '*';
      n.pop_back();
    }
    const int code = rootio::BasicCodeOfName(n);
    // Double32_t and Float16_t keep their own names here, so they do not hash like the types they
    // hold in memory.
    if (code >= 0 && code != rootio::kDouble32 && code != rootio::kFloat16)
      n = rootio::BasicTypeName(code);
    return n + suffix;
  }

  bool
  IsKnownBasicName(const std::string& typeName)
  {
    return rootio::BasicCodeOfName(rootio::StoredType::Normalize(typeName)) >= 0;
  }

}


UInt_t
TStreamerInfo::ComputeCheckSum()
  const
{
  CheckSum id;
  id.Add(std::string(GetName()));
  // Two passes put all bases before the members in the sum, wherever they stand in the list.
  for (Int_t i = 0; i < GetNelements(); ++i) {
    const TStreamerElement* const e = GetElement(i);
    if (!e || !e->IsBase())
      continue;
    id.Add(std::string(e->GetName()));
    if (const TStreamerBase* const b = dynamic_cast<const TStreamerBase*>(e))
      id.Add(b->GetBaseCheckSum());
  }
  for (Int_t i = 0; i < GetNelements(); ++i) {
    const TStreamerElement* const e = GetElement(i);
    if (!e || e->IsBase())
      continue;
    const std::string typeName = e->GetTypeName();
    // An int-coded element whose type name is not a basic one, as with an enum, adds an extra 1
    // before its name.
    if (e->GetType() == rootio::kInt && !IsKnownBasicName(typeName))
      id.Add(1);
    id.Add(std::string(e->GetName()));
    id.Add(CheckSumTypeName(typeName));
    for (Int_t d = 0; d < e->GetArrayDim(); ++d)
      id.Add(UInt_t(e->GetMaxIndex(d)));
    const char* t = e->GetTitle();
    // Skips leading blanks and slashes, so "[fN] hits" and "//[fN] hits" both add "fN". A bracket
    // later in the title, or one never closed, adds nothing.
    while (*t == ' ' || *t == '/')
      ++t;
    if (*t == '[') {
      const char* const close = std::strchr(t, ']');
      if (close)
        id.Add(std::string(t + 1, close));
    }
  }
  return id.fId;
}


TStreamerInfo*
TStreamerInfo::Build(const TClass* const cl)
{
  using rootio::ElementDescription;
  // Allocated here and not kept anywhere by this function; whoever calls it holds the only
  // pointer.
  TStreamerInfo* const info = new TStreamerInfo(cl->GetName(), cl->GetClassVersion());
  for (const TClass::Base& b : cl->GetBases()) {
    const TClass* const base = b.GetClass();
    const std::string name = base->GetName();
    // TObject and TNamed have type codes of their own; other bases share kBase.
    const Int_t type = name == "TObject" ? rootio::kTObject : name == "TNamed" ? rootio::kTNamed : rootio::kBase;
    info->AddElement(new TStreamerBase(name.c_str(), "", type, base->GetClassVersion(), base->GetCheckSum()));
  }
  TIter next(cl->GetListOfDataMembers());
  while (const TObject* const o = next()) {
    const TDataMember* const m = static_cast<const TDataMember*>(o);
    if (!m->IsPersistent())
      continue;
    const rootio::MemberType& t = m->GetMemberType();
    ElementDescription d;
    t.Describe(d);
    TStreamerElement* e = nullptr;
    switch (d.fElementClass) {
    case ElementDescription::eBasicType:
      e = new TStreamerBasicType(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize);
      break;
    case ElementDescription::eBasicPointer:
      // The count member is recorded as belonging to this same class and version.
      e = new TStreamerBasicPointer(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize,
                                    t.GetCountName().c_str(), cl->GetName(), cl->GetClassVersion());
      break;
    case ElementDescription::eString:
      e = new TStreamerString(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize);
      break;
    case ElementDescription::eSTLstring:
      e = new TStreamerSTLstring(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize,
                                 d.fSTLType, d.fCtype);
      break;
    case ElementDescription::eSTL:
      e = new TStreamerSTL(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize,
                           d.fSTLType, d.fCtype);
      break;
    case ElementDescription::eObject:
      e = new TStreamerObject(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize);
      break;
    case ElementDescription::eObjectAny:
      e = new TStreamerObjectAny(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize);
      break;
    case ElementDescription::eObjectPointer:
      e = new TStreamerObjectPointer(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize);
      break;
    case ElementDescription::eObjectAnyPointer:
      e = new TStreamerObjectAnyPointer(m->GetName(), m->GetTitle(), d.fType, d.fTypeName.c_str(), d.fSize);
      break;
    // No element is made for this kind, and the null test below skips the member.
    case ElementDescription::eBase:
      break;
    }
    if (!e)
      continue;
    // This layer writes Double32_t and Float16_t unpacked; a range in the
    // comment would tell readers to unpack integers.
    if ((t.GetCode() == rootio::kDouble32 || t.GetCode() == rootio::kFloat16) && e->HasRange())
      e->SetTitle("");
    // An element has room for five dimensions; the unused entries stay 0.
    Int_t dims[5] = { 0, 0, 0, 0, 0 };
    for (Int_t i = 0; i < t.GetArrayDim() && i < 5; ++i)
      dims[i] = t.GetMaxIndex(i);
    if (t.GetArrayDim() > 0)
      e->SetArrayDims(t.GetArrayDim(), dims);
    info->AddElement(e);
  }
  // an int member that counts a "[count]" array is ROOT's kCounter
  for (Int_t i = 0; i < info->GetNelements(); ++i) {
    const TStreamerBasicPointer* const p = dynamic_cast<const TStreamerBasicPointer*>(info->GetElement(i));
    if (!p)
      continue;
    TStreamerElement* const count = info->GetElement(p->GetCountName());
    if (count && count->GetType() == rootio::kInt)
      count->SetType(rootio::kCounter);
  }
  // Must come after the last change to an element: names, types, dimensions and titles all enter
  // the sum.
  info->fCheckSum = info->ComputeCheckSum();
  return info;
}


ClassImp(TStreamerInfo)
ClassDictionary(TStreamerInfo)
{
  // The read plans and their mutex are not declared here, so they are not part of the stored form.
  BaseClass(TNamed);
  DataMember(fCheckSum, "checksum of original class");
  DataMember(fClassVersion, "Class version identifier");
  DataMember(fElements, "Array of TStreamerElements");
  builder.GetClass().SetReadsOlderVersions(kTRUE);
  builder.GetClass().SetListed(kFALSE);
}
