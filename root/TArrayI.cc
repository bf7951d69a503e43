/*
 * Stores an array of integers as its count and then its values, by means of a streamer of its own.
 * Reading replaces the former contents of the array, whatever its size was.
 */
#include <TArrayI.h>

#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <TClass.h>
#include <WriteBuffer.h>

namespace {

  class TArrayIStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const TArrayI& a = *static_cast<const TArrayI*>(obj);
      b.WriteInt32(a.GetSize());
      b.WriteArray(a.GetArray(), std::size_t(a.GetSize()));
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      TArrayI& a = *static_cast<TArrayI*>(obj);
      // The count goes through CheckCount together with the element size before Set() allocates
      // anything for it.
      const std::size_t n = b.CheckCount(b.ReadInt32(), sizeof(Int_t), "array length");
      a.Set(Int_t(n));
      b.ReadArray(a.GetArray(), n);
    }
  };

}


TArrayI::~TArrayI() = default;


void
TArrayI::Set(const Int_t n)
{
  // Keeps fN equal to the vector's size, on which Write relies: Set(-2) gives 0 for both.
  fN = n > 0 ? n : 0;
  fValues.assign(std::size_t(fN), Int_t(0));
}


ClassImp(TArrayI)
ClassDictionary(TArrayI)
{
  BaseClass(TArray);
  builder.CustomStreamer(std::make_shared<TArrayIStreamer>());
  builder.GetClass().SetListed(kFALSE);
}
