/*
 * Holds the list as two parallel vectors, objects and option strings, in which equal indices
 * belong together; a method that inserts or removes must change both. Lookups by object compare
 * pointers, not contents. Streaming writes an object pointer and an option string per entry, and
 * reading rebuilds the list through AddLast. Ownership matters in Clear, which the destructor and
 * Read also call: an owning list deletes its objects, another one just forgets them.
 */
#include <TList.h>

#include <ElementCodes.h>
#include <TClass.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>

#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <WriteBuffer.h>

#include <algorithm>

namespace {

  // Walks by index into the live list, not a copy: removing the element just returned moves its
  // successor to the index already passed, which a forward walk then skips.
  class TListIter : public TIterator {
  public:
    TListIter(const TList* l, const Bool_t forward) : fList(l), fForward(forward) { Reset(); }
    TObject*
    Next()
      override
    {
      if (fForward)
        return fIndex < fList->GetSize() ? fList->At(fIndex++) : nullptr;
      return fIndex >= 0 ? fList->At(fIndex--) : nullptr;
    }
    // An empty list starts at -1 when walking backward, so the first Next returns null.
    void Reset() override { fIndex = fForward ? 0 : fList->GetSize() - 1; }
  private:
    const TList* fList;
    Bool_t fForward;
    Int_t fIndex = 0;
  };

  /// Version 5: TObject, name, n, then n times an object pointer and its
  /// option string.
  class TListStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const TList& l = *static_cast<const TList*>(obj);
      const std::size_t count = b.WriteVersion(5);
      rootio::WriteObject(b, static_cast<const TObject*>(&l), TObject::Class());
      b.WriteTString(std::string(l.GetName()));
      b.WriteInt32(l.GetSize());
      for (Int_t i = 0; i < l.GetSize(); ++i) {
        const TObject* const o = l.At(i);
        // The class comes from IsA, so the object's real class is stored, not TObject; a null
        // entry is passed on as two nulls.
        rootio::WriteObjectPointer(b, o ? o->IsA()->ToVoid(o) : nullptr, o ? o->IsA() : nullptr);
        b.WriteTString(l.GetOption(i));
      }
      b.SetByteCount(count);
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      TList& l = *static_cast<TList*>(obj);
      const rootio::ReadBuffer::Version v = b.ReadVersion();
      // Versions up to 3 have neither the TObject part nor the name, nor an option string per
      // entry.
      if (v.fVersion > 3) {
        rootio::ReadObject(b, static_cast<TObject*>(&l), TObject::Class());
        l.SetName(b.ReadTString().c_str());
      }
      const std::size_t n = b.CheckCount(b.ReadInt32(), 4, "list size");
      l.Clear();
      // On failure the objects read so far belong to nobody: delete them.
      std::vector<TObject*> created;
      try {
        for (std::size_t i = 0; i < n; ++i) {
          const TClass* cl = nullptr;
          bool isRef = false;
          void* const o = rootio::ReadObjectPointer(b, TObject::Class(), cl, &isRef);
          std::string option;
          // Noted before the option is read, since that read may throw. A reference points at an
          // object created elsewhere, which a failure here must not delete.
          if (o && !isRef)
            created.push_back(cl->ToTObject(o));
          if (v.fVersion > 3)
            option = b.ReadTString();
          // Null entries are dropped, so the list may end up shorter than n.
          if (o)
            l.AddLast(cl->ToTObject(o), option.c_str());
        }
        b.CheckEnd(v, "TList");
      } catch (...) {
        rootio::DiscardRead(l, created);
        throw;
      }
    }
  };

}


TList::~TList()
{
  Clear();
}


void
TList::AddLast(TObject* const obj, Option_t* const option)
{
  fObjects.push_back(obj);
  fOptions.emplace_back(option ? option : "");
}


void
TList::AddFirst(TObject* const obj, Option_t* const option)
{
  fObjects.insert(fObjects.begin(), obj);
  fOptions.insert(fOptions.begin(), option ? option : "");
}


void
TList::AddBefore(const TObject* const before, TObject* const obj)
{
  const auto it = std::find(fObjects.begin(), fObjects.end(), before);
  if (it == fObjects.end()) {
    AddLast(obj);
    return;
  }
  AddAt(obj, Int_t(it - fObjects.begin()));
}


void
TList::AddAt(TObject* const obj, Int_t index)
{
  // Out-of-range positions are clamped: in a list of 3, index -2 inserts in front and 7 appends.
  if (index < 0)
    index = 0;
  if (index > GetSize())
    index = GetSize();
  fObjects.insert(fObjects.begin() + index, obj);
  fOptions.insert(fOptions.begin() + index, "");
}


TObject*
TList::Remove(TObject* const obj)
{
  const auto it = std::find(fObjects.begin(), fObjects.end(), obj);
  if (it == fObjects.end())
    return nullptr;
  return RemoveAt(Int_t(it - fObjects.begin()));
}


TObject*
TList::RemoveAt(const Int_t index)
{
  if (index < 0 || index >= GetSize())
    return nullptr;
  TObject* const o = fObjects[index];
  fObjects.erase(fObjects.begin() + index);
  fOptions.erase(fOptions.begin() + index);
  // Handed back undeleted even by an owning list; the caller now has it.
  return o;
}


void
TList::Clear(Option_t*)
{
  // Delete itself does not look at ownership, so the check has to be made here.
  if (fOwner)
    Delete();
  fObjects.clear();
  fOptions.clear();
}


void
TList::Delete(Option_t*)
{
  // Taken out first, so that destructors that look into the list see it
  // without the object being destroyed.
  std::vector<TObject*> objects;
  objects.swap(fObjects);
  fOptions.clear();
  for (TObject* const o : objects)
    delete o;
}


TObject*
TList::At(const Int_t i)
  const
{
  return i >= 0 && i < GetSize() ? fObjects[i] : nullptr;
}


Int_t
TList::IndexOf(const TObject* const obj)
  const
{
  // Pointer identity alone counts, unlike in the base's search, which also accepts IsEqual.
  const auto it = std::find(fObjects.begin(), fObjects.end(), obj);
  return it == fObjects.end() ? -1 : Int_t(it - fObjects.begin());
}


TIterator*
TList::MakeIterator(const Bool_t forward)
  const
{
  return new TListIter(this, forward);
}


ClassImp(TList)
ClassDictionary(TList)
{
  BaseClass(TSeqCollection);
  builder.CustomStreamer(std::make_shared<TListStreamer>());
}

ClassImp(THashList)
ClassDictionary(THashList)
{
  BaseClass(TList);
  // The streamer is registered for this class too, so both class names share one byte layout.
  builder.CustomStreamer(std::make_shared<TListStreamer>());
  // ROOT's dictionary gives this checksum, which the stored elements do
  // not reproduce.
  TStreamerInfo* const info = new TStreamerInfo("THashList", 0);
  info->AddElement(new TStreamerBase("TList", "Doubly linked list", rootio::kBase, 5, TList::Class()->GetCheckSum()));
  info->SetCheckSum(0xcc7e49c1);
  builder.GetClass().SetStreamerInfo(info);
}
