// Our trees read back by an independent reader: jsroot under node reads
// every entry and compares it with what we wrote; any jsroot warning fails
// the test. Skipped (with a message) when node or jsroot is missing.

#include <common/SharedData.h>
#include <roottree/TreeTestScopes.h>
#include <roottree/TreeRecords.h>

#include <TBranch.h>

#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

  using treetest::KeepDirectory;

  // Set when the test is compiled: the macro must expand to a string literal naming the folder
  // that holds both dump_tree.mjs and node_modules. The path goes into a shell command between
  // single quotes, so it must not contain one.
  const std::string kJsrootDir = NORIX_JSROOT_DIR;

  bool
  HaveJsroot()
  {
    // Looks for the package file first, so no shell is started when jsroot is not installed.
    struct stat s;
    if (stat((kJsrootDir + "/node_modules/jsroot/package.json").c_str(), &s) != 0)
      return false;
    // Zero means that the shell ran and node itself exited with 0; a node that is not on the PATH
    // gives a nonzero status.
    return std::system("node --version > /dev/null 2>&1") == 0;
  }

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper and the test would go on. The do/while makes it one statement that takes a
// semicolon.
#define SKIP_WITHOUT_JSROOT()                                                        \
  do {                                                                               \
    if (!HaveJsroot())                                                               \
      GTEST_SKIP() << "node or jsroot missing (npm install --ignore-scripts jsroot@7 in " \
                   << kJsrootDir << ")";                                             \
  } while (0)

  std::string
  TempName(const std::string& stem)
  {
    // The process id keeps test runs going on at the same time apart; within one process only the
    // stem does, so each file in use at once needs its own.
    return "/tmp/roottree-js-" + std::to_string(getpid()) + "-" + stem;
  }

  /// Runs the jsroot dump of `tree` with the expected lines; returns its
  /// output on failure, empty on success.
  std::string
  JsrootDisagrees(const std::string& file, const std::string& tree, const std::vector<std::string>& branches,
                  const std::vector<std::string>& expected)
  {
    // The tree name becomes part of a file name here, so it must not contain a slash.
    const std::string expect = TempName(tree + ".json");
    const std::string out = TempName(tree + ".out");
    {
      // The inner scope closes the stream, which puts every expected line on disk before node
      // opens the file.
      std::ofstream e(expect);
      for (const std::string& line : expected)
        e << line << "\n";
    }
    // The command changes directory first, so `file` must be an absolute path, as TempName gives.
    // If the cd fails, && stops there and the nonzero status counts as a disagreement.
    std::string cmd = "cd '" + kJsrootDir + "' && node dump_tree.mjs --expect '" + expect + "' '" + file + "' '" + tree + "'";
    for (const std::string& b : branches)
      cmd += " '" + b + "'";
    // The order matters: stderr is joined to stdout after stdout has been sent to the file, so
    // warnings and errors land in the returned text too.
    cmd += " > '" + out + "' 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(expect.c_str());
    std::remove(out.c_str());
    if (status == 0)
      return std::string();
    // system() returns a wait status, not the exit code: an exit with 1 arrives as 256 on Linux
    // and WEXITSTATUS turns it back into 1. A command ended by a signal is shown as -1.
    return "jsroot exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + text.str();
  }

  // Prints with 17 significant digits, enough for any finite double to be read back as the same
  // value: 0.1 becomes 0.10000000000000001. Floats widen to double exactly, so they are covered as
  // well. Infinities and NaN would come out as words that JSON does not have.
  std::string
  Num(const double v)
  {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
  }

}


TEST(JsrootTree, LeafListTree)
{
  SKIP_WITHOUT_JSROOT();
  const std::string path = TempName("leaflist.root");
  std::vector<std::string> expected;
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate");
    ASSERT_TRUE(f.IsOpen());
    TTree* const t = new TTree("flat", "a flat tree");
    Int_t i = 0;
    UInt_t u = 0;
    Short_t s = 0;
    Char_t c = 0;
    Bool_t o = false;
    Float_t x = 0;
    Double_t d = 0;
    Long64_t l = 0;
    Int_t n = 0;
    Float_t fixed[3];
    // n is e % 6, at most 5, so the six places suffice.
    Double_t var[6];
    char text[32];
    t->Branch("i", &i, "i/I");
    t->Branch("u", &u, "u/i");
    t->Branch("s", &s, "s/S");
    t->Branch("c", &c, "c/B");
    t->Branch("o", &o, "o/O");
    t->Branch("x", &x, "x/F");
    t->Branch("d", &d, "d/D");
    t->Branch("l", &l, "l/L");
    // Declared before "var", whose leaf list names n as its count.
    t->Branch("n", &n, "n/I");
    t->Branch("fixed", fixed, "fixed[3]/F");
    t->Branch("var", var, "var[n]/D");
    t->Branch("text", text, "text/C");
    for (int e = 0; e < 25; ++e) {
      i = -7 * e;
      // Above 2147483647, so a reader taking the leaf as signed would show entry 0 as -1294967296.
      u = 3000000000u + unsigned(e);
      // Runs from -300 to -276, which does not fit in one byte and needs its sign kept.
      s = Short_t(-300 + e);
      // Runs from -5 to 19; the JSON line prints it through int(), as a Char_t would be written as
      // a character.
      c = Char_t(e - 5);
      o = e % 3 == 0;
      x = 0.25f * e;
      d = 1.0 / (e + 1);
      // Exceeds the signed 32-bit range from entry 3 on (3000000021).
      l = Long64_t(e) * 1000000007LL;
      // Entries 0, 6, 12, 18 and 24 have n = 0 and so expect an empty "var" list.
      n = e % 6;
      std::ostringstream j;
      j << "{\"entry\":" << e << ",\"i\":" << i << ",\"u\":" << u << ",\"s\":" << s << ",\"c\":" << int(c)
        << ",\"o\":" << (o ? "true" : "false") << ",\"x\":" << Num(x) << ",\"d\":" << Num(d) << ",\"l\":" << l
        << ",\"n\":" << n << ",\"fixed\":[";
      for (int k = 0; k < 3; ++k) {
        fixed[k] = float(k) + 0.5f * e;
        j << (k ? "," : "") << Num(fixed[k]);
      }
      j << "],\"var\":[";
      for (int k = 0; k < n; ++k) {
        // Entry 3, for instance, stores 3, 3.125 and 3.25. Places from n on keep values of earlier
        // entries, which are not part of the entry.
        var[k] = e + 0.125 * k;
        j << (k ? "," : "") << Num(var[k]);
      }
      std::snprintf(text, sizeof(text), "text-%d", e);
      j << "],\"text\":\"" << text << "\"}";
      expected.push_back(j.str());
      t->Fill();
    }
    t->Write();
    f.Close();
  }
  EXPECT_EQ(JsrootDisagrees(path, "flat", { "i", "u", "s", "c", "o", "x", "d", "l", "n", "fixed", "var", "text" },
                            expected), "");
  std::remove(path.c_str());
}


namespace {

  /// The record of entry e as jsroot shows it: members by name, a
  /// TObjArray as its "arr", std::map as pairs, a null pointer as null.
  std::string
  RecordJson(const int e)
  {
    // Builds the record anew instead of taking the one being filled, so the arguments of Make must
    // stay the same as in the test's loop. The filled record is reused from entry to entry;
    // anything left in it from an earlier one would show up as a difference.
    treetest::Record r;
    r.Make(e, e % 2 == 0);
    std::ostringstream j;
    j << "{\"entry\":" << e << ",\"rec\":{\"fRun\":" << r.fRun << ",\"fEnergy\":" << Num(r.fEnergy)
      << ",\"fName\":\"" << r.fName.Data() << "\",\"fTag\":\"" << r.fTag << "\",\"fXYZ\":[";
    for (int k = 0; k < 3; ++k)
      j << (k ? "," : "") << Num(r.fXYZ[k]);
    j << "],\"fN\":" << r.fN << ",\"fSamples\":[";
    for (int k = 0; k < r.fN; ++k)
      j << (k ? "," : "") << Num(r.fSamples[k]);
    j << "],\"fCounts\":[";
    for (std::size_t k = 0; k < r.fCounts.size(); ++k)
      j << (k ? "," : "") << r.fCounts[k];
    j << "],\"fGains\":[";
    bool first = true;
    for (const auto& g : r.fGains) {
      j << (first ? "" : ",") << "{\"first\":" << g.first << ",\"second\":" << Num(g.second) << "}";
      first = false;
    }
    j << "],\"fPart\":";
    if (r.fPart) {
      j << "{\"fSec\":" << r.fPart->fSec << ",\"fId\":\"" << r.fPart->fId.Data() << "\",\"fTrace\":[";
      for (std::size_t k = 0; k < r.fPart->fTrace.size(); ++k)
        j << (k ? "," : "") << Num(r.fPart->fTrace[k]);
      j << "]}";
    } else {
      j << "null";
    }
    j << ",\"fHits\":{\"arr\":[";
    // GetEntriesFast gives the last used slot plus one and does not leave out gaps, while the loop
    // dereferences every slot: the array must have no empty ones.
    for (Int_t k = 0; k < r.fHits->GetEntriesFast(); ++k) {
      const treetest::Hit* const h = static_cast<const treetest::Hit*>(r.fHits->At(k));
      j << (k ? "," : "") << "{\"fChannel\":" << h->fChannel << ",\"fCharge\":" << Num(h->fCharge) << "}";
    }
    j << "]},\"fClones\":{\"arr\":[";
    for (Int_t k = 0; k < r.fClones->GetEntriesFast(); ++k) {
      const treetest::Hit* const h = static_cast<const treetest::Hit*>(r.fClones->At(k));
      j << (k ? "," : "") << "{\"fChannel\":" << h->fChannel << ",\"fCharge\":" << Num(h->fCharge) << "}";
    }
    // the map's pairs in the order its hash table streams them
    j << "]},\"fMap\":{\"arr\":[";
    // Iterating over a TMap yields its keys, so each value is looked up by its key.
    TIter next(r.fMap);
    first = true;
    while (const TObject* const key = next()) {
      const treetest::Hit* const h = static_cast<const treetest::Hit*>(r.fMap->GetValue(key));
      j << (first ? "" : ",") << "{\"first\":{\"fString\":\"" << key->GetName() << "\"},\"second\":{\"fChannel\":"
        << h->fChannel << ",\"fCharge\":" << Num(h->fCharge) << "}}";
      first = false;
    }
    // Closes, in turn, the pair list, fMap, rec and the whole line.
    j << "]}}}";
    return j.str();
  }

}


TEST(JsrootTree, RecordTreesSplitAndUnsplit)
{
  SKIP_WITHOUT_JSROOT();
  // 99 spreads the members over sub-branches, 0 streams the whole record into one branch; both
  // must give the same JSON lines.
  for (const Int_t split : { 99, 0 }) {
    SCOPED_TRACE("split " + std::to_string(split));
    const std::string path = TempName("records" + std::to_string(split) + ".root");
    std::vector<std::string> expected;
    {
      KeepDirectory keep;
      TFile f(path.c_str(), "recreate");
      ASSERT_TRUE(f.IsOpen());
      treetest::Record* r = nullptr;
      TTree* const t = new TTree("records", "record tree", 99);
      // r is still null here: Branch creates the record and stores it in r, which the loop then
      // fills and the test deletes once the file is closed.
      t->Branch("rec", "treetest::Record", &r, 32000, split);
      for (int e = 0; e < 6; ++e) {
        r->Make(e, e % 2 == 0);
        t->Fill();
        expected.push_back(RecordJson(e));
      }
      t->Write();
      f.Close();
      delete r;
    }
    EXPECT_EQ(JsrootDisagrees(path, "records", { "rec" }, expected), "");
    std::remove(path.c_str());
  }
}


TEST(JsrootTree, TreeAppendedInUpdateMode)
{
  SKIP_WITHOUT_JSROOT();
  const std::string path = TempName("appended.root");
  Int_t v = 0;
  Double_t arr[4];
  Int_t n = 0;
  // The branch variable v is itself the loop counter, so each entry holds its own number. n is at
  // most 3 and fits arr: entry 3 stores 3, 3.25 and 3.5, entry 4 stores none.
  auto fill = [&](TTree& t, const int from, const int to) {
    for (v = from; v < to; ++v) {
      n = v % 4;
      for (int k = 0; k < n; ++k)
        arr[k] = v + 0.25 * k;
      t.Fill();
    }
  };
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate");
    TTree* const t = new TTree("t", "appended");
    t->Branch("v", &v, "v/I");
    t->Branch("n", &n, "n/I");
    t->Branch("arr", arr, "arr[n]/D");
    fill(*t, 0, 3);
    t->Write();
    f.Close();
  }
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "update");
    TTree* const t = dynamic_cast<TTree*>(f.Get("t"));
    ASSERT_TRUE(t);
    // The tree read back knows nothing of the variables used in the first session; they must be
    // bound again before Fill takes values from them.
    t->SetBranchAddress("v", &v);
    t->SetBranchAddress("n", &n);
    t->SetBranchArrayAddress("arr", arr, 4);
    fill(*t, 3, 5);
    t->Write();
    f.Close();
  }
  std::vector<std::string> expected;
  // Worked out apart from the fill lambda, with the same formulas: a change to one needs the same
  // change in the other. Entries 0 to 2 come from the first session, 3 and 4 from the update.
  for (int e = 0; e < 5; ++e) {
    std::ostringstream j;
    j << "{\"entry\":" << e << ",\"v\":" << e << ",\"n\":" << e % 4 << ",\"arr\":[";
    for (int k = 0; k < e % 4; ++k)
      j << (k ? "," : "") << Num(e + 0.25 * k);
    j << "]}";
    expected.push_back(j.str());
  }
  EXPECT_EQ(JsrootDisagrees(path, "t", { "v", "n", "arr" }, expected), "");
  std::remove(path.c_str());
}


// A tree ROOT saved with its last baskets inside the tree record, appended
// to here: the new cycle, all baskets records of their own, reads in
// jsroot as we read it.
TEST(JsrootTree, FormsTreeAppendedInUpdateMode)
{
  SKIP_WITHOUT_JSROOT();
  const std::string source = testdata::SharedFile("rootfiles/forms/uproot-issue60.root");
  if (!testdata::Exists(source))
    GTEST_SKIP() << "shared data not found: " << source;
  const std::string path = TempName("forms-appended.root");
  {
    // Works on a copy, since update mode writes into the file it opens. The scope closes the copy
    // before TFile opens it.
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
  }
  std::vector<std::string> expected;
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "update");
    TTree* const t = dynamic_cast<TTree*>(f.Get("nllscan"));
    ASSERT_TRUE(t);
    Int_t status = 0;
    Double_t mH = 0;
    t->SetBranchAddress("status", &status);
    t->SetBranchAddress("mH", &mH);
    // For the entries already there, the expected lines are what our own reader returns, so this
    // part compares the two readers. It must run before the fills below add entries.
    for (Long64_t e = 0; e < t->GetEntries(); ++e) {
      t->GetEntry(e);
      expected.push_back("{\"entry\":" + std::to_string(e) + ",\"status\":" + std::to_string(status) +
                         ",\"mH\":" + Num(mH) + "}");
    }
    // every branch needs memory to fill from
    std::vector<Double_t> others(std::size_t(t->GetListOfBranches()->GetEntriesFast()));
    // Each remaining branch gets one Double_t of its own, which is enough only for a single value
    // of up to 8 bytes. The vector must neither grow nor go away before the last Fill, as the
    // branches keep pointers into it.
    for (Int_t i = 0; i < t->GetListOfBranches()->GetEntriesFast(); ++i) {
      TBranch* const b = static_cast<TBranch*>(t->GetListOfBranches()->At(i));
      if (std::string(b->GetName()) != "status" && std::string(b->GetName()) != "mH")
        b->SetAddress(&others[std::size_t(i)]);
    }
    for (int k = 0; k < 4; ++k) {
      status = 10 + k;
      mH = 130.25 + k;
      t->Fill();
      // The line is put together before push_back adds it, so size() is still the number of
      // earlier entries, which is the index of this one.
      expected.push_back("{\"entry\":" + std::to_string(expected.size()) + ",\"status\":" + std::to_string(status) +
                         ",\"mH\":" + Num(mH) + "}");
    }
    t->Write();
    f.Close();
  }
  // Only the two branches with known values are compared; the others were filled with placeholder
  // zeros.
  EXPECT_EQ(JsrootDisagrees(path, "nllscan", { "status", "mH" }, expected), "");
  std::remove(path.c_str());
}
