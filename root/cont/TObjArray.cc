/*
 * Keeps a growable array of object pointers that may have gaps, walks it in either direction, and
 * stores and restores it. The methods rest on fLast, the index of the last non-null slot, or -1
 * when there is none: searches, iteration, deletion and the stored length stop there, though
 * fSlots may be longer. AddAt moves fLast as slots are filled or emptied, and AddLast, RemoveAt,
 * Remove and the streamer's Read go through it. The dictionary at the end attaches the streamer.
 */
#include <TObjArray.h>

#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <WriteBuffer.h>

#include <algorithm>

namespace {

  class TObjArrayIter : public TIterator {
  public:
    TObjArrayIter(const TObjArray* a, const Bool_t forward) : fArray(a), fForward(forward) { Reset(); }
    TObject*
    Next()
      override
    {
      // Empty slots are skipped, as ROOT's iterator does.
      if (fForward) {
        // GetLast() is asked again on each step, so objects appended during a forward walk are
        // still visited.
        while (fIndex <= fArray->GetLast()) {
          TObject* const o = fArray->UncheckedAt(fIndex++);
          if (o)
            return o;
        }
      } else {
        while (fIndex >= 0) {
          TObject* const o = fArray->UncheckedAt(fIndex--);
          if (o)
            return o;
        }
      }
      return nullptr;
    }
    void Reset() override { fIndex = fForward ? 0 : fArray->GetLast(); }
  private:
    const TObjArray* fArray;
    Bool_t fForward;
    Int_t fIndex = 0;
  };

  /// Version 3: TObject, name, n, lower bound, n object pointers.
  class TObjArrayStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const TObjArray& a = *static_cast<const TObjArray*>(obj);
      const std::size_t count = b.WriteVersion(3);
      rootio::WriteObject(b, static_cast<const TObject*>(&a), TObject::Class());
      b.WriteTString(std::string(a.GetName()));
      // Empty slots after the last object are not stored, inner ones are written as null pointers:
      // objects in slots 0 and 2 give n = 3.
      const Int_t n = a.GetLast() + 1;
      b.WriteInt32(n);
      b.WriteInt32(a.GetLowerBound());
      for (Int_t i = 0; i < n; ++i) {
        const TObject* const o = a.UncheckedAt(i);
        rootio::WriteObjectPointer(b, o ? o->IsA()->ToVoid(o) : nullptr, o ? o->IsA() : nullptr);
      }
      b.SetByteCount(count);
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      TObjArray& a = *static_cast<TObjArray*>(obj);
      const rootio::ReadBuffer::Version v = b.ReadVersion();
      if (v.fVersion > 2)
        rootio::ReadObject(b, static_cast<TObject*>(&a), TObject::Class());
      if (v.fVersion > 1)
        a.SetName(b.ReadTString().c_str());
      const std::size_t n = b.CheckCount(b.ReadInt32(), 4, "array size");
      b.ReadInt32();  // lower bound
      a.Clear();
      // Sized once up front; fLast stays -1 until AddAt below places an object.
      a.Expand(Int_t(n));
      // On failure the objects read so far belong to nobody: delete them.
      std::vector<TObject*> created;
      try {
        for (std::size_t i = 0; i < n; ++i) {
          const TClass* cl = nullptr;
          bool isRef = false;
          void* const o = rootio::ReadObjectPointer(b, TObject::Class(), cl, &isRef);
          if (!o)
            continue;
          TObject* const t = cl->ToTObject(o);
          // A reference names an object that this loop did not create, so it must not be deleted
          // on failure.
          if (!isRef)
            created.push_back(t);
          a.AddAt(t, Int_t(i));
        }
        // Inside the try block, so that a wrong record length also discards the objects read.
        b.CheckEnd(v, "TObjArray");
      } catch (...) {
        rootio::DiscardRead(a, created);
        throw;
      }
    }
  };

}


TObjArray::TObjArray(const Int_t capacity, const Int_t lowerBound) :
  fLowerBound(lowerBound)
{
  fSlots.reserve(capacity > 0 ? std::size_t(capacity) : 0);
}


TObjArray::~TObjArray()
{
  // Without ownership the objects outlive the array.
  if (fOwner)
    Delete();
}


void
TObjArray::Expand(const Int_t newSize)
{
  // Never shrinks the array, and leaves fLast alone because the new slots are null.
  if (newSize >= 0 && std::size_t(newSize) > fSlots.size())
    fSlots.resize(std::size_t(newSize), nullptr);
}


void
TObjArray::AddLast(TObject* const obj)
{
  AddAt(obj, fLast + 1);
}


void
TObjArray::AddAt(TObject* const obj, const Int_t i)
{
  if (i < 0)
    return;
  // At least doubling keeps repeated appends cheap: with 16 slots, i = 16 gives 32 and i = 100
  // gives 101.
  if (std::size_t(i) >= fSlots.size())
    fSlots.resize(std::max<std::size_t>(std::size_t(i) + 1, fSlots.size() * 2), nullptr);
  fSlots[i] = obj;
  // Emptying the last used slot moves fLast back over any gap: with objects in slots 0 and 2 only,
  // clearing slot 2 takes fLast from 2 to 0.
  if (obj && i > fLast)
    fLast = i;
  else if (!obj && i == fLast)
    while (fLast >= 0 && !fSlots[fLast])
      --fLast;
}


TObject*
TObjArray::RemoveAt(const Int_t i)
{
  if (i < 0 || i > fLast)
    return nullptr;
  TObject* const o = fSlots[i];
  AddAt(nullptr, i);
  return o;
}


TObject*
TObjArray::Remove(TObject* const obj)
{
  const Int_t i = IndexOf(obj);
  return i < 0 ? nullptr : RemoveAt(i);
}


void
TObjArray::Clear(Option_t*)
{
  if (fOwner)
    Delete();
  // The slots themselves stay allocated for reuse.
  std::fill(fSlots.begin(), fSlots.end(), nullptr);
  fLast = -1;
}


void
TObjArray::Delete(Option_t*)
{
  for (Int_t i = 0; i <= fLast; ++i) {
    TObject* const o = fSlots[i];
    // Emptied before the delete, so that code run by the destructor does not find the dying object
    // here.
    fSlots[i] = nullptr;
    delete o;
  }
  fLast = -1;
}


Int_t
TObjArray::GetEntries()
  const
{
  Int_t n = 0;
  for (Int_t i = 0; i <= fLast; ++i)
    if (fSlots[i])
      ++n;
  return n;
}


TObject*
TObjArray::At(const Int_t i)
  const
{
  return i >= 0 && i <= fLast ? fSlots[i] : nullptr;
}


Int_t
TObjArray::IndexOf(const TObject* const obj)
  const
{
  for (Int_t i = 0; i <= fLast; ++i)
    if (fSlots[i] == obj)
      return i;
  return -1;
}


TIterator*
TObjArray::MakeIterator(const Bool_t forward)
  const
{
  return new TObjArrayIter(this, forward);
}


ClassImp(TObjArray)
ClassDictionary(TObjArray)
{
  BaseClass(TSeqCollection);
  DataMember(fLowerBound, "Lower bound of the array");
  DataMember(fLast, "Last element in array containing an object");
  builder.CustomStreamer(std::make_shared<TObjArrayStreamer>());
}
