// libFuzzer target: arbitrary bytes opened as a ROOT file; every key of
// every directory is read as an object, and the stored class layouts too.
// Malformed input must end in rootio::RootIOException (or a zombie file),
// never in a crash, a hang, a leak or an overflow.

#include <RootIOException.h>
#include <RootMessages.h>
#include <TClass.h>
#include <TClonesArray.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TKey.h>
#include <TList.h>
#include <TMap.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

  void Quiet(rootio::EMessageLevel, const std::string&, const std::string&) { }

  /// Objects read from a file own nothing through their collections; what a
  /// collection read holds was made for it alone (shared objects are refused).
  void
  DeleteRead(TObject* const o)
  {
    if (!o)
      return;
    if (TMap* const m = dynamic_cast<TMap*>(o)) {
      for (TPair* const p : m->GetPairs()) {
        DeleteRead(p->Key());
        DeleteRead(p->Value());
      }
      m->Clear();
    } else if (dynamic_cast<TClonesArray*>(o)) {
      // Holds its objects itself.
    } else if (TCollection* const c = dynamic_cast<TCollection*>(o)) {
      if (c->IsOwner()) {
        delete o;
        return;
      }
      std::vector<TObject*> elements;
      TIter next(c);
      while (TObject* const e = next())
        elements.push_back(e);
      c->Clear();
      for (TObject* const e : elements)
        DeleteRead(e);
    }
    delete o;
  }

  void
  ReadKeys(TDirectory& dir, const int depth)
  {
    if (depth > 4)
      return;
    TList* const keys = dir.GetListOfKeys();
    if (!keys)
      return;
    for (Int_t i = 0; i < keys->GetSize() && i < 64; ++i) {
      TKey* const key = dynamic_cast<TKey*>(keys->At(i));
      if (!key)
        continue;
      const std::string cls = key->GetClassName();
      if (cls == "TDirectory" || cls == "TDirectoryFile") {
        try {
          if (TDirectory* const sub = dir.GetDirectory(key->GetName()))
            ReadKeys(*sub, depth + 1);
        } catch (const rootio::RootIOException&) {
        }
        continue;
      }
      const TClass* const cl = TClass::GetClass(cls.c_str());
      if (!cl)
        continue;
      try {
        void* const obj = key->ReadObjectAny(cl);
        if (cl->IsTObject())
          DeleteRead(cl->ToTObject(obj));
        else
          cl->Destructor(obj);
      } catch (const rootio::RootIOException&) {
      }
    }
  }

}


extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t* const data, const std::size_t size)
{
  static const bool quiet = (rootio::SetMessageHandler(&Quiet), true);
  (void)quiet;
  static const std::string path = "/tmp/fuzz-root-file-" + std::to_string(getpid()) + ".root";
  FILE* const out = std::fopen(path.c_str(), "wb");
  if (!out)
    return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  try {
    std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
    if (f && f->IsOpen()) {
      ReadKeys(*f, 0);
      DeleteRead(f->GetStreamerInfoList());
    }
  } catch (const rootio::RootIOException&) {
  }
  return 0;
}
