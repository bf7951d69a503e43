#include <TClass.h>

#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <RootMessages.h>
#include <StreamerEngine.h>
#include <TStreamerInfo.h>
#include <WriteBuffer.h>

#include <cstring>
#include <map>
#include <shared_mutex>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace {

  /// Classes register when the library loads, and a few (std::pair of a
  /// map member) when first streamed, while other threads look classes up.
  struct Registry {
    std::vector<TClass*> fClasses;
    // (looked up by the name as given: no string made per lookup)
    std::map<std::string, TClass*, std::less<>> fByName;
    std::unordered_map<std::type_index, TClass*> fByType;
    std::shared_mutex fMutex;
  };

  Registry&
  GetRegistry()
  {
    // Never destroyed: classes are looked up until the very end.
    static Registry* const r = new Registry;
    return *r;
  }

  /// Persistence bits, so that a cached layout notices a member switched off.
  std::vector<bool>
  Signature(const TList& members)
  {
    std::vector<bool> s;
    for (Int_t i = 0; i < members.GetSize(); ++i)
      s.push_back(static_cast<const TDataMember*>(members.At(i))->IsPersistent());
    return s;
  }

}


TClass::TClass(const std::string& name, const Version_t version, const std::type_info& type) :
  fName(name),
  fVersion(version),
  fType(&type)
{
  fDataMembers.SetOwner();
}


void
TClass::Register(TClass* const cl)
{
  Registry& r = GetRegistry();
  const std::unique_lock<std::shared_mutex> lock(r.fMutex);
  if (!r.fByName.emplace(cl->fName, cl).second)
    rootio::Warning("TClass::Register", "class " + cl->fName + " registered twice");
  r.fByType.emplace(std::type_index(*cl->fType), cl);
  r.fClasses.push_back(cl);
}


TClass*
TClass::GetClass(const char* const name, Bool_t, Bool_t)
{
  if (!name)
    return nullptr;
  // Entry after entry, the same few names are looked up. A class keeps the
  // name it registered under (nothing is ever removed, and a second class
  // of that name is refused), so a class found by its exact name stays the
  // answer: each thread keeps the last few, and asks the registry (a lock
  // and a walk of string compares) only for the others.
  const std::string_view wanted(name);
  const std::size_t kKept = 8;
  thread_local const TClass* found[kKept] = { };
  thread_local std::size_t next = 0;
  for (const TClass* const cl : found)
    if (cl && cl->fName == wanted)
      return const_cast<TClass*>(cl);
  Registry& r = GetRegistry();
  const std::shared_lock<std::shared_mutex> lock(r.fMutex);
  const auto it = r.fByName.find(wanted);
  if (it != r.fByName.end()) {
    found[next] = it->second;
    next = (next + 1) % kKept;
    return it->second;
  }
  // Names as stored may carry "std::" or other spacing.
  const std::string normal = rootio::StoredType::Normalize(name);
  const auto it2 = r.fByName.find(normal);
  return it2 == r.fByName.end() ? nullptr : it2->second;
}


TClass*
TClass::GetClass(const std::type_info& type)
{
  Registry& r = GetRegistry();
  const std::shared_lock<std::shared_mutex> lock(r.fMutex);
  const auto it = r.fByType.find(std::type_index(type));
  return it == r.fByType.end() ? nullptr : it->second;
}


const std::vector<TClass*>&
TClass::GetClassTable()
{
  return GetRegistry().fClasses;
}


void*
TClass::ToVoid(const TObject* const obj)
  const
{
  return obj && fFromTObject ? fFromTObject(const_cast<TObject*>(obj)) : nullptr;
}


Bool_t
TClass::InheritsFrom(const TClass* const cl)
  const
{
  if (cl == this)
    return kTRUE;
  for (const Base& b : fBases)
    if (b.GetClass()->InheritsFrom(cl))
      return kTRUE;
  return kFALSE;
}


Bool_t
TClass::InheritsFrom(const char* const name)
  const
{
  if (!name)
    return kFALSE;
  if (fName == name)
    return kTRUE;
  for (const Base& b : fBases)
    if (b.GetClass()->InheritsFrom(name))
      return kTRUE;
  return kFALSE;
}


Long_t
TClass::GetBaseClassOffset(const TClass* const cl)
  const
{
  if (cl == this)
    return 0;
  ComputeOffsets();
  for (const Base& b : fBases) {
    const Long_t inner = b.GetClass()->GetBaseClassOffset(cl);
    if (inner >= 0)
      return Long_t(b.fOffset) + inner;
  }
  return -1;
}


TDataMember*
TClass::GetDataMember(const char* const name)
  const
{
  if (!name)
    return nullptr;
  for (Int_t i = 0; i < fDataMembers.GetSize(); ++i) {
    TDataMember* const m = static_cast<TDataMember*>(fDataMembers.At(i));
    if (!std::strcmp(m->GetName(), name))
      return m;
  }
  return nullptr;
}


void
TClass::AddDataMember(TDataMember* const m)
{
  // The dictionary comment carries the count of counted arrays and the
  // never-null mark of pointers.
  const std::string title = m->GetTitle();
  std::size_t p = title.find_first_not_of(" /");
  if (p != std::string::npos && title[p] == '[') {
    const std::size_t close = title.find(']', p);
    if (close != std::string::npos)
      m->SetCountName(title.substr(p + 1, close - p - 1));
  }
  fDataMembers.Add(m);
}


const TStreamerInfo*
TClass::GetStreamerInfo()
  const
{
  const std::lock_guard<std::recursive_mutex> lock(fInfoMutex);
  const std::vector<bool> signature = Signature(fDataMembers);
  if (!fStreamerInfo || (!fFixedInfo && signature != fInfoSignature)) {
    fStreamerInfo.reset(TStreamerInfo::Build(this));
    fInfoSignature = signature;
  }
  return fStreamerInfo.get();
}


void
TClass::SetStreamerInfo(TStreamerInfo* const info)
{
  fStreamerInfo.reset(info);
  fFixedInfo = kTRUE;
}


UInt_t
TClass::GetCheckSum()
  const
{
  return GetStreamerInfo()->GetCheckSum();
}


namespace {

  /// Offsets are computed once per class, whichever thread streams it first.
  std::recursive_mutex&
  OffsetsMutex()
  {
    static std::recursive_mutex m;
    return m;
  }

}


void
TClass::ComputeOffsets()
  const
{
  if (fOffsetsDone.load(std::memory_order_acquire))
    return;
  const std::lock_guard<std::recursive_mutex> lock(OffsetsMutex());
  if (fOffsetsDone.load(std::memory_order_relaxed))
    return;
  if (!fNew) {
    if (fDataMembers.GetSize() || !fBases.empty())
      throw rootio::RootIOException("class " + fName + " has no default constructor to stream with");
    fOffsetsDone.store(true, std::memory_order_release);
    return;
  }
  void* const sample = fNew();
  try {
    ComputeOffsetsFrom(sample);
  } catch (...) {
    fDelete(sample);
    throw;
  }
  fDelete(sample);
}


void
TClass::ComputeOffsetsFrom(void* const obj)
  const
{
  if (fOffsetsDone.load(std::memory_order_acquire))
    return;
  const std::lock_guard<std::recursive_mutex> lock(OffsetsMutex());
  if (fOffsetsDone.load(std::memory_order_relaxed))
    return;
  for (Base& b : fBases) {
    void* const base = b.fToBase(obj);
    b.fOffset = static_cast<char*>(base) - static_cast<char*>(obj);
    b.GetClass()->ComputeOffsetsFrom(base);
  }
  for (Int_t i = 0; i < fDataMembers.GetSize(); ++i) {
    TDataMember* const m = static_cast<TDataMember*>(fDataMembers.At(i));
    m->SetOffset(Long_t(static_cast<char*>(m->GetAddress().Get(obj)) - static_cast<char*>(obj)));
  }
  fOffsetsDone.store(true, std::memory_order_release);
}


void*
TClass::CloneObject(const void* const obj)
  const
{
  rootio::WriteBuffer w(0);
  rootio::WriteObject(w, obj, this);
  rootio::ReadBuffer r(w.Data(), w.Length(), 0, "copy of a " + fName);
  void* const copy = New();
  if (!copy)
    throw rootio::RootIOException("class " + fName + " cannot be created");
  try {
    rootio::ReadObject(r, copy, this);
  } catch (...) {
    Destructor(copy);
    throw;
  }
  return copy;
}
