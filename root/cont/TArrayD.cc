/*
 * Streams a TArrayD as a 32-bit count followed by its values, and registers that streamer in the
 * class dictionary.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TArrayD.h>

#include <ClassStreamer.h>

namespace {

  /// Embedded in an object, ROOT's arrays are a count and the values, with
  /// no version header.
  class ArrayDStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const std::vector<Double_t>& v = static_cast<const TArrayD*>(obj)->GetArray();
      b.WriteInt32(Int_t(v.size()));
      b.WriteArray(v.data(), v.size());
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      std::vector<Double_t>& v = static_cast<TArrayD*>(obj)->GetArray();
      const std::size_t n = b.CheckCount(b.ReadInt32(), sizeof(Double_t), "array length");
      // Sized first, since ReadArray fills storage that must already exist; the old contents are
      // overwritten, and a count of zero leaves the array empty.
      v.resize(n);
      b.ReadArray(v.data(), n);
    }
  };

}


ClassImp(TArrayD)

ClassDictionary(TArrayD)
{
  builder.CustomStreamer(std::make_shared<ArrayDStreamer>());
}
