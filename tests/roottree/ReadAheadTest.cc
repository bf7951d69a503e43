// Trees of a file open for reading take their baskets from a read-ahead
// of the baskets the branches read: every way of walking the entries gives
// the values stored, with baskets of every size (many entries, one entry,
// larger than what is read ahead), branches bound along the way, and files
// open for update, which are read basket by basket.

#include <roottree/TreeTestScopes.h>

#include <BasketReadCache.h>
#include <RootIOException.h>
#include <TFile.h>
#include <TTree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

  using treetest::KeepDirectory;

  const int kEntries = 1500;
  // Every 50th entry of the large branch fills a basket larger than the
  // read-ahead: those baskets are read by the branch itself.
  const int kLarge = int(rootio::BasketReadCache::kCapacity / sizeof(Double_t)) + 100;
  int Large(const int e) { return e % 50 ? 1 : kLarge; }
  const int kMedium = 1500;

  struct Row {
    Double_t fX = 0;
    Int_t fN = 0;
    Int_t fM = 0;
    std::vector<Float_t> fVar = std::vector<Float_t>(16);
    std::vector<Double_t> fMedium = std::vector<Double_t>(kMedium);
    std::vector<Double_t> fLarge = std::vector<Double_t>(std::size_t(kLarge));
  };

  double X(const int e) { return 0.5 * e - 7; }
  float Var(const int e, const int k) { return float(e * 16 + k); }
  double Medium(const int e, const int k) { return e + 1e-3 * k; }
  double Large(const int e, const int k) { return -e - 1e-6 * k; }

  void
  MakeRow(Row& r, const int e)
  {
    r.fX = X(e);
    r.fN = e % 17;
    for (int k = 0; k < r.fN; ++k)
      r.fVar[std::size_t(k)] = Var(e, k);
    for (int k = 0; k < kMedium; ++k)
      r.fMedium[std::size_t(k)] = Medium(e, k);
    r.fM = Large(e);
    for (int k = 0; k < r.fM; k += 1000)
      r.fLarge[std::size_t(k)] = Large(e, k);
  }

  std::string
  TempName(const std::string& stem)
  {
    return testing::TempDir() + "/roottree-readahead-" + std::to_string(::getpid()) + "-" + stem + ".root";
  }

  /// The tree "rows": a small branch of many entries per basket, counted
  /// arrays, a branch of one or two entries per basket and one with some
  /// baskets too large to read ahead (no compression: sizes as written).
  void
  WriteRows(const std::string& path)
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "recreate", "", 0);
    TTree* const t = new TTree("rows", "read ahead");
    Row r;
    t->Branch("x", &r.fX, "x/D");
    t->Branch("n", &r.fN, "n/I");
    t->Branch("var", r.fVar.data(), "var[n]/F");
    t->Branch("medium", r.fMedium.data(), ("medium[" + std::to_string(kMedium) + "]/D").c_str(), 16000);
    t->Branch("m", &r.fM, "m/I");
    t->Branch("large", r.fLarge.data(), "large[m]/D", 32000);
    for (int e = 0; e < kEntries; ++e) {
      MakeRow(r, e);
      t->Fill();
    }
    t->Write();
  }

  /// Whether `got` holds the values of entry e (its counted array only
  /// when bound).
  testing::AssertionResult
  RowIs(const Row& got, const int e, const bool varBound)
  {
    const auto fails = [e](const char* const what) {
      return testing::AssertionFailure() << "entry " << e << ": " << what;
    };
    if (got.fX != X(e) || got.fN != e % 17 || got.fM != Large(e))
      return fails("a number");
    for (int k = 0; varBound && k < got.fN; ++k)
      if (got.fVar[std::size_t(k)] != Var(e, k))
        return fails("var");
    for (int k = 0; k < kMedium; k += 97)
      if (got.fMedium[std::size_t(k)] != Medium(e, k))
        return fails("medium");
    for (int k = 0; k < got.fM; k += 1000)
      if (got.fLarge[std::size_t(k)] != Large(e, k))
        return fails("large");
    return testing::AssertionSuccess();
  }

  /// Binds every branch of "rows" but the counted array.
  void
  BindRows(TTree& t, Row& got)
  {
    t.SetBranchAddress("x", &got.fX);
    t.SetBranchAddress("n", &got.fN);
    t.SetBranchAddress("medium", got.fMedium.data());
    t.SetBranchAddress("m", &got.fM);
    t.SetBranchArrayAddress("large", got.fLarge.data(), kLarge);
  }

  /// Reads the entries in `order` from the file opened in `mode`; the
  /// counted array bound only from entry `bindVarAt` (in `order`) on.
  void
  ExpectRows(const std::string& path, const char* const mode, const std::vector<int>& order,
             const std::size_t bindVarAt = 0)
  {
    KeepDirectory keep;
    TFile f(path.c_str(), mode);
    ASSERT_TRUE(f.IsOpen());
    TTree* const t = dynamic_cast<TTree*>(f.Get("rows"));
    ASSERT_TRUE(t);
    Row got;
    BindRows(*t, got);
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (i == bindVarAt)
        t->SetBranchArrayAddress("var", got.fVar.data(), 16);
      const int e = order[i];
      got.fVar.assign(16, -1.f);
      ASSERT_GT(t->GetEntry(e), 0) << "entry " << e;
      ASSERT_TRUE(RowIs(got, e, i >= bindVarAt));
    }
  }

  /// The entries of `order` that the tree refuses, and the first message;
  /// every other entry must hold its stored values.
  struct Refusals {
    std::vector<int> fEntries;
    std::string fMessage;
  };

  Refusals
  ReadEvery(TTree& t, Row& got, const std::vector<int>& order)
  {
    Refusals r;
    for (const int e : order) {
      // values of the entry read before must not pass for this one's (in
      // place: the branches hold the addresses)
      got.fX = got.fN = got.fM = -1;
      std::fill(got.fVar.begin(), got.fVar.end(), -1.f);
      std::fill(got.fMedium.begin(), got.fMedium.end(), -1.);
      std::fill(got.fLarge.begin(), got.fLarge.end(), -1.);
      try {
        t.GetEntry(e);
      } catch (const rootio::RootIOException& x) {
        if (r.fEntries.empty())
          r.fMessage = x.what();
        r.fEntries.push_back(e);
        continue;
      }
      EXPECT_TRUE(RowIs(got, e, true));
    }
    return r;
  }

}


TEST(ReadAhead, EveryWayThroughTheEntriesGivesTheValuesStored)
{
  const std::string path = TempName("rows");
  WriteRows(path);
  std::vector<int> forward(kEntries);
  for (int e = 0; e < kEntries; ++e)
    forward[std::size_t(e)] = e;
  std::vector<int> backward(forward.rbegin(), forward.rend());
  // jumps both ways, each followed by a few entries in order
  std::vector<int> jumps;
  for (unsigned seed = 7, i = 0; i < 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int from = int((seed >> 8) % unsigned(kEntries - 4));
    for (int k = 0; k < 4; ++k)
      jumps.push_back(from + k);
  }
  const struct {
    const char* fName;
    const char* fMode;
    const std::vector<int>& fOrder;
    std::size_t fBindVarAt;
  } cases[] = {
    { "forward", "read", forward, 0 },
    { "backward", "read", backward, 0 },
    { "jumps", "read", jumps, 0 },
    { "a branch bound along the way", "read", forward, 700 },
    { "open for update", "update", forward, 0 },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fName);
    ExpectRows(path, c.fMode, c.fOrder, c.fBindVarAt);
  }
  std::remove(path.c_str());
}


TEST(ReadAhead, ADamagedBasketInsideARangeIsRefusedByItsBranch)
{
  // A basket record in the middle of the file no longer names its class:
  // its branch refuses it by name, each time it is asked for, as when the
  // file is read basket by basket; every other entry reads.
  const std::string path = TempName("damaged");
  WriteRows(path);
  std::vector<char> bytes;
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    ASSERT_TRUE(in);
    for (int c; (c = std::fgetc(in.get())) != EOF;)
      bytes.push_back(char(c));
  }
  const std::string tag = "TBasket";
  std::vector<std::size_t> at;
  for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), tag.begin(), tag.end())) != bytes.end(); ++it)
    at.push_back(std::size_t(it - bytes.begin()));
  ASSERT_GT(at.size(), 100u);
  bytes[at[at.size() / 2] + 6] = 'r';
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out.get()), bytes.size());
  }
  std::vector<int> forward(kEntries);
  for (int e = 0; e < kEntries; ++e)
    forward[std::size_t(e)] = e;
  const std::vector<int> backward(forward.rbegin(), forward.rend());
  Refusals ahead;
  Refusals back;
  {
    KeepDirectory keep;
    TFile f(path.c_str());
    TTree* const t = dynamic_cast<TTree*>(f.Get("rows"));
    ASSERT_TRUE(t);
    Row got;
    BindRows(*t, got);
    t->SetBranchArrayAddress("var", got.fVar.data(), 16);
    ahead = ReadEvery(*t, got, forward);
    back = ReadEvery(*t, got, backward);
  }
  // The entries of the damaged basket only, well inside the file: those
  // after it read as stored.
  ASSERT_FALSE(ahead.fEntries.empty());
  EXPECT_GT(ahead.fEntries.front(), 100);
  EXPECT_LT(ahead.fEntries.back(), kEntries - 100);
  EXPECT_EQ(ahead.fEntries.back() - ahead.fEntries.front() + 1, int(ahead.fEntries.size()));
  EXPECT_NE(ahead.fMessage.find("tree rows, branch "), std::string::npos) << ahead.fMessage;
  EXPECT_NE(ahead.fMessage.find(", basket "), std::string::npos) << ahead.fMessage;
  EXPECT_NE(ahead.fMessage.find("where a basket was expected"), std::string::npos) << ahead.fMessage;
  // Read again, and backwards: refused again, nothing held from before.
  EXPECT_EQ(back.fEntries, std::vector<int>(ahead.fEntries.rbegin(), ahead.fEntries.rend()));
  EXPECT_EQ(back.fMessage, ahead.fMessage);
  // Read basket by basket (a file open for update): the same refusals.
  {
    KeepDirectory keep;
    TFile f(path.c_str(), "update");
    TTree* const t = dynamic_cast<TTree*>(f.Get("rows"));
    ASSERT_TRUE(t);
    Row got;
    BindRows(*t, got);
    t->SetBranchArrayAddress("var", got.fVar.data(), 16);
    const Refusals byBasket = ReadEvery(*t, got, forward);
    EXPECT_EQ(byBasket.fEntries, ahead.fEntries);
    EXPECT_EQ(byBasket.fMessage, ahead.fMessage);
  }
  std::remove(path.c_str());
}
