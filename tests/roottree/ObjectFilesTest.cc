// Object trees written by ROOT 6, read into classes registered here with
// the members the files' StreamerInfo lists: split (99) and unsplit (0)
// branches of a user class with strings, an embedded struct, fixed and
// counted arrays, std::string and vectors. Values against the golden dumps.
// Every tree of every shared file reads entry by entry without error.

#include <common/SharedData.h>
#include <roottree/TreeDump.h>

#include <TBranchElement.h>
#include <TClass.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TKey.h>
#include <TList.h>
#include <TTree.h>

#include <MemberTypes.h>
#include <RootIOException.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The classes of the go-hep event files (no namespace: the files name them so).
struct P3 {
  virtual ~P3() = default;
  Int_t Px = 0;
  Double_t Py = 0;
  Int_t Pz = 0;
  ClassDef(P3, 1)
};

// Owns the eight Slice arrays through raw pointers, so copying is deleted: a copied record would
// hold the same pointers and the second destructor would free them again.
struct Event {
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  virtual ~Event()
  {
    // A record that was not filled still has null pointers here, and delete[] on null does
    // nothing. A new Slice member needs its own delete[] in this list.
    delete[] SliceI16; delete[] SliceI32; delete[] SliceI64; delete[] SliceU16;
    delete[] SliceU32; delete[] SliceU64; delete[] SliceF32; delete[] SliceF64;
  }

  TString Beg;
  Short_t I16 = 0;
  Int_t I32 = 0;
  Long64_t I64 = 0;
  UShort_t U16 = 0;
  UInt_t U32 = 0;
  ULong64_t U64 = 0;
  Float_t F32 = 0;
  Double_t F64 = 0;
  TString Str;
  ::P3 P3;
  // The length 10 is repeated as a literal in Format, which has to change along with these
  // declarations.
  Short_t ArrayI16[10] = { 0 };
  Int_t ArrayI32[10] = { 0 };
  Long64_t ArrayI64[10] = { 0 };
  UShort_t ArrayU16[10] = { 0 };
  UInt_t ArrayU32[10] = { 0 };
  ULong64_t ArrayU64[10] = { 0 };
  Float_t ArrayF32[10] = { 0 };
  Double_t ArrayF64[10] = { 0 };
  // The one count for all eight Slice arrays. It stands ahead of them because ROOT reads members
  // in order and needs the count before the arrays sized by it.
  Int_t N = 0;
  Short_t* SliceI16 = nullptr;
  Int_t* SliceI32 = nullptr;
  Long64_t* SliceI64 = nullptr;
  UShort_t* SliceU16 = nullptr;
  UInt_t* SliceU32 = nullptr;
  ULong64_t* SliceU64 = nullptr;
  Float_t* SliceF32 = nullptr;
  Double_t* SliceF64 = nullptr;
  std::string StdStr;
  std::vector<Short_t> StlVecI16;
  std::vector<Int_t> StlVecI32;
  std::vector<Long64_t> StlVecI64;
  std::vector<UShort_t> StlVecU16;
  std::vector<UInt_t> StlVecU32;
  std::vector<ULong64_t> StlVecU64;
  std::vector<Float_t> StlVecF32;
  std::vector<Double_t> StlVecF64;
  std::vector<std::string> StlVecStr;
  TString End;
  ClassDef(Event, 1)
};

ClassImp(P3)

ClassDictionary(P3)
{
  DataMember(Px, "");
  DataMember(Py, "");
  DataMember(Pz, "");
  builder.Foreign();
}

ClassImp(Event)

ClassDictionary(Event)
{
  DataMember(Beg, ""); DataMember(I16, ""); DataMember(I32, ""); DataMember(I64, "");
  DataMember(U16, ""); DataMember(U32, ""); DataMember(U64, ""); DataMember(F32, "");
  DataMember(F64, ""); DataMember(Str, ""); DataMember(P3, "");
  DataMember(ArrayI16, ""); DataMember(ArrayI32, ""); DataMember(ArrayI64, ""); DataMember(ArrayU16, "");
  DataMember(ArrayU32, ""); DataMember(ArrayU64, ""); DataMember(ArrayF32, ""); DataMember(ArrayF64, "");
  DataMember(N, "");
  // The title "[N]" names the member that gives the array's length, as a pointer alone does not
  // tell how many elements to stream.
  DataMember(SliceI16, "[N]"); DataMember(SliceI32, "[N]"); DataMember(SliceI64, "[N]");
  DataMember(SliceU16, "[N]"); DataMember(SliceU32, "[N]"); DataMember(SliceU64, "[N]");
  DataMember(SliceF32, "[N]"); DataMember(SliceF64, "[N]");
  DataMember(StdStr, "");
  DataMember(StlVecI16, ""); DataMember(StlVecI32, ""); DataMember(StlVecI64, ""); DataMember(StlVecU16, "");
  DataMember(StlVecU32, ""); DataMember(StlVecU64, ""); DataMember(StlVecF32, ""); DataMember(StlVecF64, "");
  DataMember(StlVecStr, "");
  DataMember(End, "");
}


namespace {

  // The ifs are ordinary run-time ones, so all three returns must compile for each T used. That is
  // why the arguments are cast explicitly. Short types promote to int and so find an overload of
  // to_string.
  template<class T>
  std::string
  Num(const T v)
  {
    // Tested before the general floating-point case, which float would also match: widened to
    // double, 0.1f would print as 0.10000000149011612 instead of 0.1.
    if (std::is_same<T, float>::value)
      return treetest::ShortestFloat(float(v));
    if (std::is_floating_point<T>::value)
      return treetest::ShortestDouble(double(v));
    return std::to_string(v);
  }

  // Puts a space before each element but the first, so 1, 2 gives "[1 2]". With n zero it returns
  // "[]" without touching v, which may then be null.
  template<class T>
  std::string
  List(const T* const v, const std::size_t n)
  {
    std::string s = "[";
    for (std::size_t i = 0; i < n; ++i)
      s += (i ? " " : "") + Num(v[i]);
    return s + "]";
  }

  template<class T>
  std::string
  List(const std::vector<T>& v)
  {
    return List(v.data(), v.size());
  }

  // Writes the record as one line, members in the order of their declaration, with braces around
  // the record and the embedded P3. The result is compared as a whole string, so each space and
  // bracket counts.
  std::string
  Format(const Event& e)
  {
    std::ostringstream s;
    // A negative N counts as zero. Converted directly to size_t, -1 would become a huge length and
    // List would run far past the slices.
    const std::size_t n = std::size_t(e.N > 0 ? e.N : 0);
    s << "{" << e.Beg.Data() << " " << Num(e.I16) << " " << Num(e.I32) << " " << Num(e.I64) << " "
      << Num(e.U16) << " " << Num(e.U32) << " " << Num(e.U64) << " " << Num(e.F32) << " " << Num(e.F64)
      << " " << e.Str.Data() << " {" << e.P3.Px << " " << Num(e.P3.Py) << " " << e.P3.Pz << "} "
      << List(e.ArrayI16, 10) << " " << List(e.ArrayI32, 10) << " " << List(e.ArrayI64, 10) << " "
      << List(e.ArrayU16, 10) << " " << List(e.ArrayU32, 10) << " " << List(e.ArrayU64, 10) << " "
      << List(e.ArrayF32, 10) << " " << List(e.ArrayF64, 10) << " " << e.N << " "
      << List(e.SliceI16, n) << " " << List(e.SliceI32, n) << " " << List(e.SliceI64, n) << " "
      << List(e.SliceU16, n) << " " << List(e.SliceU32, n) << " " << List(e.SliceU64, n) << " "
      << List(e.SliceF32, n) << " " << List(e.SliceF64, n) << " " << e.StdStr << " "
      << List(e.StlVecI16) << " " << List(e.StlVecI32) << " " << List(e.StlVecI64) << " "
      << List(e.StlVecU16) << " " << List(e.StlVecU32) << " " << List(e.StlVecU64) << " "
      << List(e.StlVecF32) << " " << List(e.StlVecF64) << " [";
    // Strings are joined here because List formats its elements through Num, which takes numbers
    // only.
    for (std::size_t i = 0; i < e.StlVecStr.size(); ++i)
      s << (i ? " " : "") << e.StlVecStr[i];
    s << "] " << e.End.Data() << "}";
    return s.str();
  }

  // Keeps the lines that begin with '[', which are the entry lines, and drops any others. A file
  // that cannot be opened gives an empty list, so the comparison with the entry count fails for a
  // tree that has entries.
  std::vector<std::string>
  GoldenLines(const std::string& name)
  {
    std::ifstream in(testdata::SharedFile("rootfiles/expected/" + name));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line[0] == '[')
        lines.push_back(line);
    return lines;
  }

}


TEST(ObjectFiles, UserClassSplitAndUnsplit)
{
  for (const char* file : { "small-evnt-tree-fullsplit.root", "small-evnt-tree-nosplit.root" }) {
    SCOPED_TRACE(file);
    // GTEST_SKIP returns from the whole test, so a missing first file also leaves the second one
    // unread.
    if (!testdata::Exists(testdata::SharedFile(std::string("rootfiles/") + file)))
      GTEST_SKIP() << "shared data not found";
    std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile(std::string("rootfiles/") + file).c_str()));
    ASSERT_TRUE(f && f->IsOpen());
    TTree* const t = dynamic_cast<TTree*>(f->Get("tree"));
    ASSERT_TRUE(t);
    // Both files are held to the dump of the split one: the way the branches were split must not
    // change the values.
    const std::vector<std::string> golden = GoldenLines("groot__rcmd__testdata__small-evnt-tree-fullsplit.root.txt");
    // Has to come before the loop, which indexes golden by entry number.
    ASSERT_EQ(Long64_t(golden.size()), t->GetEntries());
    // Starts as null. SetBranchAddress makes the object and stores it here, GetEntry then fills it
    // for each entry, and the test deletes it at the end.
    Event* ev = nullptr;
    ASSERT_EQ(t->SetBranchAddress("evt", &ev), 0);
    ASSERT_TRUE(ev);
    for (Long64_t i = 0; i < t->GetEntries(); ++i) {
      ASSERT_GT(t->GetEntry(i), 0);
      char head[32];
      // Pads the entry number to at least three digits, so entry 7 gives "[007][evt]: ".
      std::snprintf(head, sizeof(head), "[%03lld][evt]: ", static_cast<long long>(i));
      ASSERT_EQ(head + Format(*ev), golden[std::size_t(i)]);
    }
    delete ev;
  }
}


namespace {

  // Walks the keys of a directory and calls itself for subdirectories, adding to one count shared
  // by all levels. A failed ASSERT returns from its own level only, so the caller goes on with its
  // next key.
  void
  ReadEveryTree(TDirectory& dir, const std::string& where, int& trees)
  {
    TList* const keys = dir.GetListOfKeys();
    if (!keys)
      return;
    for (Int_t i = 0; i < keys->GetSize(); ++i) {
      TKey* const key = static_cast<TKey*>(keys->At(i));
      const std::string cls = key->GetClassName();
      // The cycle is part of the name so that "T;1" and "T;2" are both read. The bare name would
      // give the newest one each time.
      const std::string namecycle = std::string(key->GetName()) + ";" + std::to_string(key->GetCycle());
      SCOPED_TRACE(where + "/" + namecycle);
      if (cls == "TDirectory" || cls == "TDirectoryFile") {
        TDirectory* const sub = dir.GetDirectory(key->GetName());
        ASSERT_TRUE(sub);
        ReadEveryTree(*sub, where + "/" + key->GetName(), trees);
        continue;
      }
      // An exact comparison of names: keys of classes derived from TTree are passed over too.
      if (cls != "TTree")
        continue;
      // Owned for one turn of the loop, so a tree is released before the next key is read.
      std::unique_ptr<TObject> obj(dir.Get(namecycle.c_str()));
      TTree* const t = dynamic_cast<TTree*>(obj.get());
      ASSERT_TRUE(t);
      ++trees;
      for (Long64_t e = 0; e < t->GetEntries(); ++e)
        ASSERT_NO_THROW(t->GetEntry(e, 1)) << "entry " << e;
    }
  }

}


// With the tree forms of ROOT 5 and 6 (forms/): every leaf of basic values
// reads its values, the others their entries' bytes.
TEST(ObjectFiles, EveryTreeOfEverySharedFileReads)
{
  SKIP_WITHOUT_SHARED("rootfiles/MANIFEST.txt");
  std::vector<std::string> files;
  // The listing does not descend into subfolders, hence forms has an entry of its own.
  for (const char* folder : { "rootfiles", "rootfiles/forms" }) {
    DIR* const d = opendir(testdata::SharedFile(folder).c_str());
    ASSERT_TRUE(d);
    while (const dirent* const e = readdir(d)) {
      const std::string name = e->d_name;
      // The size test comes first because size() - 5 would wrap around for shorter names. A file
      // called just ".root" is left out as well.
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".root") == 0)
        files.push_back(std::string(folder) + "/" + name);
    }
    closedir(d);
  }
  int trees = 0;
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile(name).c_str()));
    ASSERT_TRUE(f && f->IsOpen());
    ReadEveryTree(*f, name, trees);
  }
  // A lower bound, so that files can be added. It fails a run that found few or no trees and would
  // otherwise pass without having checked anything.
  EXPECT_GE(trees, 28);
}


// A name without a cycle must lead to the newest tree, here cycle 2, while cycle 1 stays readable
// under its own number. The two are compared by entry count only.
TEST(ObjectFiles, TwoCyclesOfOneTree)
{
  SKIP_WITHOUT_SHARED("rootfiles/uproot-issue31.root");
  std::unique_ptr<TFile> f(TFile::Open(testdata::SharedFile("rootfiles/uproot-issue31.root").c_str()));
  ASSERT_TRUE(f && f->IsOpen());
  TTree* const newest = dynamic_cast<TTree*>(f->Get("T"));
  TTree* const second = dynamic_cast<TTree*>(f->Get("T;2"));
  TTree* const first = dynamic_cast<TTree*>(f->Get("T;1"));
  ASSERT_TRUE(newest && second && first);
  EXPECT_EQ(newest->GetEntries(), second->GetEntries());
  EXPECT_GT(first->GetEntries(), 0);
  TBranchElement* const data = dynamic_cast<TBranchElement*>(newest->GetBranch("data"));
  ASSERT_TRUE(data);
  EXPECT_STREQ(data->GetClassName(), "mydata");
  // split: the TObject base and the two members
  EXPECT_TRUE(newest->GetBranch("TObject") || newest->GetBranch("data.TObject"));
}
