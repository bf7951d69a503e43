/*
 * Supplies the default behaviour of the object base class and its stored form. Class names,
 * inheritance tests and cloning go through IsA(), so they follow the class it reports. The
 * streamer registered in the dictionary handles the id and the status bits by hand, because some
 * bits describe the object in memory and must be adjusted on the way out and on the way in.
 */
#include <TObject.h>

#include <TClass.h>
#include <TDirectory.h>
#include <RootMessages.h>

#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <WriteBuffer.h>

#include <iostream>

namespace {

  /// Version 1 without byte count, fUniqueID, fBits.
  class TObjectStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const TObject& o = *static_cast<const TObject*>(obj);
      b.WriteInt16(1);
      b.WriteUInt32(o.GetUniqueID());
      // No process-id references are written, so never claim one.
      b.WriteUInt32((o.GetBits() & ~UInt_t(TObject::kIsReferenced)) | TObject::kNotDeleted);
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      TObject& o = *static_cast<TObject*>(obj);
      // ReadVersion also accepts a leading byte count, which Write does not produce; when there is
      // one, the recorded end decides where reading goes on.
      const rootio::ReadBuffer::Version v = b.ReadVersion();
      o.SetUniqueID(b.ReadUInt32());
      const UInt_t bits = rootio::ReadTObjectBits(b);
      // Being on the heap is a fact about the target, not about the stored object: stored bits
      // 0x03000000 read into an object holding 0x02000000 leave 0x02000000.
      const UInt_t keep = o.GetBits() & UInt_t(TObject::kIsOnHeap);
      o.SetBits((bits & ~UInt_t(TObject::kIsOnHeap)) | keep | TObject::kNotDeleted);
      if (v.HasByteCount())
        b.SkipTo(v);
    }
  };

}

TObject&
TObject::operator=(const TObject& o)
{
  if (this != &o) {
    fUniqueID = o.fUniqueID;
    // The heap bit describes this object, not the one copied.
    fBits = (o.fBits & ~UInt_t(kIsOnHeap)) | (fBits & UInt_t(kIsOnHeap));
  }
  return *this;
}


TObject::~TObject()
{
  fBits &= ~UInt_t(kNotDeleted);
}


const char*
TObject::GetName()
  const
{
  return ClassName();
}


const char*
TObject::ClassName()
  const
{
  return IsA()->GetName();
}


ULong_t
TObject::Hash()
  const
{
  // Identity hash, in step with the default IsEqual. The low three bits carry little because of
  // alignment: addresses 0x1000 and 0x1008 give 512 and 513.
  return ULong_t(reinterpret_cast<std::uintptr_t>(this) >> 3);
}


Int_t
TObject::Compare(const TObject*)
  const
{
  return 0;
}


void
TObject::Print(Option_t*)
  const
{
  std::cout << "OBJ: " << ClassName() << "\t" << GetName() << "\t" << GetTitle() << std::endl;
}


Bool_t
TObject::InheritsFrom(const char* const className)
  const
{
  return IsA()->InheritsFrom(className);
}


Bool_t
TObject::InheritsFrom(const TClass* const cl)
  const
{
  return IsA()->InheritsFrom(cl);
}


TObject*
TObject::Clone(const char*)
  const
{
  const TClass* const cl = IsA();
  return static_cast<TObject*>(cl->CloneObject(cl->ToVoid(this)));
}


Int_t
TObject::Write(const char* const name, const Int_t option, const Int_t bufsize)
  const
{
  TDirectory* const dir = TDirectory::CurrentDirectory();
  if (!dir->IsWritable()) {
    rootio::Error("TObject::Write", "the current directory is not writable");
    return 0;
  }
  // Of the option bits, kOverwrite alone is looked at here.
  return dir->WriteTObject(this, name, option & kOverwrite ? "overwrite" : "", bufsize);
}


ClassImp(TObject)
ClassDictionary(TObject)
{
  DataMember(fUniqueID, "object unique identifier");
  DataMember(fBits, "bit field status word");
  // Must directly follow the fBits entry, since it changes the type of the member added last.
  builder.LastMemberType().SetCode(rootio::kBits);
  builder.CustomStreamer(std::make_shared<TObjectStreamer>());
}


UInt_t
rootio::ReadTObjectBits(ReadBuffer& b)
{
  const UInt_t bits = b.ReadUInt32();
  // The two extra bytes must be consumed or the next read starts too early: bits 0x03000010 take
  // six bytes in all and come back as 0x03000000.
  if (bits & TObject::kIsReferenced)
    b.ReadUInt16();  // the process id of the reference, unused here
  return bits & ~UInt_t(TObject::kIsReferenced);
}
