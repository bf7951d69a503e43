// libFuzzer target: arbitrary bytes opened as a ROOT file; every tree of
// every directory is read entry by entry, all branches. Malformed input must
// end in rootio::RootIOException (or a zombie file), never in a crash, a
// hang or an overflow.

#include <TBranch.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TKey.h>
#include <TList.h>
#include <TTree.h>

#include <RootIOException.h>
#include <RootMessages.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

  void Quiet(rootio::EMessageLevel, const std::string&, const std::string&) { }

  /// Bounds the work on inputs that claim huge trees.
  const Long64_t kMaxEntriesRead = 2000;

  void
  ReadTrees(TDirectory& dir, const int depth)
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
      std::string namecycle = std::string(key->GetName()) + ";" + std::to_string(key->GetCycle());
      if (cls == "TDirectory" || cls == "TDirectoryFile") {
        if (TDirectory* const sub = dir.GetDirectory(key->GetName()))
          ReadTrees(*sub, depth + 1);
        continue;
      }
      if (cls != "TTree")
        continue;
      try {
        std::unique_ptr<TObject> obj(dir.Get(namecycle.c_str()));
        TTree* const tree = dynamic_cast<TTree*>(obj.get());
        if (!tree)
          continue;
        const Long64_t n = std::min(tree->GetEntries(), kMaxEntriesRead);
        for (Long64_t e = 0; e < n; ++e)
          tree->GetEntry(e, 1);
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
  static const std::string path = "/tmp/fuzz-root-trees-" + std::to_string(getpid()) + ".root";
  FILE* const out = std::fopen(path.c_str(), "wb");
  if (!out)
    return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  try {
    std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
    if (f && f->IsOpen())
      ReadTrees(*f, 0);
  } catch (const rootio::RootIOException&) {
  }
  return 0;
}
