/*
 * Keeps objects of a single class in storage blocks owned by the array, one block per slot, and
 * streams them object by object or member by member. Blocks are allocated on first use and outlive
 * the objects in them: emptying a slot runs the destructor but keeps the block for the next
 * object. The base's slot pointers say which blocks are in use. A class has to be set before slots
 * are filled, and setting another one drops objects and blocks alike.
 */
#include <TClonesArray.h>

#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <RootMessages.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <WriteBuffer.h>

#include <cstdlib>
#include <new>

namespace {

  class TClonesArrayStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const TClonesArray& a = *static_cast<const TClonesArray*>(obj);
      const TClass* const cl = a.GetClass();
      if (!cl)
        throw rootio::RootIOException("TClonesArray without element class");
      // A class with its own streamer is written object by object even if the bypass bit is set.
      const bool memberWise = a.CanBypassStreamer() && !cl->GetCustomStreamer();
      const std::size_t count = b.WriteVersion(4);
      // The copy lets the stored bit tell the layout really used, without touching the const
      // array; Read chooses its branch by it.
      TObject bits(a);
      bits.SetBit(TClonesArray::kBypassStreamer, memberWise);
      rootio::WriteObject(b, &bits, TObject::Class());
      b.WriteTString(std::string(a.GetName()));
      b.WriteTString(std::string(cl->GetName()) + ";" + std::to_string(cl->GetClassVersion()));
      const Int_t n = a.GetEntriesFast();
      b.WriteInt32(n);
      b.WriteInt32(a.GetLowerBound());
      if (memberWise) {
        std::vector<void*> objs;
        for (Int_t i = 0; i < n; ++i) {
          TObject* const o = a.UncheckedAt(i);
          // Member-wise data has no presence bytes, so an empty slot could not be told apart on
          // reading.
          if (!o)
            throw rootio::RootIOException("TClonesArray with an empty slot cannot be written member-wise");
          objs.push_back(cl->ToVoid(o));
        }
        b.NoteClass(cl);
        rootio::WriteMemberWise(b, objs.data(), objs.size(), cl);
      } else
        for (Int_t i = 0; i < n; ++i) {
          const TObject* const o = a.UncheckedAt(i);
          b.WriteUInt8(o ? 1 : 0);
          if (o)
            rootio::WriteObject(b, cl->ToVoid(o), cl);
        }
      b.SetByteCount(count);
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      TClonesArray& a = *static_cast<TClonesArray*>(obj);
      const rootio::ReadBuffer::Version v = b.ReadVersion();
      if (v.fVersion < 3)
        b.Fail("TClonesArray version " + std::to_string(v.fVersion) + " is not supported");
      TObject bits;
      rootio::ReadObject(b, &bits, TObject::Class());
      a.SetName(b.ReadTString().c_str());
      const std::string classVersion = b.ReadTString();
      const std::size_t semi = classVersion.find(';');
      const std::string className = classVersion.substr(0, semi);
      // "Hit;3" gives class Hit and version 3; without a semicolon the version is 0.
      const Version_t version = semi == std::string::npos ? 0 : Version_t(std::atoi(classVersion.c_str() + semi + 1));
      // An object-wise slot takes at least its presence byte, hence the 1.
      const std::size_t n = b.CheckCount(b.ReadInt32(), 1, "clones array size");
      b.ReadInt32();  // lower bound
      const TClass* const cl = TClass::GetClass(className.c_str());
      if (!cl || !cl->IsTObject())
        b.Fail("TClonesArray of unknown class '" + className + "'");
      a.Clear();
      // SetClass also switches member-wise mode on, so the mode read from the buffer is applied
      // after it. With an unchanged class the old blocks are reused.
      if (a.GetClass() != cl)
        a.SetClass(cl, Int_t(n));
      const bool memberWise = bits.TestBit(TClonesArray::kBypassStreamer);
      a.BypassStreamer(memberWise);
      if (memberWise) {
        // All objects must exist before the first value is read, because the data holds one member
        // for all objects, then the next.
        std::vector<void*> objs(n);
        for (std::size_t i = 0; i < n; ++i)
          objs[i] = cl->ToVoid(a.ConstructedAt(Int_t(i)));
        rootio::ReadMemberWise(b, objs.data(), n, cl, className, version, 0);
      } else
        for (std::size_t i = 0; i < n; ++i)
          if (b.ReadUInt8())
            rootio::ReadObject(b, cl->ToVoid(a.ConstructedAt(Int_t(i))), cl, className);
      b.CheckEnd(v, "TClonesArray");
    }
  };

}


TClonesArray::TClonesArray() = default;


TClonesArray::TClonesArray(const char* const className, const Int_t size) :
  TObjArray(size)
{
  const TClass* const cl = TClass::GetClass(className);
  if (!cl)
    throw rootio::RootIOException(std::string("TClonesArray: unknown class ") + (className ? className : ""));
  SetClass(cl, size);
}


TClonesArray::TClonesArray(const TClass* const cl, const Int_t size) :
  TObjArray(size)
{
  SetClass(cl, size);
}


TClonesArray::~TClonesArray()
{
  Clear();
  for (void* const m : fMemory)
    ::operator delete(m);
}


void
TClonesArray::SetClass(const TClass* const cl, const Int_t size)
{
  if (!cl || !cl->IsTObject())
    throw rootio::RootIOException("TClonesArray: element class must derive from TObject");
  if (GetEntriesFast() > 0)
    Clear();
  // The blocks were sized for the previous class, so none may be kept.
  for (void* const m : fMemory)
    ::operator delete(m);
  fMemory.clear();
  fClass = cl;
  fName = std::string(cl->GetName()) + "s";
  BypassStreamer(kTRUE);
  Expand(size > 0 ? size : 0);
}


void*
TClonesArray::Memory(const Int_t i)
{
  // Both callers reject a negative i and a missing class beforehand; here a negative i would wrap
  // to a huge index.
  if (std::size_t(i) >= fMemory.size())
    fMemory.resize(std::size_t(i) + 1, nullptr);
  if (!fMemory[i])
    fMemory[i] = ::operator new(fClass->Size());
  return fMemory[i];
}


void
TClonesArray::Destroy(const Int_t i)
{
  if (i < 0 || i > fLast || !fSlots[i])
    return;
  TObject* const o = fSlots[i];
  // The slot is emptied before the destructor runs, so code called from it does not find the dying
  // object. The base method is named because the override here throws.
  TObjArray::AddAt(nullptr, i);
  o->~TObject();
}


TObject*&
TClonesArray::operator[](const Int_t i)
{
  if (i < 0 || !fClass)
    throw rootio::RootIOException("TClonesArray: bad index or no class");
  Destroy(i);
  void* const m = Memory(i);
  // The caller constructs the object in this storage right away.
  TObjArray::AddAt(static_cast<TObject*>(m), i);
  return fSlots[i];
}


TObject*
TClonesArray::ConstructedAt(const Int_t i)
{
  if (TObject* const o = At(i))
    return o;
  if (i < 0 || !fClass)
    throw rootio::RootIOException("TClonesArray: bad index or no class");
  void* const m = Memory(i);
  // The slot is filled after construction succeeds, so a failure leaves it empty and the block
  // ready for another try.
  if (!fClass->NewInPlace(m))
    throw rootio::RootIOException(std::string("TClonesArray: class ") + fClass->GetName() + " cannot be created");
  TObject* const o = fClass->ToTObject(m);
  TObjArray::AddAt(o, i);
  return o;
}


void
TClonesArray::Clear(Option_t*)
{
  for (Int_t i = fLast; i >= 0; --i)
    Destroy(i);
  fLast = -1;
}


void
TClonesArray::Delete(Option_t* option)
{
  // The elements are not separate heap objects, so they must not be passed to delete; Clear runs
  // their destructors in place.
  Clear(option);
}


TObject*
TClonesArray::RemoveAt(const Int_t i)
{
  // Objects live in the array's storage; removing one destroys it.
  Destroy(i);
  return nullptr;
}


TObject*
TClonesArray::Remove(TObject* const obj)
{
  Destroy(IndexOf(obj));
  return nullptr;
}


void
TClonesArray::AddAt(TObject*, Int_t)
{
  // An object from elsewhere would not lie in a block of fMemory, on which Destroy and the
  // destructor rely.
  throw rootio::RootIOException("TClonesArray: objects are built in place, not added");
}


void
TClonesArray::AddLast(TObject*)
{
  throw rootio::RootIOException("TClonesArray: objects are built in place, not added");
}


ClassImp(TClonesArray)
ClassDictionary(TClonesArray)
{
  BaseClass(TObjArray);
  builder.CustomStreamer(std::make_shared<TClonesArrayStreamer>());
}
