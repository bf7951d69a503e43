/*
 * Stores an array of doubles through its own streamer as a count followed by the values, and sizes
 * the array again on reading. The values are not a dictionary member, so the streamer alone
 * carries them.
 */
#include <TArrayD.h>

#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <TClass.h>
#include <WriteBuffer.h>

namespace {

  class TArrayDStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const TArrayD& a = *static_cast<const TArrayD*>(obj);
      b.WriteInt32(a.GetSize());
      b.WriteArray(a.GetArray(), std::size_t(a.GetSize()));
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      TArrayD& a = *static_cast<TArrayD*>(obj);
      const std::size_t n = b.CheckCount(b.ReadInt32(), sizeof(Double_t), "array length");
      // Must come before GetArray(), since it makes room for the n values and may move the
      // storage.
      a.Set(Int_t(n));
      b.ReadArray(a.GetArray(), n);
    }
  };

}


TArrayD::~TArrayD() = default;


void
TArrayD::Set(const Int_t n)
{
  // A negative n counts as 0. Old values are not kept: Set(3) on a filled array leaves three
  // zeros.
  fN = n > 0 ? n : 0;
  fValues.assign(std::size_t(fN), Double_t(0));
}


ClassImp(TArrayD)
ClassDictionary(TArrayD)
{
  BaseClass(TArray);
  builder.CustomStreamer(std::make_shared<TArrayDStreamer>());
  builder.GetClass().SetListed(kFALSE);
}
