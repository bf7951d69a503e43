// Cost of object streaming next to compression: a record with a counted
// array of 768 samples, a TMap of 5 such records and a std::vector<double>,
// streamed N times (default 100000; first argument overrides).
// Reports MB/s (of serialised bytes) for: serialise only, deserialise only,
// zlib level 1 of the same bytes, and the whole write and read of a file.

#include <Compression.h>
#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <TFile.h>
#include <TKey.h>
#include <TMap.h>
#include <WriteBuffer.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace bench {

  // Key type of the map below. Hash and IsEqual both rest on fNumber alone, so two labels with
  // equal numbers land in the same slot and match.
  class Label : public TObject {
  public:
    Label(Int_t n = 0) : fNumber(n) { }
    ULong_t Hash() const override { return ULong_t(Long64_t(fNumber)); }
    Bool_t
    IsEqual(const TObject* o) const override
    {
      // The cast yields null for a null pointer or an object of another class, so such a
      // comparison gives false.
      const Label* const l = dynamic_cast<const Label*>(o);
      return l && l->fNumber == fNumber;
    }
    Int_t fNumber;
    ClassDefOverride(Label, 1)
  };

  // Owns fArray through a raw pointer. Copying is deleted because two copies would free the same
  // array.
  class Trace : public TObject {
  public:
    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace() { delete[] fArray; }
    void
    Fill(const int n, const double phase)
    {
      // Frees the array of an earlier call; on the first call the pointer is null and delete[]
      // does nothing. Size and array change together, since fSize is the count streamed with
      // fArray.
      delete[] fArray;
      fSize = n;
      fArray = new Double_t[n];
      // Gives multiples of 0.125 from -125 to 125. With phase 0 and i = 10, 1000 * sin(0.5) is
      // 479.4, floored to 479, stored as 59.875.
      for (int i = 0; i < n; ++i)
        fArray[i] = std::floor(1000 * std::sin(0.05 * i + phase)) / 8;
    }
    Int_t fSize = 0;
    Double_t* fArray = nullptr;  //[fSize]
    ClassDefOverride(Trace, 1)
  };

  class Record : public Trace {
  public:
    ~Record()
    {
      // A TMap does not delete its contents by default, so the labels and traces must go before
      // the map itself.
      if (fMap)
        fMap->DeleteAll();
      delete fMap;
    }
    TMap* fMap = nullptr;
    std::vector<double> fVector;
    ClassDefOverride(Record, 1)
  };

}

ClassImp(bench::Label)
ClassDictionary(bench::Label)
{
  BaseClass(TObject);
  DataMember(fNumber, "");
}

ClassImp(bench::Trace)
ClassDictionary(bench::Trace)
{
  BaseClass(TObject);
  DataMember(fSize, "");
  // The title names the member holding the element count, which is listed first so that it is
  // known when the array is read.
  DataMember(fArray, "[fSize]");
}

ClassImp(bench::Record)
ClassDictionary(bench::Record)
{
  BaseClass(bench::Trace);
  DataMember(fMap, "");
  DataMember(fVector, "");
}

namespace {

  const int kSamples = 768;

  double
  Seconds(const std::chrono::steady_clock::time_point since)
  {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  }

  void
  Report(const char* what, const double bytes, const double seconds)
  {
    std::printf("%-28s %10.1f MB/s  (%.2f s)\n", what, bytes / seconds / 1e6, seconds);
  }

}


int
main(int argc, char** argv)
{
  const long n = argc > 1 ? std::atol(argv[1]) : 100000;
  bench::Record record;
  record.Fill(kSamples, 0);
  // 17 slots with rehashing off, ample for 5 pairs.
  record.fMap = new TMap(17, 0);
  for (int i = 0; i < 5; ++i) {
    bench::Trace* const t = new bench::Trace();
    t->Fill(kSamples, i);
    // The map stores the pointers; the record's destructor frees both key and value.
    record.fMap->Add(new bench::Label(i), t);
  }
  record.fVector.assign(kSamples, 0);
  for (int i = 0; i < kSamples; ++i)
    record.fVector[i] = i * 0.25;
  const TClass* const cl = bench::Record::Class();

  // Serialise only.
  rootio::WriteBuffer w(100, 1 << 16);
  auto start = std::chrono::steady_clock::now();
  std::size_t objectBytes = 0;
  for (long i = 0; i < n; ++i) {
    // Starts each pass from an empty buffer, so Length() is the size of one object, not a running
    // sum.
    w.Reset(100);
    rootio::WriteKeyObject(w, &record, cl);
    objectBytes = w.Length();
  }
  // Every pass writes the same record, so the last size times n is the whole volume. All the rates
  // below divide this figure, compression and file included, which keeps them comparable.
  const double total = double(objectBytes) * double(n);
  Report("serialise", total, Seconds(start));
  const std::vector<char> bytes(w.Data(), w.Data() + w.Length());

  // Deserialise only (a new object each time, as reading keys does).
  start = std::chrono::steady_clock::now();
  for (long i = 0; i < n; ++i) {
    rootio::ReadBuffer r(bytes.data(), bytes.size(), 100);
    // The object comes back as void*, so it is destroyed through its TClass. The timing includes
    // this allocation and release.
    void* const obj = rootio::ReadKeyObject(r, cl);
    cl->Destructor(obj);
  }
  Report("deserialise", total, Seconds(start));

  // zlib level 1 of the same bytes.
  std::vector<char> compressed;
  start = std::chrono::steady_clock::now();
  // 101 is ROOT's 100 * algorithm + level: algorithm 1 (zlib), level 1.
  for (long i = 0; i < n; ++i)
    rootio::Compress(bytes.data(), bytes.size(), 101, compressed);
  Report("compress (zlib 1)", total, Seconds(start));
  std::printf("object: %zu bytes, %zu compressed\n", bytes.size(), compressed.size());

  // The whole write and read of a file.
  const bench::ScratchFolder scratch("root_objects_bench");
  if (!scratch.IsMade()) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string name = scratch.GetFile("objects.root");
  start = std::chrono::steady_clock::now();
  {
    TFile f(name.c_str(), "recreate", "", 101);
    // A distinct name for each object (r0, r1, ...) keeps them from becoming cycles of one key.
    for (long i = 0; i < n; ++i)
      f.WriteObject(&record, ("r" + std::to_string(i)).c_str());
    f.Close();
  }
  Report("write file (zlib 1)", total, Seconds(start));
  start = std::chrono::steady_clock::now();
  {
    TFile f(name.c_str());
    TList* const keys = f.GetListOfKeys();
    // ReadObj hands over a new object; deleting it runs the record's destructor and frees its map
    // too.
    for (Int_t i = 0; i < keys->GetSize(); ++i)
      delete static_cast<TKey*>(keys->At(i))->ReadObj();
  }
  Report("read file", total, Seconds(start));
  std::remove(name.c_str());
  return 0;
}
