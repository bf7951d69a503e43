/*
 * Checks the ordered and the random CONEX reader against small ROOT files that the tests write
 * themselves. A test describes a file by a Layout, header entries and shower entries, has Make
 * write it to the fixture's scratch folder, then opens it and reads events one by one. The output
 * version in the layout decides what is expected: where depths, cut-offs, azimuth and electron
 * profile come from. Further tests cover positioning, reopening, refused files and damaged bytes.
 * Messages are checked through a LogCapture that must exist before the call that logs.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "conex/CONEXFileWriter.h"

#include <io/CONEXFile.h>
#include <io/CONEXIOException.h>
#include <io/CONEXRandomFile.h>
#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/ShowerSimData.h>
#include <fwk/RandomEngineRegistry.h>
#include <utl/TabulatedFunction.h>

#include <TDirectory.h>

#include <CLHEP/Random/RandFlat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace io;
using evt::ShowerSimData;
using testconex::CONEXFileWriter;
using testconex::HeaderEntry;
using testconex::Layout;
using testconex::ScratchDir;
using testconex::ShowerEntry;

namespace {

  // Factors between the numbers put in the files and the units of the event, where the
  // electronvolt and the radian count as 1: a cut-off stored as 2 comes back as 2e9.
  const double kGeV = 1e9;
  const double kDegree = 0.017453292519943295;
  const double kDepth = 6.241509744511525e37;   // g/cm^2

  // The text of the CONEX exception f raises, empty when it raises none.
  std::string
  Raised(const std::function<void()>& f)
  {
    // Only CONEXIOException is caught, so another type leaves the helper and fails the test.
    // Callers compare the whole text, and an empty result stands for success.
    try {
      f();
    } catch (const CONEXIOException& e) {
      EXPECT_EQ("CONEX IO exception", e.GetExceptionName());
      return e.what();
    }
    return "";
  }


  // The flag goes false for version 0, the output that the tests write without a stated output
  // version.
  Layout
  Version(const float v, const bool hasOutputVersion = true)
  {
    Layout l;
    l.fOutputVersion = v;
    l.fHasOutputVersion = hasOutputVersion;
    return l;
  }


  ShowerEntry
  WithBins(const int n, const float first = 0)
  {
    // A default entry already carries profiles, so they are emptied before the n bins go in;
    // otherwise the new bins would follow the old ones.
    ShowerEntry s;
    s.fX.clear();
    s.fN.clear();
    s.fdEdX.clear();
    s.fMu.clear();
    s.fGamma.clear();
    s.fElectrons.clear();
    s.fdMu.clear();
    for (int i = 0; i < n; ++i) {
      // Depths step by 10 from first: WithBins(3, 7) gives 7, 17, 27. The other profiles start at
      // values of their own, such as 100, 10, 1000 and 500, so that a mixed-up branch shows in the
      // numbers.
      s.fX.push_back(first + 10 * i);
      s.fN.push_back(100 + i);
      s.fdEdX.push_back(1);
      s.fMu.push_back(10 + i);
      s.fGamma.push_back(1000 + i);
      s.fElectrons.push_back(500 + i);
      s.fdMu.push_back(i);
    }
    return s;
  }


  std::vector<double>
  Depths(const utl::TabulatedFunction& f)
  {
    // Dividing by the unit brings the depths back to the g/cm^2 in which the entries are written.
    std::vector<double> d;
    for (auto it = f.XBegin(); it != f.XEnd(); ++it)
      d.push_back(*it / kDepth);
    return d;
  }


  void
  ExpectDepths(const std::vector<double>& expected, const utl::TabulatedFunction& f)
  {
    const std::vector<double> d = Depths(f);
    // Sizes are settled first because the loop indexes both vectors. A failure here leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(expected.size(), d.size());
    // The tolerance is relative with a floor: about 3e-8 at 30.5, and still 1e-9 at depth 0, where
    // a purely relative one would be zero.
    for (std::size_t i = 0; i < d.size(); ++i)
      EXPECT_NEAR(expected[i], d[i], 1e-9 * (std::fabs(expected[i]) + 1)) << "bin " << i;
  }


  std::vector<double>
  Ys(const utl::TabulatedFunction& f)
  {
    return std::vector<double>(f.YBegin(), f.YEnd());
  }


  class CONEXFileTest : public ::testing::Test {
  protected:
    // Files that exist side by side in one test need different names, as a second call with the
    // same name writes to the same path.
    std::string
    Make(const Layout& layout, const std::vector<HeaderEntry>& headers,
         const std::vector<ShowerEntry>& showers, const std::string& name = "conex.root")
    {
      const std::string path = fDir.File(name);
      CONEXFileWriter(layout).Write(path, headers, showers);
      return path;
    }

    // GoogleTest makes a new fixture for each test, so the default file name can serve in many
    // tests.
    ScratchDir fDir;
  };

}


TEST_F(CONEXFileTest, PerShowerBinningReadInOrder)
{
  // The bin counts go down and then up, 4, 2, 6, so bins left over from the shower before, or a
  // length fixed by the first one, would show.
  const std::string path = Make(Version(2.51f), { HeaderEntry() },
                                { WithBins(4), WithBins(2, 100), WithBins(6) });
  CONEXFile file(path, eRead);
  ASSERT_EQ(3, file.GetNEvents());
  for (int k = 0; k < 3; ++k) {
    evt::Event event;
    // A new capture per shower, so that the text found below was logged by this read and not by an
    // earlier one.
    testdata::LogCapture log;
    ASSERT_EQ(eSuccess, file.Read(event)) << k;
    const ShowerSimData& shower = event.GetSimShower();
    EXPECT_EQ(k, shower.GetShowerNumber());
    EXPECT_EQ("cx_4.37_6_1234", shower.GetShowerRunId());
    const unsigned int bins[] = { 4, 2, 6 };
    EXPECT_EQ(bins[k], shower.GetLongitudinalProfile().GetNPoints());
    // Only the middle shower starts at 100; the depths must therefore come from the shower itself
    // and not from the header.
    EXPECT_NEAR(k == 1 ? 100 : 0, Depths(shower.GetLongitudinalProfile())[0], 1e-9);
    EXPECT_EQ(1000, Ys(shower.GetLongitudinalProfile(ShowerSimData::ePhoton))[0]);
    // The factor is the float 0.002f, not 0.002: the file stores single precision, and the double
    // 0.002 would differ by more than the few last digits EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(0.002f * kGeV, shower.GetEnergyCutoff(ShowerSimData::eElectron));
    EXPECT_DOUBLE_EQ(2 * kGeV, shower.GetEnergyCutoff(ShowerSimData::eMuon));
    EXPECT_DOUBLE_EQ(30 * kDegree, shower.GetAzimuth());
    EXPECT_DOUBLE_EQ(1e19, shower.GetEnergy());
    EXPECT_FALSE(shower.HasGroundParticles());
    EXPECT_TRUE(log.Contains("\n\t ----------- CONEX ------------- \n\t version:    2.51"
                             "\n\t xmax/g*cm2: 750\n\t energy/eV:  1e+19\n\t zenith/deg: 60"
                             "\n\t ----------- CONEX ------------- "));
  }
  // past the last shower: the end, and no shower made for it
  evt::Event event;
  // Reaching the end is a return value, not an exception, and the event stays as empty as it was.
  EXPECT_EQ(eEOF, file.Read(event));
  EXPECT_FALSE(event.HasSimShower());
}


TEST_F(CONEXFileTest, OpenLogsBothVersions)
{
  const std::string path = Make(Version(2.51f), { HeaderEntry() }, { ShowerEntry() });
  // The capture stands before the reader because the versions are logged while the file is opened.
  testdata::LogCapture log;
  CONEXFile file(path, eRead);
  EXPECT_TRUE(log.Contains(" CONEX version 4.37 Output version 2.51"));
}


// Output 1.1, stored in single precision, has the split profiles but
// neither azimuth nor per-shower depths: the header's binning holds.
TEST_F(CONEXFileTest, FixedBinningOfVersion11)
{
  const std::string path = Make(Version(1.1f), { HeaderEntry() }, { ShowerEntry() });
  CONEXFile file(path, eRead);
  evt::Event event;
  ASSERT_EQ(eSuccess, file.Read(event));
  const ShowerSimData& shower = event.GetSimShower();
  ExpectDepths({ 0.5, 10.5, 20.5, 30.5 }, shower.GetLongitudinalProfile());
  EXPECT_EQ(0, shower.GetAzimuth());
  ASSERT_TRUE(shower.HasLongitudinalProfile(ShowerSimData::ePhoton));
  ASSERT_TRUE(shower.HasLongitudinalProfile(ShowerSimData::eMuonProduction));
  EXPECT_EQ((std::vector<double>{ 500, 501, 502, 503 }), Ys(shower.GetLongitudinalProfile(ShowerSimData::eElectron)));
  // The older cut-offs are 0.001 and 1 GeV, against 0.002 and 2 GeV at output 2.51, so the values
  // tell which set was read.
  EXPECT_DOUBLE_EQ(0.001f * kGeV, shower.GetEnergyCutoff(ShowerSimData::eElectron));
  EXPECT_DOUBLE_EQ(1 * kGeV, shower.GetEnergyCutoff(ShowerSimData::eMuon));
}


// The azimuth came with output 1.2; the stored float 1.2f counts as 1.2.
TEST_F(CONEXFileTest, AzimuthFromVersion12)
{
  struct Case {
    float fVersion;
    double fAzimuth;
  };
  // Floats near 1.2 lie about 1.2e-7 apart: 1.2f is 1.20000005 and has the azimuth, while its
  // lower neighbour 1.19999993 must still count as older.
  for (const Case c : { Case{ 1.1f, 0 }, Case{ std::nextafter(1.2f, 0.f), 0 }, Case{ 1.2f, 30 * kDegree } }) {
    // Each pass writes the same path again, which works because the reader of the pass before is
    // gone by then.
    const std::string path = Make(Version(c.fVersion), { HeaderEntry() }, { ShowerEntry() });
    CONEXFile file(path, eRead);
    evt::Event event;
    ASSERT_EQ(eSuccess, file.Read(event));
    EXPECT_DOUBLE_EQ(c.fAzimuth, event.GetSimShower().GetAzimuth()) << "version " << c.fVersion;
  }
}


TEST_F(CONEXFileTest, VersionZeroDerivesElectrons)
{
  const std::string path = Make(Version(0, false), { HeaderEntry() }, { ShowerEntry(), ShowerEntry() });
  CONEXFile file(path, eRead);
  evt::Event event;
  ASSERT_EQ(eSuccess, file.Read(event));
  const ShowerSimData& shower = event.GetSimShower();
  ExpectDepths({ 0.5, 10.5, 20.5, 30.5 }, shower.GetLongitudinalProfile());
  // The same default entry gives 500 to 503 at output 1.1, where the electrons are read as stored;
  // these values show that version 0 works them out from other content.
  EXPECT_EQ((std::vector<double>{ 9, 70, 30, 0 }), Ys(shower.GetLongitudinalProfile(ShowerSimData::eElectron)));
  EXPECT_FALSE(shower.HasLongitudinalProfile(ShowerSimData::ePhoton));
  EXPECT_FALSE(shower.HasLongitudinalProfile(ShowerSimData::eMuonProduction));
  EXPECT_EQ(0, shower.GetAzimuth());
  // A fresh event, since one that already has a shower would keep its profiles.
  evt::Event second;
  EXPECT_EQ(eSuccess, file.Read(second));
  EXPECT_EQ(1, second.GetSimShower().GetShowerNumber());
}


// From 2 on the shower's own depths count, while the cut-offs come from
// the general cuts until 2.5.
TEST_F(CONEXFileTest, Version2ReadsDepthsButOldCuts)
{
  // The start at 7 differs from the 0.5 of the header's binning, so the expected 7, 17, 27 can
  // come only from the shower.
  const std::string path = Make(Version(2), { HeaderEntry() }, { WithBins(3, 7) });
  CONEXFile file(path, eRead);
  evt::Event event;
  ASSERT_EQ(eSuccess, file.Read(event));
  const ShowerSimData& shower = event.GetSimShower();
  ExpectDepths({ 7, 17, 27 }, shower.GetLongitudinalProfile());
  EXPECT_DOUBLE_EQ(0.001f * kGeV, shower.GetEnergyCutoff(ShowerSimData::eElectron));
  EXPECT_DOUBLE_EQ(1 * kGeV, shower.GetEnergyCutoff(ShowerSimData::eMuon));
  EXPECT_DOUBLE_EQ(30 * kDegree, shower.GetAzimuth());
}


TEST_F(CONEXFileTest, MergedRunsMustShareTheirBinning)
{
  // Three second runs to merge with the default one: another bin width, the same width from
  // another start, and the same binning with two more bins. Only the last is acceptable.
  HeaderEntry wider;
  wider.fDelX = 20;
  HeaderEntry later;
  later.fX = { 1.5f, 11.5f, 21.5f, 31.5f };
  HeaderEntry longer;
  longer.fX = { 0.5f, 10.5f, 20.5f, 30.5f, 40.5f, 50.5f };

  // Output 1.1 is used because its showers rely on the header's binning; the three files are
  // needed together and so have names of their own.
  const std::string differentWidth = Make(Version(1.1f), { HeaderEntry(), wider }, { ShowerEntry() }, "w.root");
  const std::string differentStart = Make(Version(1.1f), { HeaderEntry(), later }, { ShowerEntry() }, "s.root");
  const std::string compatible = Make(Version(1.1f), { HeaderEntry(), longer }, { ShowerEntry(), WithBins(6, 0) }, "c.root");

  testdata::LogCapture log;
  const std::string widthText = "Cannot read from merged CONEXFile with different grammage binnings !!!!! Check your CONEX input.";
  // The refusal comes from the constructor, before a shower is read, and the same text must reach
  // the log.
  EXPECT_EQ(widthText, Raised([&] { CONEXFile f(differentWidth, eRead); }));
  EXPECT_TRUE(log.Contains(widthText));
  EXPECT_EQ("Cannot read from merged CONEXFile with incompatible shower content !!!!! "
            "Check your CONEX merging or don't use merged CONEX files !!!",
            Raised([&] { CONEXFile f(differentStart, eRead); }));

  // runs of different length on one binning: room for the longest
  CONEXFile file(compatible, eRead);
  // Each shower keeps its own length, 4 and 6 points, although the reader has room for the longest
  // run.
  evt::Event first, second;
  ASSERT_EQ(eSuccess, file.Read(first));
  ASSERT_EQ(eSuccess, file.Read(second));
  EXPECT_EQ(4u, first.GetSimShower().GetLongitudinalProfile().GetNPoints());
  EXPECT_EQ(6u, second.GetSimShower().GetLongitudinalProfile().GetNPoints());
  // The sixth depth is 0.5 + 5 * 10 = 50.5 from the header; the shower's own depths start at 0 and
  // would give 50.
  EXPECT_NEAR(50.5, Depths(second.GetSimShower().GetLongitudinalProfile())[5], 1e-9);
}


// A shower with more bins than the header's largest count came from a
// run the header does not describe: refused, never read past the arrays.
TEST_F(CONEXFileTest, FixedBinningShowerLongerThanTheHeaderIsRefused)
{
  // Both kinds of fixed binning are tried, version 0 without an output version and 1.1. Nine bins
  // stand against a header of four.
  for (const float v : { 0.f, 1.1f }) {
    const std::string path = Make(Version(v, v > 0), { HeaderEntry() }, { ShowerEntry(), WithBins(9) });
    CONEXFile file(path, eRead);
    evt::Event event;
    // Opening and the shower before must succeed: the length is checked when the shower is read,
    // not for the whole file in advance.
    EXPECT_EQ(eSuccess, file.Read(event));
    evt::Event next;
    testdata::LogCapture log;
    // Showers count from 0, so the second one is shower 1 in the message.
    const std::string text = Raised([&] { file.Read(next); });
    EXPECT_NE(std::string::npos, text.find("Cannot read shower 1 of CONEXFile")) << text;
    EXPECT_TRUE(log.Contains("Cannot read shower 1 of CONEXFile"));
  }
}


TEST_F(CONEXFileTest, EmptyShowerTreeEndsAtOnce)
{
  const std::string path = Make(Version(2.51f), { HeaderEntry() }, { });
  CONEXFile ordered(path, eRead);
  CONEXRandomFile random(path, eRead);
  EXPECT_EQ(0, ordered.GetNEvents());
  // The cast gives both pointers one type, without which the braced list has no element type. The
  // random reader must report the end as well instead of drawing from zero showers.
  for (CONEXFile* const file : { &ordered, static_cast<CONEXFile*>(&random) }) {
    evt::Event event;
    EXPECT_EQ(eEOF, file->Read(event));
    EXPECT_FALSE(event.HasSimShower());
  }
}


TEST_F(CONEXFileTest, PositionsAndEventIds)
{
  const std::string path = Make(Version(2.51f), { HeaderEntry() }, { WithBins(1), WithBins(2), WithBins(3) });
  CONEXFile file(path, eRead);
  // With three showers the positions 0 to 3 are valid: 3 is the place after the last one, where a
  // read reports the end, and 4 is refused.
  EXPECT_EQ(eFail, file.GotoPosition(4));
  EXPECT_EQ(eSuccess, file.GotoPosition(3));
  evt::Event event;
  EXPECT_EQ(eEOF, file.Read(event));
  // The event number is the shower's index from 0, so 2 finds the last shower, the one with three
  // bins. Finding also leads back from the end.
  EXPECT_EQ(eSuccess, file.FindEvent(2));
  ASSERT_EQ(eSuccess, file.Read(event));
  EXPECT_EQ(2, event.GetSimShower().GetShowerNumber());
  EXPECT_EQ(3u, event.GetSimShower().GetLongitudinalProfile().GetNPoints());
  EXPECT_EQ(eFail, file.FindEvent(4));
  EXPECT_EQ(eSuccess, file.FindEvent(1));
  // The earlier event now has a shower, whose profiles a further read would not replace.
  evt::Event again;
  ASSERT_EQ(eSuccess, file.Read(again));
  EXPECT_EQ(1, again.GetSimShower().GetShowerNumber());
}


TEST_F(CONEXFileTest, ReopeningKeepsThePosition)
{
  // The files differ in output version and length, so the reopened reader has to take up the new
  // layout while it keeps its place.
  const std::string a = Make(Version(2.51f), { HeaderEntry() }, { WithBins(1), WithBins(2) }, "a.root");
  const std::string b = Make(Version(1.1f), { HeaderEntry() }, { ShowerEntry(), ShowerEntry(), ShowerEntry() }, "b.root");
  CONEXFile file(a, eRead);
  evt::Event event;
  ASSERT_EQ(eSuccess, file.Read(event));
  // One shower of the first file was read, so the position is 1 and the next read gives shower 1
  // of the second file, not shower 0.
  file.Open(b, eRead);
  EXPECT_EQ(b, file.GetFilename());
  evt::Event next;
  ASSERT_EQ(eSuccess, file.Read(next));
  EXPECT_EQ(1, next.GetSimShower().GetShowerNumber());
  // A depth of 0.5 is the header binning of output 1.1; the showers of the first file start at 0.
  EXPECT_NEAR(0.5, Depths(next.GetSimShower().GetLongitudinalProfile())[0], 1e-9);
  file.Close();
  // A closed reader answers with failure, which callers can tell from the end of the file.
  evt::Event closed;
  EXPECT_EQ(eFail, file.Read(closed));
}


TEST_F(CONEXFileTest, RandomReaderDrawsFromTheDetectorStream)
{
  // Shower k has k + 1 bins, which ties the number reported to the content really read.
  const std::string path = Make(Version(2.51f), { HeaderEntry() },
                                { WithBins(1), WithBins(2), WithBins(3), WithBins(4), WithBins(5) });
  fwk::RandomEngineRegistry& registry = fwk::RandomEngineRegistry::GetInstance();
  const fwk::RandomEngineRegistry::RandomEngineID detector = fwk::RandomEngineRegistry::eDetector;

  // The expected draws are made first, from the same stream and seed. A flat number in 0 to 5 is
  // cut to its whole part, so 3.7 picks shower 3.
  registry.SetSeed(detector, 271828);
  std::vector<int> expected;
  for (int i = 0; i < 30; ++i)
    expected.push_back(int(CLHEP::RandFlat::shoot(&registry.Get(detector).GetEngine(), 0, 5)));

  // Seeding again restarts the stream for the reader. It must take exactly one number per read and
  // none on opening, or the two sequences shift against each other.
  registry.SetSeed(detector, 271828);
  CONEXRandomFile file(path, eRead);
  std::vector<int> drawn;
  for (int i = 0; i < 30; ++i) {
    evt::Event event;
    testdata::LogCapture log;
    ASSERT_EQ(eSuccess, file.Read(event));
    const ShowerSimData& shower = event.GetSimShower();
    drawn.push_back(shower.GetShowerNumber());
    EXPECT_EQ(unsigned(shower.GetShowerNumber() + 1), shower.GetLongitudinalProfile().GetNPoints());
    EXPECT_TRUE(log.Contains("CONEXRandomFile::NextEntry() -> " + std::to_string(drawn.back())));
  }
  EXPECT_EQ(expected, drawn);
  // the position stays: the end comes only when asked for
  EXPECT_EQ(eSuccess, file.GotoPosition(5));
  // With position 5, behind the last of five showers, the random reader stops drawing and reports
  // the end.
  evt::Event event;
  EXPECT_EQ(eEOF, file.Read(event));
  // The registry is a single instance shared with other tests, so the seed set here should not
  // stay in it.
  registry.Reset();
}


TEST_F(CONEXFileTest, OpenFailuresLeaveTheCurrentDirectory)
{
  const std::string good = Make(Version(2.51f), { HeaderEntry() }, { ShowerEntry() }, "good.root");
  {
    // a ROOT file with a header but no shower tree
    const std::string path = fDir.File("header-only.root");
    // Creating a TFile makes it ROOT's current directory, so the former one is kept and put back
    // before the comparisons below.
    TDirectory* const saved = TDirectory::CurrentDirectory();
    {
      TFile f(path.c_str(), "recreate");
      // The tree is made after the file and so belongs to it; closing the file deletes the tree,
      // and no delete is needed.
      TTree* const t = new TTree("Header", "");
      float v = 2.51f;
      t->Branch("OutputVersion", &v, "OutputVersion/F");
      t->Fill();
      t->Write();
      f.Close();
    }
    TDirectory::CurrentDirectory() = saved;
  }
  const std::string missing = fDir.File("nothing.root");
  const std::string headerOnly = fDir.File("header-only.root");
  {
    // The inner block closes the stream, so the bytes are on disk before the reader looks at them.
    std::ofstream junk(fDir.File("junk.root"));
    junk << "this is no ROOT file at all";
  }

  // Reference for the checks that follow: neither a failed open nor a successful one may change
  // ROOT's current directory.
  TDirectory* const before = TDirectory::CurrentDirectory();
  testdata::LogCapture log;
  // The file itself is good, so only the mode can be the reason for the refusal.
  EXPECT_EQ("Cannot open file " + good + " - CONEX files are read-only",
            Raised([&] { CONEXFile f(good, eWrite); }));
  EXPECT_EQ("Cannot open file " + missing + " - ERROR", Raised([&] { CONEXFile f(missing, eRead); }));
  EXPECT_EQ(before, TDirectory::CurrentDirectory());
  const std::string junk = fDir.File("junk.root");
  EXPECT_EQ("Cannot open file " + junk + " - ERROR", Raised([&] { CONEXFile f(junk, eRead); }));
  // Here the file opens and the failure comes later, at the trees, when there is already an open
  // file to give up. The random reader has to fail in the same way.
  EXPECT_EQ("Cannot open trees in file " + headerOnly + " - ERROR",
            Raised([&] { CONEXRandomFile f(headerOnly, eRead); }));
  EXPECT_EQ(before, TDirectory::CurrentDirectory());
  EXPECT_TRUE(log.Contains("Cannot open trees in file " + headerOnly + " - ERROR"));
  // The tree Header exists but has no entry, which gets a message of its own, apart from that of a
  // missing tree.
  const std::string noRun = Make(Version(2.51f), { }, { ShowerEntry() }, "norun.root");
  EXPECT_EQ("Cannot read the header of CONEXFile " + noRun + " - the tree Header is empty",
            Raised([&] { CONEXFile f(noRun, eRead); }));
  EXPECT_EQ(before, TDirectory::CurrentDirectory());

  // a failed reopen leaves the object closed, not holding the old file
  CONEXFile file(good, eRead);
  EXPECT_EQ(before, TDirectory::CurrentDirectory());
  // The reader is open on the same good file when the reopening is refused for its mode.
  EXPECT_FALSE(Raised([&] { file.Open(good, eNew); }).empty());
  evt::Event event;
  EXPECT_EQ(eFail, file.Read(event));
}


TEST_F(CONEXFileTest, ObjectWithoutFileOrRecords)
{
  // Without a file, Read returns a failure, while counting and positioning raise an exception.
  // Callers have to expect both ways.
  CONEXFile none;
  evt::Event event;
  EXPECT_EQ(eFail, none.Read(event));
  testdata::LogCapture log;
  EXPECT_EQ("Cannot request number of events from NULL tree", Raised([&] { none.GetNEvents(); }));
  EXPECT_EQ("Cannot request number of events from NULL tree", Raised([&] { none.GotoPosition(0); }));
  EXPECT_TRUE(log.Contains("Cannot request number of events from NULL tree"));
  EXPECT_EQ("Cannot write to CONEXFile - read-only file", Raised([&] { none.Write(event); }));

  // an old output whose header states no CONEX version has no binning
  HeaderEntry unversioned;
  // The file still opens; the exception comes only with the first read, when the binning is
  // needed.
  unversioned.fVersion = 0;
  const std::string path = Make(Version(1.1f), { unversioned }, { ShowerEntry() });
  CONEXFile file(path, eRead);
  EXPECT_FALSE(Raised([&] { file.Read(event); }).empty());
}


TEST_F(CONEXFileTest, MissingBranchIsRefused)
{
  Layout layout = Version(2.51f);
  // Branches are looked up on opening, so a missing one is reported with its name before a shower
  // is read.
  layout.fOmit = { "Electrons" };
  const std::string path = Make(layout, { HeaderEntry() }, { ShowerEntry() });
  EXPECT_EQ("Cannot find branch Electrons of tree Shower in file " + path + " - ERROR",
            Raised([&] { CONEXFile f(path, eRead); }));
}


TEST_F(CONEXFileTest, EventWithShowerKeepsItsProfiles)
{
  ShowerEntry badFit;
  // A chi2 of 0 marks the fit of the second shower as invalid.
  badFit.fChi2 = 0;
  const std::string path = Make(Version(2.51f), { HeaderEntry() }, { ShowerEntry(), badFit });
  CONEXFile file(path, eRead);
  evt::Event event;
  event.MakeSimShower();
  utl::TabulatedFunction mine;
  // A profile of one point can be told from the four bins in the file.
  mine.PushBack(1, 1);
  event.GetSimShower().MakeLongitudinalProfile(mine);
  testdata::LogCapture log;
  ASSERT_EQ(eSuccess, file.Read(event));
  EXPECT_TRUE(log.Contains("Event not cleared - has SimShower"));
  // The profile already present stays at one point, while dE/dX, which the event did not have, is
  // filled from the file with four.
  EXPECT_EQ(1u, event.GetSimShower().GetLongitudinalProfile().GetNPoints());
  EXPECT_EQ(4u, event.GetSimShower().GetdEdX().GetNPoints());

  evt::Event second;
  // An invalid fit does not fail the read: the shower is made without its Gaisser-Hillas
  // parameters, and a log message says so.
  ASSERT_EQ(eSuccess, file.Read(second));
  EXPECT_FALSE(second.GetSimShower().HasGHParameters());
  EXPECT_TRUE(log.Contains("CONEX shower with invalid GH fit: Xmax=750"));
}


TEST_F(CONEXFileTest, UnknownPrimaryRaisedFromRead)
{
  HeaderEntry strange;
  strange.fParticle = 4242;
  const std::string path = Make(Version(2.51f), { strange }, { ShowerEntry(), ShowerEntry() });
  CONEXFile file(path, eRead);
  evt::Event event;
  // The particle code is turned into a primary on reading, not on opening. The text is compared
  // letter by letter, spelling included.
  EXPECT_EQ("Unkown primary particle type !", Raised([&] { file.Read(event); }));
  // The exception leaves the reader usable: it still knows its two showers and accepts position 2,
  // the end.
  EXPECT_EQ(eSuccess, file.GotoPosition(2));
}


TEST_F(CONEXFileTest, TheFactoryMakesBothReaders)
{
  // Both showers have three bins, so the count below holds whichever one the random reader draws.
  const std::string path = Make(Version(2.51f), { HeaderEntry() }, { WithBins(3), WithBins(3) });
  for (const Type type : { eCONEX, eCONEXRandom }) {
    EventFile handle(path, eRead, type);
    EXPECT_EQ(2, handle.GetNEvents());
    evt::Event event;
    ASSERT_EQ(eSuccess, handle.Read(event));
    EXPECT_EQ(3u, event.GetSimShower().GetLongitudinalProfile().GetNPoints());
  }
  // The exception of the reader passes through EventFile unchanged.
  EXPECT_THROW(EventFile(path, eWrite, eCONEX), CONEXIOException);
}


// Cut and overwritten copies of a good file: each opens and reads cleanly
// or fails with an I/O exception, never a crash or a hang.
TEST_F(CONEXFileTest, DamagedFilesFailCleanly)
{
  const std::string path = Make(Version(2.51f), { HeaderEntry() }, { WithBins(40), WithBins(50), WithBins(60) });
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string part = fDir.File("damaged.root");
  const auto tryRead = [&](const std::vector<char>& content) {
    {
      // The inner block closes the stream before the file is read, and trunc drops what a longer
      // copy left behind.
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out.write(content.data(), content.size());
    }
    try {
      CONEXFile file(part, eRead);
      // The good file has three showers; the limit of ten keeps a damaged entry count from making
      // the loop very long.
      for (int i = 0; i < 10; ++i) {
        evt::Event event;
        if (file.Read(event) != eSuccess)
          break;
      }
    } catch (const utl::IOFailureException&) {
    }
  };
  testdata::LogCapture log;
  // The step is more than a 23rd of the size, which gives at most 23 cuts, starting with an empty
  // file. Adding 1 keeps the step above zero for a very small file.
  for (std::size_t cut = 0; cut < bytes.size(); cut += bytes.size() / 23 + 1)
    tryRead(std::vector<char>(bytes.begin(), bytes.begin() + cut));
  // Four bytes are overwritten at every eleventh offset. Since 11 is odd, the places fall on
  // different alignments, and the bound keeps the four bytes inside the data.
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 11) {
    // Each pass starts from the good bytes, so damage does not add up. There is nothing to compare
    // afterwards: the test passes when tryRead returns.
    std::vector<char> damaged = bytes;
    for (std::size_t k = 0; k < 4; ++k)
      damaged[at + k] = char(0xff);
    tryRead(damaged);
  }
}
