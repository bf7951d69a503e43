// The real CONEX file of the shared data, read as its MANIFEST describes
// it: a run of 100 neon-20 showers, output version 2.51, written by ROOT
// 5.34 with two cycles of each tree.

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "common/SharedData.h"

#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/VGaisserHillasParameter.h>
#include <evt/ShowerSimData.h>
#include <fwk/RandomEngineRegistry.h>
#include <utl/NucleusProperties.h>
#include <utl/TabulatedFunction.h>

#include <TBasket.h>
#include <TBranch.h>
#include <TFile.h>
#include <TKey.h>
#include <TLeaf.h>
#include <TObjArray.h>
#include <TList.h>
#include <TTree.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace io;

namespace {

  const char* const kFile = "conex/conex_eposlhc_000000100_2000.root";
  // Dividing a stored angle by this gives degrees, and dividing a stored depth by the next
  // constant gives g/cm^2.
  const double kDegree = 0.017453292519943295;
  const double kGramPerSquareCm = 6.241509744511525e37;

  // What one shower of the file reads as, in the file's own units.
  struct Shower {
    double fLogE;
    double fZenith;     // deg
    double fAzimuth;    // deg
    double fXmax;       // g/cm^2
    double fXfirst;     // g/cm^2
    unsigned int fNX;
    int fNumber;
    int fPrimary;
    std::string fRunId;
  };

  // Undoes the unit conversion of the reader, so that results compare directly with the numbers in
  // the file. An Xmax of -1 marks a shower without fit parameters.
  Shower
  Summary(const evt::ShowerSimData& s)
  {
    return Shower{ std::log10(s.GetEnergy()), s.GetZenith() / kDegree, s.GetAzimuth() / kDegree,
                   s.HasGHParameters() ? s.GetGHParameters().GetXMax() / kGramPerSquareCm : -1,
                   s.GetXFirst() / kGramPerSquareCm, s.GetLongitudinalProfile().GetNPoints(),
                   s.GetShowerNumber(), s.GetPrimaryParticle(), s.GetShowerRunId() };
  }

  // Reads from the file's current position until a read does not succeed. Any status other than
  // end of file fails the test but still ends the loop, so the caller should check the number of
  // showers returned.
  std::vector<Shower>
  ReadAll(EventFile& file)
  {
    testdata::LogCapture quiet;
    std::vector<Shower> showers;
    for (;;) {
      // A new event for each read, so nothing of the previous shower can carry over.
      evt::Event event;
      const Status status = file.Read(event);
      if (status != eSuccess) {
        EXPECT_EQ(eEOF, status);
        break;
      }
      showers.push_back(Summary(event.GetSimShower()));
    }
    return showers;
  }

  class CONEXRealFileTest : public ::testing::Test {
  protected:
    void
    SetUp()
      override
    {
      SKIP_WITHOUT_SHARED(kFile);
      fPath = testdata::SharedFile(kFile);
    }

    std::string fPath;
  };

}


TEST_F(CONEXRealFileTest, ReadInOrder)
{
  // Has to exist before the file is opened, because the version message is looked for right after
  // construction.
  testdata::LogCapture log;
  EventFile file(fPath, eRead, eCONEX);
  EXPECT_TRUE(log.Contains(" CONEX version 64 Output version 2.51"));
  ASSERT_EQ(100, file.GetNEvents());
  const std::vector<Shower> showers = ReadAll(file);
  ASSERT_EQ(100u, showers.size());

  struct First {
    double fLogE, fZenith, fXmax, fXfirst;
    unsigned int fNX;
  };
  const First first[] = {
    { 18.751907, 66.36006, 691.59674, 2.635891, 257 },
    { 19.939999, 57.587383, 803.5799, 3.7818909, 193 },
    { 20.357706, 45.130554, 827.7878, 43.826817, 147 },
  };
  for (int i = 0; i < 3; ++i) {
    const Shower& s = showers[i];
    // The tolerances differ by field and stay a little wider than the last digit given, here 1e-5
    // for a value written to 1e-6.
    EXPECT_NEAR(first[i].fLogE, s.fLogE, 1e-5) << "shower " << i;
    EXPECT_NEAR(first[i].fZenith, s.fZenith, 1e-4) << "shower " << i;
    EXPECT_NEAR(first[i].fXmax, s.fXmax, 1e-3) << "shower " << i;
    EXPECT_NEAR(first[i].fXfirst, s.fXfirst, 1e-5) << "shower " << i;
    EXPECT_EQ(first[i].fNX, s.fNX) << "shower " << i;
  }

  // The sums cover the showers not listed above: 16805 bins over 100 showers is about 168 per
  // shower, and one misread shower would move a total.
  double logE = 0, zenith = 0, xmax = 0;
  unsigned int nX = 0;
  // The code is 1000000000 + 1000 Z + A, so Z = 10 and A = 20 give 1000010020.
  const int neon20 = utl::NucleusProperties::TypeCode(10, 20);
  for (std::size_t i = 0; i < showers.size(); ++i) {
    const Shower& s = showers[i];
    logE += s.fLogE;
    zenith += s.fZenith;
    xmax += s.fXmax;
    nX += s.fNX;
    EXPECT_EQ(0, s.fAzimuth) << "shower " << i;
    // The shower number is the position in the file, counted from 0. The random test below relies
    // on this to find a shower by its number.
    EXPECT_EQ(int(i), s.fNumber);
    EXPECT_EQ(neon20, s.fPrimary) << "shower " << i;
    EXPECT_EQ("cx_64_4_100", s.fRunId);
  }
  EXPECT_NEAR(1883.2676, logE, 1e-3);
  EXPECT_NEAR(4207.1230, zenith, 1e-3);
  EXPECT_NEAR(73013.16, xmax, 0.05);
  EXPECT_EQ(16805u, nX);
  EXPECT_EQ(1000010020, neon20);
}


TEST_F(CONEXRealFileTest, RandomDrawsAreShowersOfTheFile)
{
  testdata::LogCapture quiet;
  std::vector<Shower> showers;
  {
    EventFile ordered(fPath, eRead, eCONEX);
    showers = ReadAll(ordered);
  }
  ASSERT_EQ(100u, showers.size());

  fwk::RandomEngineRegistry& registry = fwk::RandomEngineRegistry::GetInstance();
  // A fixed seed makes the draws repeatable. The registry is one object for the whole test
  // program, hence the reset at the end.
  registry.SetSeed(fwk::RandomEngineRegistry::eDetector, 314159);
  EventFile random(fPath, eRead, eCONEXRandom);
  std::set<int> drawn;
  for (int k = 0; k < 200; ++k) {
    evt::Event event;
    ASSERT_EQ(eSuccess, random.Read(event));
    const Shower s = Summary(event.GetSimShower());
    // Must hold before the number is used as an index on the next line; ASSERT leaves the test if
    // it does not.
    ASSERT_TRUE(s.fNumber >= 0 && s.fNumber < 100) << s.fNumber;
    const Shower& same = showers[s.fNumber];
    // Exact equality is right here, since both values come from the same stored number through the
    // same conversion.
    EXPECT_EQ(same.fLogE, s.fLogE) << "draw " << k;
    EXPECT_EQ(same.fZenith, s.fZenith) << "draw " << k;
    EXPECT_EQ(same.fXmax, s.fXmax) << "draw " << k;
    EXPECT_EQ(same.fXfirst, s.fXfirst) << "draw " << k;
    EXPECT_EQ(same.fNX, s.fNX) << "draw " << k;
    EXPECT_EQ(same.fPrimary, s.fPrimary);
    // Uniform draws with replacement would give about 100 (1 - 0.99^200) = 87 different showers,
    // so the limit of 50 below leaves a wide margin.
    drawn.insert(s.fNumber);
  }
  // 200 draws from 100 showers: the draw goes all over the file
  EXPECT_GT(drawn.size(), 50u);
  registry.Reset();
}


// ROOT's own rule: a name without a cycle is its highest cycle. The earlier
// ones are saves made while the run went on.
TEST_F(CONEXRealFileTest, TheLatestCyclesAreRead)
{
  std::unique_ptr<TFile> root(TFile::Open(fPath.c_str()));
  ASSERT_TRUE(root && root->IsOpen());
  std::set<std::string> keys;
  TList* const list = root->GetListOfKeys();
  for (Int_t i = 0; i < list->GetSize(); ++i) {
    const TKey* const key = static_cast<const TKey*>(list->At(i));
    // Builds "name;cycle", the form in which ROOT addresses one saved version of an object.
    keys.insert(std::string(key->GetName()) + ";" + std::to_string(key->GetCycle()));
  }
  EXPECT_EQ((std::set<std::string>{ "Header;1", "Header;2", "Shower;10", "Shower;11" }), keys);
  TTree* latest = nullptr;
  // Leaves the pointer null if the key is absent or holds another type. The tree belongs to root,
  // which must stay open while it is used.
  root->GetObject("Shower;11", latest);
  ASSERT_TRUE(latest);

  testdata::LogCapture quiet;
  EventFile file(fPath, eRead, eCONEX);
  EXPECT_EQ(latest->GetEntries(), file.GetNEvents());
}


// The earlier cycles keep the last basket of every branch inside the tree
// record (ROOT 5.34's saves while the run went on): they read, and hold
// the first entries of the latest cycle, value for value.
TEST_F(CONEXRealFileTest, EarlierCyclesReadToo)
{
  std::unique_ptr<TFile> root(TFile::Open(fPath.c_str()));
  ASSERT_TRUE(root && root->IsOpen());
  const char* const cycles[][2] = { { "Header;1", "Header;2" }, { "Shower;10", "Shower;11" } };
  for (const auto& pair : cycles) {
    SCOPED_TRACE(pair[0]);
    // The trees are deleted at the end of each pass, before root closes the file they are attached
    // to.
    std::unique_ptr<TObject> a(root->Get(pair[0]));
    std::unique_ptr<TObject> b(root->Get(pair[1]));
    TTree* const earlier = dynamic_cast<TTree*>(a.get());
    TTree* const latest = dynamic_cast<TTree*>(b.get());
    ASSERT_TRUE(earlier && latest);
    ASSERT_GT(earlier->GetEntries(), 0);
    ASSERT_LE(earlier->GetEntries(), latest->GetEntries());
    TObjArray& branches = *earlier->GetListOfBranches();
    int resident = 0;
    for (Int_t i = 0; i < branches.GetEntriesFast(); ++i) {
      const TBranch* const branch = static_cast<TBranch*>(branches.At(i));
      // GetResidentBasket returns only what is already in memory and reads nothing from disk. The
      // count must therefore come before the first GetEntry, which would load baskets itself.
      resident += branch->GetResidentBasket(branch->GetWriteBasket()) ? 1 : 0;
    }
    EXPECT_EQ(branches.GetEntriesFast(), resident);
    TObjArray& leaves = *earlier->GetListOfLeaves();
    for (Long64_t e = 0; e < earlier->GetEntries(); ++e) {
      // The 1 reads disabled branches as well. GetEntry returns the number of bytes read, 0 for an
      // absent entry and -1 on an error, so only a positive result is good.
      ASSERT_GT(earlier->GetEntry(e, 1), 0);
      ASSERT_GT(latest->GetEntry(e, 1), 0);
      for (Int_t l = 0; l < leaves.GetEntriesFast(); ++l) {
        const TLeaf* const old = static_cast<TLeaf*>(leaves.At(l));
        // Leaves are paired by name, so the two trees need not list them in the same order.
        const TLeaf* const now = latest->GetLeaf(old->GetName());
        ASSERT_TRUE(now) << old->GetName();
        // The length of a counted array changes from entry to entry; it is compared first so that
        // the loop below stays within both.
        ASSERT_EQ(now->GetNdata(), old->GetNdata()) << old->GetName() << " entry " << e;
        for (Int_t k = 0; k < old->GetNdata(); ++k)
          ASSERT_EQ(now->GetValue(k), old->GetValue(k)) << old->GetName() << " entry " << e;
      }
    }
  }
}
