/*
 * Maps keys to values through a hash table of TPair objects with one vector per slot. The key's
 * Hash picks the slot and IsEqual finds the entry in it, so equal keys must hash alike and a key
 * must not change its hash while stored. The map owns the pairs, which Clear deletes; keys and
 * values are released by Delete, DeleteValues and DeleteAll, none of which asks the owner flag.
 * Iteration and streaming use the list from GetPairs, in slot order rather than order of
 * insertion.
 */
#include <TMap.h>

#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <ElementCodes.h>
#include <TClass.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>
#include <WriteBuffer.h>

#include <algorithm>
#include <cstring>

namespace {

  Int_t
  NextPrime(Int_t n)
  {
    if (n <= 2)
      return 2;
    // The bound d * d <= n must include equality: 25 is rejected by d = 5. Starting at 24, the
    // result is 29.
    for (;; ++n) {
      bool prime = true;
      for (Int_t d = 2; d * d <= n && prime; ++d)
        prime = n % d != 0;
      if (prime)
        return n;
    }
  }

  // Holds a copy of the pair list from construction: later additions are not seen, and the pairs
  // must stay alive during the walk. Next gives the key, not the pair.
  class TMapIter : public TIterator {
  public:
    explicit TMapIter(const TMap* m) : fPairs(m->GetPairs()) { }
    TObject* Next() override { return fIndex < fPairs.size() ? fPairs[fIndex++]->Key() : nullptr; }
    void Reset() override { fIndex = 0; }
  private:
    std::vector<TPair*> fPairs;
    std::size_t fIndex = 0;
  };

  class TMapStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const TMap& m = *static_cast<const TMap*>(obj);
      const std::size_t count = b.WriteVersion(3);
      rootio::WriteObject(b, static_cast<const TObject*>(&m), TObject::Class());
      b.WriteTString(std::string(m.GetName()));
      const std::vector<TPair*> pairs = m.GetPairs();
      b.WriteInt32(Int_t(pairs.size()));
      for (const TPair* const p : pairs) {
        Put(b, p->Key());
        Put(b, p->Value());
      }
      b.SetByteCount(count);
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      TMap& m = *static_cast<TMap*>(obj);
      const rootio::ReadBuffer::Version v = b.ReadVersion();
      // Version 1 has neither part, version 2 just the name, version 3 both.
      if (v.fVersion > 2)
        rootio::ReadObject(b, static_cast<TObject*>(&m), TObject::Class());
      if (v.fVersion > 1)
        m.SetName(b.ReadTString().c_str());
      // An entry is two object pointers, counted as at least 4 bytes each.
      const std::size_t n = b.CheckCount(b.ReadInt32(), 8, "map size");
      try {
        for (std::size_t i = 0; i < n; ++i) {
          TObject* const key = Get(b);
          TObject* value = nullptr;
          // The key is not in the map yet, so the outer handler would miss it if reading the value
          // throws.
          try {
            value = Get(b);
          } catch (...) {
            delete key;
            throw;
          }
          if (!key || !m.Add(key, value)) {
            // Nothing holds them: a null or repeated key.
            delete key;
            delete value;
          }
        }
        b.CheckEnd(v, "TMap");
      } catch (...) {
        // What was read belongs to nobody yet.
        m.DeleteAll();
        throw;
      }
    }

  private:
    static void
    Put(rootio::WriteBuffer& b, const TObject* const o)
    {
      rootio::WriteObjectPointer(b, o ? o->IsA()->ToVoid(o) : nullptr, o ? o->IsA() : nullptr);
    }

    static TObject*
    Get(rootio::ReadBuffer& b)
    {
      const TClass* cl = nullptr;
      bool isRef = false;
      void* const o = rootio::ReadObjectPointer(b, TObject::Class(), cl, &isRef);
      // A map owns what it holds; an object stored twice would be deleted twice.
      if (isRef)
        b.Fail("a map entry refers to an object stored elsewhere");
      return o ? cl->ToTObject(o) : nullptr;
    }
  };

}


// At least 17 slots, so the modulo by the slot count never divides by zero; a capacity of 100
// gives 101.
TMap::TMap(const Int_t capacity, Int_t) :
  fSlots(std::size_t(NextPrime(std::max(capacity, 17))))
{
}


TMap::~TMap()
{
  Clear();
}


Bool_t
TMap::Add(TObject* const key, TObject* const value)
{
  // On kFALSE nothing is stored, and key and value remain the caller's.
  if (!key || FindObject(key))
    return kFALSE;
  fSlots[key->Hash() % fSlots.size()].push_back(new TPair(key, value));
  ++fSize;
  return kTRUE;
}


TPair*
TMap::RemoveEntry(TObject* const key)
{
  if (!key)
    return nullptr;
  std::vector<TPair*>& slot = fSlots[key->Hash() % fSlots.size()];
  for (auto it = slot.begin(); it != slot.end(); ++it)
    if ((*it)->Key()->IsEqual(key)) {
      TPair* const p = *it;
      slot.erase(it);
      --fSize;
      return p;
    }
  return nullptr;
}


TObject*
TMap::Remove(TObject* const key)
{
  // The result is the TPair, not the key; the map has let go of it, so the caller has to delete
  // it.
  return RemoveEntry(key);
}


void
TMap::Clear(Option_t*)
{
  for (std::vector<TPair*>& slot : fSlots) {
    for (TPair* const p : slot)
      delete p;
    slot.clear();
  }
  fSize = 0;
}


void
TMap::Delete(Option_t*)
{
  // Until Clear runs, the pairs point at deleted keys, so nothing in between may hash or compare
  // them.
  for (std::vector<TPair*>& slot : fSlots)
    for (TPair* const p : slot)
      delete p->Key();
  Clear();
}


void
TMap::DeleteValues()
{
  for (std::vector<TPair*>& slot : fSlots)
    for (TPair* const p : slot) {
      delete p->Value();
      // Keeps the entry usable: GetValue returns null instead of a deleted object, and a second
      // call deletes nothing.
      p->SetValue(nullptr);
    }
}


void
TMap::DeleteAll()
{
  // Values go first, because Delete ends in Clear, which removes the pairs that lead to them.
  DeleteValues();
  Delete();
}


TObject*
TMap::FindObject(const TObject* const key)
  const
{
  if (!key)
    return nullptr;
  for (TPair* const p : fSlots[key->Hash() % fSlots.size()])
    if (p->Key()->IsEqual(key))
      return p;
  return nullptr;
}


TObject*
TMap::FindObject(const char* const keyname)
  const
{
  if (!keyname)
    return nullptr;
  // Keys are placed by Hash, not looked up by name, so all slots are searched; of several keys
  // with this name the first in slot order wins.
  for (const std::vector<TPair*>& slot : fSlots)
    for (TPair* const p : slot)
      if (!std::strcmp(p->Key()->GetName(), keyname))
        return p;
  return nullptr;
}


TObject*
TMap::GetValue(const TObject* const key)
  const
{
  const TPair* const p = static_cast<const TPair*>(FindObject(key));
  // Null means either no such key or a key with a null value; FindObject tells them apart.
  return p ? p->Value() : nullptr;
}


TObject*
TMap::GetValue(const char* const keyname)
  const
{
  const TPair* const p = static_cast<const TPair*>(FindObject(keyname));
  return p ? p->Value() : nullptr;
}


std::vector<TPair*>
TMap::GetPairs()
  const
{
  std::vector<TPair*> pairs;
  pairs.reserve(std::size_t(fSize));
  for (const std::vector<TPair*>& slot : fSlots)
    pairs.insert(pairs.end(), slot.begin(), slot.end());
  return pairs;
}


TIterator*
TMap::MakeIterator(Bool_t)
  const
{
  return new TMapIter(this);
}


ClassImp(TMap)
ClassDictionary(TMap)
{
  BaseClass(TCollection);
  builder.CustomStreamer(std::make_shared<TMapStreamer>());
  // The layout ROOT's dictionary gives: the pairs live in a hash table.
  TStreamerInfo* const info = new TStreamerInfo("TMap", 3);
  info->AddElement(new TStreamerBase("TCollection", "Collection abstract base class", rootio::kBase, 3,
                                     TCollection::Class()->GetCheckSum()));
  info->AddElement(new TStreamerObjectPointer("fTable", "Hash table used to store TPair's",
                                              rootio::kObjectP, "THashTable*", 8));
  info->SetCheckSum(info->ComputeCheckSum());
  builder.GetClass().SetStreamerInfo(info);
}
