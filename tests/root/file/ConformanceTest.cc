// Files written by ROOT (../shared/rootfiles): keys, directories, stored
// class layouts and the objects that are not trees.

#include <common/SharedData.h>

#include <RootMessages.h>
#include <TClass.h>
#include <TClonesArray.h>
#include <TFile.h>
#include <TKey.h>
#include <TList.h>
#include <TObjString.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

namespace {

  // Returns paths relative to the shared data root, such as "rootfiles/simple.root", so a caller
  // passes each through testdata::SharedFile again. The order is whatever readdir gives. A
  // directory that cannot be opened yields an empty list, not an error.
  std::vector<std::string>
  SampleFiles()
  {
    std::vector<std::string> names;
    const std::string dir = testdata::SharedFile("rootfiles");
    if (DIR* const d = opendir(dir.c_str())) {
      while (const dirent* const e = readdir(d)) {
        const std::string n = e->d_name;
        // The size test comes first so that size() - 5 cannot wrap around for short names such as
        // "..". It also leaves out a file named just ".root": "a.root" has 6 characters and is
        // compared from position 1.
        if (n.size() > 5 && n.compare(n.size() - 5, 5, ".root") == 0)
          names.push_back("rootfiles/" + n);
      }
      closedir(d);
    }
    return names;
  }

  // Walks the keys depth first: each key adds "path;cycle " to the result, and a directory's own
  // keys follow directly after it. Key "two" inside "one" gives "one/two;1 " and then whatever
  // "two" holds. The cycle is not part of the prefix handed down, and the text ends with a space
  // unless there are no keys.
  std::string
  KeyPaths(TDirectory& dir, const std::string& prefix)
  {
    std::string out;
    const TList* const keys = dir.GetListOfKeys();
    for (Int_t i = 0; i < keys->GetSize(); ++i) {
      const TKey* const k = static_cast<const TKey*>(keys->At(i));
      const std::string path = prefix + k->GetName();
      out += path + ";" + std::to_string(k->GetCycle()) + " ";
      // Directory keys occur under both class names, so both are descended into. If the directory
      // cannot be obtained, its key is still listed but nothing follows below it.
      if (std::string(k->GetClassName()) == "TDirectory" || std::string(k->GetClassName()) == "TDirectoryFile")
        if (TDirectory* const sub = dir.GetDirectory(k->GetName()))
          out += KeyPaths(*sub, path + "/");
    }
    return out;
  }

}


TEST(Conformance, EverySampleOpensWithKeysAndLayouts)
{
  SKIP_WITHOUT_SHARED("rootfiles/MANIFEST.txt");
  const std::vector<std::string> files = SampleFiles();
  // Without this bound an empty or unreadable directory would let the loop below run zero times
  // and the test pass.
  ASSERT_GE(files.size(), 20u);
  for (const std::string& rel : files) {
    SCOPED_TRACE(rel);
    std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile(rel).c_str()));
    ASSERT_TRUE(f);
    EXPECT_GT(f->GetNkeys(), 0);
    // The caller takes over this list, hence the unique_ptr; it is declared after the file and
    // therefore destroyed before it.
    std::unique_ptr<TList> infos(f->GetStreamerInfoList());
    ASSERT_TRUE(infos);
    EXPECT_GT(infos->GetSize(), 0);
    for (Int_t i = 0; i < infos->GetSize(); ++i) {
      const TStreamerInfo* const info = dynamic_cast<const TStreamerInfo*>(infos->At(i));
      ASSERT_TRUE(info);
      EXPECT_GT(std::string(info->GetName()).size(), 0u);
      // ROOT 6 checksums follow the rule; the version-0 collections carry
      // their dictionary's value; ROOT 5 used older rules.
      // Layouts of containers ("This" element) follow another rule and are
      // not needed for reading.
      const std::string name = info->GetName();
      // The count is tested first so that GetElement(0) is not asked of a layout without elements.
      const bool isContainer = info->GetNelements() == 1 && std::string(info->GetElement(0)->GetName()) == "This";
      // That 6.24 file gives every emulated pair one and the same checksum.
      const bool oddPair = name.compare(0, 5, "pair<") == 0 && info->GetCheckSum() == 190822226u;
      // The version is one integer, major times 10000 plus minor times 100 plus patch, so 60000 is
      // the first ROOT 6 value. A file reporting 52800 skips the checksum comparison but still has
      // its list and names checked.
      if (f->GetVersion() >= 60000 && name != "TSeqCollection" && name != "THashList" && !isContainer &&
          !oddPair) {
        // Recomputes the checksum from the elements just read, so an element read wrongly shows up
        // as a mismatch with the stored number.
        EXPECT_EQ(info->ComputeCheckSum(), info->GetCheckSum()) << name;
      }
    }
  }
}


TEST(Conformance, OurBuiltInLayoutsMatchROOT)
{
  SKIP_WITHOUT_SHARED("rootfiles/simple.root");
  std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile("rootfiles/simple.root").c_str()));
  ASSERT_TRUE(f);
  std::unique_ptr<TList> infos(f->GetStreamerInfoList());
  ASSERT_TRUE(infos);
  // Counts the layouts really compared, since the loop skips classes and could otherwise pass
  // without checking one.
  int compared = 0;
  for (Int_t i = 0; i < infos->GetSize(); ++i) {
    const TStreamerInfo* const stored = static_cast<const TStreamerInfo*>(infos->At(i));
    const TClass* const cl = TClass::GetClass(stored->GetName());
    // A class this library does not know has nothing to compare, and a different class version may
    // rightly have a different layout.
    if (!cl || cl->GetClassVersion() != stored->GetClassVersion())
      continue;
    const TStreamerInfo* const ours = cl->GetStreamerInfo();
    EXPECT_EQ(ours->GetCheckSum(), stored->GetCheckSum()) << stored->GetName();
    // This has to stop the test: the loop below uses one index for both layouts and would run past
    // the end of a shorter stored one.
    ASSERT_EQ(ours->GetNelements(), stored->GetNelements()) << stored->GetName();
    for (Int_t k = 0; k < ours->GetNelements(); ++k) {
      EXPECT_STREQ(ours->GetElement(k)->GetName(), stored->GetElement(k)->GetName());
      EXPECT_EQ(ours->GetElement(k)->GetType(), stored->GetElement(k)->GetType()) << stored->GetName();
      EXPECT_STREQ(ours->GetElement(k)->GetTypeName(), stored->GetElement(k)->GetTypeName());
    }
    ++compared;
  }
  EXPECT_GE(compared, 6);  // TNamed, TObject, TList, TSeqCollection, TCollection, TString, TObjArray
}


TEST(Conformance, NestedDirectories)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-nesteddirs.root");
  std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile("rootfiles/uproot-nesteddirs.root").c_str()));
  ASSERT_TRUE(f);
  // A directory precedes its contents, and keys of one level keep the order of the key list, so
  // "one/two/tree" comes before "one/tree".
  EXPECT_EQ(KeyPaths(*f, ""), "one;1 one/two;1 one/two/tree;1 one/tree;1 three;1 three/tree;1 ");
  TDirectory* const one = f->GetDirectory("one");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->GetNkeys(), 2);
  // Compares pointers, not contents: a path with a slash and a lookup step by step must arrive at
  // the same directory object.
  EXPECT_EQ(f->GetDirectory("one/two"), one->GetDirectory("two"));
  EXPECT_EQ(f->GetDirectory("nothere"), nullptr);
  EXPECT_TRUE(f->GetKey("one") != nullptr);
}


TEST(Conformance, OldFileWithDirectoriesAndNamedKeys)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-issue64.root");
  std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile("rootfiles/uproot-issue64.root").c_str()));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetVersion(), 52800);
  std::unique_ptr<TObject> tag(f->Get("G4VERSION_TAG"));
  ASSERT_TRUE(tag);
  EXPECT_STREQ(tag->ClassName(), "TNamed");
  TDirectory* const events = f->GetDirectory("events");
  ASSERT_TRUE(events);
  // The tree has the same name as the directory holding it, so the lookup must search the keys of
  // "events" and not those of the file.
  ASSERT_TRUE(events->GetKey("events"));
  EXPECT_STREQ(events->GetKey("events")->GetClassName(), "TTree");
  EXPECT_TRUE(f->GetDirectory("detector/materials"));
}


TEST(Conformance, CyclesOfATree)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-issue31.root");
  std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile("rootfiles/uproot-issue31.root").c_str()));
  ASSERT_TRUE(f);
  const TKey* const newest = f->GetKey("T");
  ASSERT_TRUE(newest);
  // Without a cycle, GetKey gives the newest one. The two cycles are told apart by position as
  // well: cycle 2 starts at byte 1510, cycle 1 at 637.
  EXPECT_EQ(newest->GetCycle(), 2);
  EXPECT_EQ(newest->GetSeekKey(), 1510);
  ASSERT_TRUE(f->GetKey("T", 1));
  EXPECT_EQ(f->GetKey("T", 1)->GetSeekKey(), 637);
}


TEST(Conformance, TopLevelStdString)
{
  SKIP_WITHOUT_SHARED("rootfiles/string-example.root");
  std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile("rootfiles/string-example.root").c_str()));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetCompressionSettings(), 509);
  TKey* const key = f->GetKey("FileSummaryRecord");
  ASSERT_TRUE(key);
  EXPECT_STREQ(key->GetClassName(), "string");
  EXPECT_STREQ(key->GetTitle(), "object title");
  // ReadObjectAny returns an untyped pointer, so the cast holds only because the class requested
  // is the string class, as the key's class name confirmed above. The caller deletes the result.
  std::unique_ptr<std::string> s(static_cast<std::string*>(key->ReadObjectAny(TClass::GetClass("string"))));
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, "{\"LumiCounter.eventsByRun\":{\"counts\":{},\"empty\":true,\"type\":\"LumiEventCounter\"},"
                "\"guid\":\"5FE9437E-D958-11EE-AB88-3CECEF1070AC\"}");
}


TEST(Conformance, FileSettingsAndCompressedRecords)
{
  // The setting is algorithm times 100 plus level: 404 is algorithm 4 at level 4, while 100 has
  // level 0 and so means no compression.
  const struct { const char* fFile; int fCompress; } cases[] = {
    { "rootfiles/uproot-sample-6.20.04-uncompressed.root", 100 },
    { "rootfiles/uproot-sample-6.20.04-zlib.root", 104 },
    { "rootfiles/uproot-sample-6.20.04-lzma.root", 204 },
    { "rootfiles/uproot-sample-6.20.04-lz4.root", 404 },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fFile);
    // GTEST_SKIP returns from the whole test, so one missing file also ends the cases after it.
    if (!testdata::Exists(testdata::SharedFile(c.fFile)))
      GTEST_SKIP() << "shared data not found";
    std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile(c.fFile).c_str()));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetCompressionSettings(), c.fCompress);
    // The StreamerInfo record is compressed with the file's algorithm.
    std::unique_ptr<TList> infos(f->GetStreamerInfoList());
    ASSERT_TRUE(infos);
    // Finding a class by name shows that the record was decompressed and parsed, not merely
    // located.
    EXPECT_TRUE(infos->FindObject("TTree"));
  }
}


TEST(Conformance, ClonesArraysObjectWiseAndMemberWise)
{
  // Both files must meet the same expectations, so the way the elements were stored may not show
  // in the array read back.
  for (const char* const name : { "rootfiles/tclonesarray-no-streamerbypass.root",
                                  "rootfiles/tclonesarray-with-streamerbypass.root" }) {
    SCOPED_TRACE(name);
    if (!testdata::Exists(testdata::SharedFile(name)))
      GTEST_SKIP() << "shared data not found";
    std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile(name).c_str()));
    ASSERT_TRUE(f);
    std::unique_ptr<TObject> o(f->Get("clones"));
    const TClonesArray* const c = dynamic_cast<const TClonesArray*>(o.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetClass(), TObjString::Class());
    // Stops here on a wrong count, because the elements are dereferenced below. With no gaps, the
    // last index is the count less one, 2 for 3 entries.
    ASSERT_EQ(c->GetEntriesFast(), 3);
    EXPECT_EQ(c->GetLast(), 2);
    EXPECT_STREQ(c->At(0)->GetName(), "Elem-0");
    EXPECT_STREQ(c->At(1)->GetName(), "elem-1");
    EXPECT_STREQ(c->At(2)->GetName(), "Elem-20");
  }
}


TEST(Conformance, NamedObjectsOfAnOldFile)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-issue64.root");
  std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile("rootfiles/uproot-issue64.root").c_str()));
  ASSERT_TRUE(f);
  // Every TNamed key reads; classes we do not have are refused cleanly.
  int named = 0;
  const TList* const keys = f->GetListOfKeys();
  for (Int_t i = 0; i < keys->GetSize(); ++i) {
    TKey* const k = static_cast<TKey*>(keys->At(i));
    if (std::string(k->GetClassName()) != "TNamed")
      continue;
    std::unique_ptr<TObject> o(k->ReadObj());
    ASSERT_TRUE(o) << k->GetName();
    EXPECT_STREQ(o->GetName(), k->GetName());
    ++named;
  }
  // Keeps the loop above from passing when few or no keys matched the class name.
  EXPECT_GT(named, 2);
  // The refused reads below may report messages, so a handler that drops them is installed; the
  // previous one is kept and put back after the loop.
  rootio::MessageHandler old = rootio::SetMessageHandler(
    [](rootio::EMessageLevel, const std::string&, const std::string&) { });
  for (Int_t i = 0; i < keys->GetSize(); ++i) {
    TKey* const k = static_cast<TKey*>(keys->At(i));
    // Compares just the first 10 characters, so that a template's arguments after the name do not
    // matter.
    if (std::string(k->GetClassName()).compare(0, 10, "TParameter") == 0) {
      EXPECT_EQ(k->ReadObj(), nullptr);
    }
  }
  rootio::SetMessageHandler(old);
}
