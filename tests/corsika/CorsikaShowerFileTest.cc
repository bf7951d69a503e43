// The shower file on small synthetic files: layout detection, indexing,
// failures and the values of a shower.

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "corsika/CorsikaFileWriter.h"

#include <io/CorsikaIOException.h>
#include <io/CorsikaShowerFile.h>
#include <io/CorsikaUtilities.h>
#include <io/EventFile.h>

#include <evt/AtmosphereParameters.h>
#include <evt/Event.h>
#include <evt/ShowerSimData.h>

#include <fwk/CentralConfig.h>

#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

using namespace io;
using testcorsika::FileWriter;
using testcorsika::ScratchDir;

namespace {

  // Expected and read depths are divided by this, so that the tests compare plain numbers in
  // g/cm^2.
  const double kGramPerSquareCentimeter = 6.241509744511525e37;
  const double kPi = 3.14159265358979323846;
  // Speed of light in metres per nanosecond: a path in metres divided by it gives a time in the
  // unit of the particle times.
  const double kC = 0.299792458;

  // Reads the particles of the event's shower through its file iterator, from the first one until
  // the iterator returns null. The copies live in the caller's store and the returned pointers
  // point into it, so they hold only while the store exists and is not changed.
  std::vector<const utl::Particle*>
  Walk(evt::Event& event, std::vector<utl::Particle>& store)
  {
    utl::VShowerFileParticleIterator* const it =
      event.GetSimShower().GetGroundParticles().GetFileInterface();
    it->SetExternalShowerCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
    it->Rewind();
    std::vector<const utl::Particle*> out;
    // Lets a caller pass the same store again without mixing two walks.
    store.clear();
    while (const utl::Particle* const p = it->GetOneParticle())
      store.push_back(*p);
    // The pointers are taken in a second loop because push_back may move the elements while the
    // store is still growing; pointers taken in the first loop could dangle.
    for (const utl::Particle& p : store)
      out.push_back(&p);
    return out;
  }

  // A run of the given showers, each with one particle sub-block.
  FileWriter
  SmallRun(const bool thinned, const std::vector<float>& numbers, const float version = 7.5f)
  {
    // Sub-blocks are numbered from 0 in the order they are added: 0 is the run header, then each
    // shower takes three, so the first has its header at 1, particles at 2 and trailer at 3, and
    // the second has 4, 5 and 6. Tests that patch a value with Word(3, ...) rely on this order.
    FileWriter w(thinned);
    w.AddRunHeader(version, 7);
    for (const float n : numbers) {
      // The energy, in GeV, follows from the number: shower 3 gets 300 GeV, which the event
      // reports as 300e9.
      w.AddEventHeader(n, 14, 100 * n, version);
      // 1001 is 1000 times the particle code plus the observation level in the last digit: a
      // photon, code 1, at level 1. The seventh value is the arrival time.
      w.AddParticle({ 1001, 0, 0, 1, 0, 0, 100 * n, 1 });
      w.EndParticles();
      w.AddEventTrailer(n, 1);
    }
    w.AddRunTrailer(numbers.size());
    return w;
  }

  std::string
  WithoutMarker(const std::string& bytes)
  {
    // Works on a copy and keeps the length, so the sub-blocks stay where they were and nothing but
    // the leading four bytes changes. The input must hold at least four bytes.
    std::string b = bytes;
    std::memset(&b[0], 0, 4);
    return b;
  }

  void
  WriteBytes(const std::string& name, const std::string& bytes)
  {
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before a reader opens it. Binary mode keeps the bytes as they are on platforms that
    // translate line ends.
    std::ofstream(name.c_str(), std::ios::binary).write(bytes.data(), bytes.size());
  }

  template<class F>
  std::string
  FailureText(F f)
  {
    // Other exception types are not caught here and fail the test themselves. A call that does not
    // throw gives the text below, which then shows up in the failed comparison.
    try {
      f();
    } catch (const CorsikaIOException& e) {
      return e.what();
    }
    return "no exception";
  }

  // Resets the central configuration when a test is done with it.
  struct ConfigGuard {
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so a loaded
    // configuration cannot reach the tests that follow.
    ~ConfigGuard() { fwk::CentralConfig::GetInstance()->Clear(); }
  };

}


TEST(CorsikaShowerFile, LeadingMarkerDecidesTheLayout)
{
  // A thinned run whose trailer (thinned sub-block 7) starts where the 9th
  // unthinned sub-block would: scanned alone it reads as an unthinned run
  // without showers.
  FileWriter w(true);
  w.AddRunHeader(7.5f);
  w.AddEventHeader(1);
  // A sub-block holds 39 particles, so these fill sub-blocks 2 to 5. The event trailer then lands
  // at 6 and the run trailer at 7.
  for (int i = 0; i < 4 * 39; ++i)
    w.AddParticle({ 1001, 0, 0, 1, 0, 0, 0, 1 });
  w.EndParticles();
  w.AddEventTrailer(1, 4 * 39);
  // A particle takes 8 words in the thinned layout and 7 in the other, so sub-blocks are 39 * 8 =
  // 312 and 39 * 7 = 273 words long. The run trailer starts at word 7 * 312 = 2184, which is also
  // 8 * 273. If it moved, the file would no longer look like an unthinned run, so the test stops
  // here.
  ASSERT_EQ(w.AddRunTrailer(1), 7u);
  ScratchDir dir;
  WriteBytes(dir.File("thin"), w.Bytes());
  WriteBytes(dir.File("nomarker"), WithoutMarker(w.Bytes()));
  testdata::LogCapture log;

  CorsikaShowerFile file(dir.File("thin"), eRead, true);
  EXPECT_EQ(file.GetNEvents(), 1);
  evt::Event event;
  ASSERT_EQ(file.Read(event), eSuccess);
  std::vector<utl::Particle> store;
  EXPECT_EQ(Walk(event, store).size(), 4u * 39);

  // without the marker the scan alone decides, and is fooled
  CorsikaShowerFile fooled(dir.File("nomarker"), eRead, true);
  EXPECT_EQ(fooled.GetNEvents(), 0);
}


TEST(CorsikaShowerFile, FilesWithoutMarkerAreScanned)
{
  ScratchDir dir;
  for (const bool thinned : { false, true }) {
    SCOPED_TRACE(thinned);
    WriteBytes(dir.File("run"), WithoutMarker(SmallRun(thinned, { 1, 2, 3 }).Bytes()));
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("run"), eRead, true);
    EXPECT_EQ(file.GetNEvents(), 3);
    evt::Event event;
    for (int s = 1; s <= 3; ++s) {
      ASSERT_EQ(file.Read(event), eSuccess);
      EXPECT_EQ(event.GetSimShower().GetShowerNumber(), s);
      std::vector<utl::Particle> store;
      const std::vector<const utl::Particle*> p = Walk(event, store);
      ASSERT_EQ(p.size(), 1u);
      EXPECT_EQ(p[0]->GetType(), utl::Particle::ePhoton);
      // A fresh event for the next Read; one that still holds a shower would be filled again with
      // a warning.
      event = evt::Event();
    }
    // the table is logged by the thinned reading only
    EXPECT_EQ(log.Contains("Loaded atmosphere parameters:"), thinned);
  }
}


TEST(CorsikaShowerFile, OldVersionsTakeTheStandardAtmosphere)
{
  const std::string warning = "The current CORSIKA file was created using version 6.8. The atmospheric "
    "layers are not defined! Using the values from US std. atmosphere.";
  // Counts how often the part occurs in the text, going on one character after each hit.
  const auto count = [](const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  };
  ScratchDir dir;
  // The unthinned layout is tried first: an unmarked unthinned file is recognised at once and
  // warns once, while an unmarked thinned file warns in that first attempt and again in the
  // thinned one. With the marker there is a single scan.
  const struct { bool fThinned; bool fMarker; int fWarnings; } cases[] = {
    { false, true, 1 }, { true, true, 1 }, { false, false, 1 },
    { true, false, 2 },   // scanned in both layouts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fThinned) + std::to_string(c.fMarker));
    const std::string bytes = SmallRun(c.fThinned, { 1 }, 6.8f).Bytes();
    WriteBytes(dir.File("old"), c.fMarker ? bytes : WithoutMarker(bytes));
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("old"), eRead, true);
    EXPECT_EQ(count(log.Text(), warning), c.fWarnings);
    evt::Event event;
    ASSERT_EQ(file.Read(event), eSuccess);
    // only a thinned run of version 6.9 or later hands its atmosphere on
    EXPECT_FALSE(event.GetSimShower().HasAtmosphereParameters());
  }
}


TEST(CorsikaShowerFile, AtmosphereOfAThinnedRun)
{
  // 6.9 is the lowest version whose atmosphere is handed on to the event.
  FileWriter w = SmallRun(true, { 1 }, 6.9f);
  // Word 249 of the run header is the lowest layer boundary in cm. The event gives it in metres,
  // so -1e5 is expected as -1000 below, while the logged table shows the -100000 of the file.
  w.Word(0, 249) = -1e5f;
  ScratchDir dir;
  w.Write(dir.File("thin"));
  testdata::LogCapture log;
  CorsikaShowerFile file(dir.File("thin"), eRead, true);
  evt::Event event;
  ASSERT_EQ(file.Read(event), eSuccess);
  ASSERT_TRUE(event.GetSimShower().HasAtmosphereParameters());
  const evt::AtmosphereParameters& a = event.GetSimShower().GetAtmosphereParameters();
  ASSERT_EQ(a.GetLayerAltitudes().size(), 5u);
  // the thinned reading keeps a lowest boundary below sea level
  EXPECT_NEAR(a.GetLayerAltitudes()[0], -1000, 1e-9);
  EXPECT_NEAR(a.GetLayerAltitudes()[4], 1e5, 1e-6);
  EXPECT_NEAR(a.GetA()[1] / kGramPerSquareCentimeter, -94.919, 1e-4);
  EXPECT_TRUE(log.Contains("Loaded atmosphere parameters:\n"));
  EXPECT_TRUE(log.Contains("h_l"));
  EXPECT_TRUE(log.Contains("-100000"));
}


TEST(CorsikaShowerFile, MuonNumberOnlyFromThinnedTrailers)
{
  ScratchDir dir;
  for (const bool thinned : { false, true }) {
    FileWriter w = SmallRun(thinned, { 1 });
    // The same word is set in both layouts, so a difference in the result can come only from how
    // the trailer is read.
    w.Word(3, 5) = 7;   // trailer word 5: muons
    w.Write(dir.File("run"));
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("run"), eRead, true);
    evt::Event event;
    ASSERT_EQ(file.Read(event), eSuccess);
    EXPECT_EQ(event.GetSimShower().GetMuonNumber(), thinned ? 7 : 0);
  }
}


TEST(CorsikaShowerFile, IndexOfShowers)
{
  ScratchDir dir;
  testdata::LogCapture log;

  // no shower at all
  SmallRun(false, { }).Write(dir.File("empty"));
  // A run without showers still opens, since it has a run header and a run trailer. Reading is
  // then at the end at once, and even position 0 is out of range.
  CorsikaShowerFile empty(dir.File("empty"), eRead, true);
  EXPECT_EQ(empty.GetNEvents(), 0);
  evt::Event event;
  EXPECT_EQ(empty.Read(event), eEOF);
  EXPECT_EQ(empty.GotoPosition(0), eFail);

  // two showers of the same number: both are read, the number finds the later
  SmallRun(false, { 3, 3, 5 }).Write(dir.File("same"));
  CorsikaShowerFile file(dir.File("same"), eRead, true);
  // The count is of different shower numbers, here 3 and 5, while Read and GotoPosition go by
  // position and reach three showers. Do not use GetNEvents as the bound of a loop over positions.
  EXPECT_EQ(file.GetNEvents(), 2);
  const double energies[] = { 300e9, 300e9, 500e9 };
  for (const double e : energies) {
    evt::Event ev;
    ASSERT_EQ(file.Read(ev), eSuccess);
    EXPECT_EQ(ev.GetSimShower().GetEnergy(), e);
  }
  EXPECT_EQ(file.Read(event), eEOF);
  // The previous Read was at the end of the file; finding a shower moves the position back from
  // there.
  EXPECT_EQ(file.FindEvent(3), eSuccess);
  evt::Event again;
  ASSERT_EQ(file.Read(again), eSuccess);
  EXPECT_EQ(again.GetSimShower().GetShowerNumber(), 3);
  evt::Event last;
  // This second Read tells the two showers 3 apart: from position 1 the next shower is 5, from
  // position 0 it would be 3 again.
  ASSERT_EQ(file.Read(last), eSuccess);
  EXPECT_EQ(last.GetSimShower().GetShowerNumber(), 5) << "FindEvent(3) goes to the later shower 3";

  // a shower left in the event is filled again, with a warning
  log.Clear();
  // Positions count from 0, so 2 is the third shower, number 5.
  EXPECT_EQ(file.GotoPosition(2), eSuccess);
  ASSERT_EQ(file.Read(again), eSuccess);
  EXPECT_TRUE(log.Contains("Event not cleared - has SimShower"));
  EXPECT_EQ(again.GetSimShower().GetShowerNumber(), 5);

  // an unknown number leaves the position alone
  EXPECT_EQ(file.GotoPosition(1), eSuccess);
  // Had the failed search moved on to the last shower, the next Read would give 500e9 instead of
  // 300e9.
  EXPECT_EQ(file.FindEvent(4), eFail);
  evt::Event second;
  ASSERT_EQ(file.Read(second), eSuccess);
  EXPECT_EQ(second.GetSimShower().GetEnergy(), 300e9);
  // The positions are 0 to 2; one past the last is refused.
  EXPECT_EQ(file.GotoPosition(3), eFail);

  // closing and opening again starts from the first shower
  file.Close();
  // On a closed file the calls differ: the count throws, Read reports the end of the file, and the
  // particle iterator is null.
  EXPECT_EQ(FailureText([&file]() { file.GetNEvents(); }),
            "Cannot request number of events from closed file");
  EXPECT_EQ(file.Read(event), eEOF);
  EXPECT_EQ(file.GetCorsikaShowerFileParticleIterator(), nullptr);
  file.Open(dir.File("same"), eRead);
  // Still 2, and the next Read gives the first shower: opening builds the index anew and sets the
  // position back to the start.
  EXPECT_EQ(file.GetNEvents(), 2);
  evt::Event first;
  ASSERT_EQ(file.Read(first), eSuccess);
  EXPECT_EQ(first.GetSimShower().GetEnergy(), 300e9);
  EXPECT_NE(file.GetCorsikaShowerFileParticleIterator(), nullptr);
}


TEST(CorsikaShowerFile, OpenAndScanFailures)
{
  ScratchDir dir;
  testdata::LogCapture log;

  EXPECT_EQ(FailureText([&dir]() { CorsikaShowerFile f(dir.File("none"), eRead, true); }),
            "Error opening Corsika file '" + dir.File("none") + "'.\n");
  SmallRun(false, { 1 }).Write(dir.File("run"));
  for (const Mode mode : { eWrite, eNew, eAppend })
    EXPECT_EQ(FailureText([&dir, mode]() { CorsikaShowerFile f(dir.File("run"), mode, true); }),
              "Cannot open file '" + dir.File("run") + "' - Corsika files are read-only");
  CorsikaShowerFile file(dir.File("run"), eRead, true);
  EXPECT_EQ(FailureText([&file]() { file.Write(evt::Event()); }),
            "Cannot write to CorsikaShowerFile - read-only file");

  // an event header without its trailer, a trailer without its header:
  // each is a shower that cannot be read, the others read as before
  FileWriter missing(false);
  missing.AddRunHeader(7.5f);
  missing.AddEventHeader(1);
  missing.AddEventHeader(2);
  missing.AddEventTrailer(2);
  missing.AddEventTrailer(3);
  missing.AddEventHeader(4);
  missing.AddEventTrailer(4);
  missing.AddRunTrailer(4);
  missing.Write(dir.File("missing"));
  log.Clear();
  CorsikaShowerFile damaged(dir.File("missing"), eRead, true);
  // The damaged showers are counted and keep their positions, so the index has an entry for a lone
  // header as well as for a lone trailer.
  EXPECT_EQ(damaged.GetNEvents(), 4);
  const struct { Status fStatus; const char* fText; } reads[] = {
    { eFail, "CORSIKA shower 1 at position 0 is damaged: no event trailer follows its event header "
             "(sub-block 1)" },
    { eSuccess, "" },
    { eFail, "CORSIKA shower at position 2 is damaged: its event trailer (sub-block 4) follows "
             "no event header" },
    { eSuccess, "" },
    { eEOF, "" }
  };
  for (const auto& r : reads) {
    evt::Event event;
    // Cleared before each Read, so that a message must come from this Read and not from an earlier
    // one or from opening.
    log.Clear();
    EXPECT_EQ(damaged.Read(event), r.fStatus) << r.fText;
    EXPECT_TRUE(log.Contains(r.fText)) << log.Text();
  }
  // Shower 3 has no header, yet it is found by the number in its trailer. Finding it succeeds; the
  // damage shows only when it is read.
  EXPECT_EQ(damaged.FindEvent(3), eSuccess);
  evt::Event event;
  EXPECT_EQ(damaged.Read(event), eFail);
  // A failed Read still moves past its shower, so the next call goes on with shower 4 instead of
  // failing on the same one again.
  EXPECT_EQ(damaged.Read(event), eSuccess);
  EXPECT_EQ(event.GetSimShower().GetShowerNumber(), 4);

  // no run header, in each layout, within 400 sub-blocks and at the file's end
  for (const bool thinned : { false, true }) {
    const std::string text = thinned ?
      "Error scanning thinned Corsika ground file: could not find run header" :
      "Error scanning Corsika ground file: could not find run header";
    for (const unsigned int blocks : { 30u, 450u }) {
      FileWriter w(thinned);
      for (unsigned int i = 0; i < blocks; ++i)
        w.Add();
      // Written with its marker, so the layout is known and the error text must be the one of that
      // layout.
      w.Write(dir.File("nohead"));
      EXPECT_EQ(FailureText([&dir]() { CorsikaShowerFile f(dir.File("nohead"), eRead, true); }), text)
        << thinned << " " << blocks;
    }
  }

  // a run header and nothing but particles for more than 400 sub-blocks
  FileWriter noShower(false);
  noShower.AddRunHeader(7.5f);
  for (int i = 0; i < 450; ++i)
    noShower.Add();
  noShower.Write(dir.File("noshower"));
  EXPECT_EQ(FailureText([&dir]() { CorsikaShowerFile f(dir.File("noshower"), eRead, true); }),
            "Error scanning Corsika ground file: could not find Event header");

  // a file of unknown layout that ends without run trailer
  FileWriter noEnd(true);
  noEnd.AddRunHeader(7.5f);
  noEnd.AddEventHeader(1);
  noEnd.AddEventTrailer(1);
  // Without the marker a run trailer is what confirms a layout, so a missing one is an error here.
  // A file whose marker gives the layout is accepted without it and reported as truncated, as
  // FileEndingWithoutRunTrailer shows.
  WriteBytes(dir.File("noend"), WithoutMarker(noEnd.Bytes()));
  EXPECT_EQ(FailureText([&dir]() { CorsikaShowerFile f(dir.File("noend"), eRead, true); }),
            "Error scanning Corsika ground file: could not find run end");

  // an empty file
  WriteBytes(dir.File("zero"), "");
  EXPECT_EQ(FailureText([&dir]() { CorsikaShowerFile f(dir.File("zero"), eRead, true); }),
            "Error scanning Corsika ground file: could not find run end");
}


TEST(CorsikaShowerFile, FileEndingWithoutRunTrailer)
{
  // every shower complete, only the run trailer missing
  FileWriter w(false);
  w.AddRunHeader(7.5f);
  for (int s = 1; s <= 2; ++s) {
    w.AddEventHeader(s);
    w.AddParticle({ 1001, 0, 0, 1, 0, 0, 0 });
    w.EndParticles();
    w.AddEventTrailer(s, 1);
  }
  ScratchDir dir;
  w.Write(dir.File("cut"));
  testdata::LogCapture log;
  // The missing run trailer leads to a log message, not an exception, and the showers found up to
  // the end of the file stay readable.
  CorsikaShowerFile file(dir.File("cut"), eRead, true);
  EXPECT_TRUE(log.Contains("Corsika file is truncated"));
  EXPECT_TRUE(log.Contains("all 2 showers are complete."));
  evt::Event a, b, c;
  EXPECT_EQ(file.Read(a), eSuccess);
  EXPECT_EQ(file.Read(b), eSuccess);
  EXPECT_EQ(file.Read(c), eEOF);
}


TEST(CorsikaShowerFile, NameOfTheProfileFile)
{
  ScratchDir dir;
  // The last \".part\" in the name becomes \".long\", wherever it stands: \"x.part.part\" keeps
  // its first one, and \"a.part.gz\" keeps its ending. A name without it gets \".long\" appended.
  const struct { const char* fName; const char* fLong; } cases[] = {
    { "DAT000001", "DAT000001.long" },
    { "run.part", "run.long" },
    { "x.part.part", "x.part.long" },
    { "a.part.gz", "a.long.gz" },
  };
  for (const auto& c : cases) {
    SmallRun(false, { 1 }).Write(dir.File(c.fName));
    // The capture must exist before the file object, because the name is logged during
    // construction.
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File(c.fName), eRead, true);
    EXPECT_TRUE(log.Contains("CORSIKA longitudinal file: " + dir.File(c.fLong) + "\n")) << c.fName;
  }
  testdata::LogCapture log;
  // With false as the last argument the particle file is not opened: \"sim\" does not exist here,
  // and still nothing is thrown. The object then answers like a closed file.
  CorsikaShowerFile profileOnly(dir.File("sim"), eRead, false);
  EXPECT_TRUE(log.Contains("No particle file available, CORSIKA longitudinal file: " + dir.File("sim.long")));
  evt::Event event;
  EXPECT_EQ(profileOnly.Read(event), eEOF);
  EXPECT_EQ(profileOnly.FindEvent(1), eFail);
  EXPECT_EQ(profileOnly.GotoPosition(0), eFail);
  EXPECT_EQ(FailureText([&profileOnly]() { profileOnly.GetNEvents(); }),
            "Cannot request number of events from closed file");
}


TEST(CorsikaShowerFile, ObservationLevelFromTheConfiguration)
{
  // Declared first and so destroyed last, after the files and logs of the test.
  ConfigGuard guard;
  ScratchDir dir;
  // two levels; a photon on each
  FileWriter w(false);
  w.AddRunHeader(7.5f);
  for (int s = 1; s <= 2; ++s) {
    const unsigned int h = w.AddEventHeader(s);
    // Word 46 is the number of observation levels and the heights follow from word 47 on, in cm.
    // Word 48 thus puts the second level at 1000 m.
    w.Word(h, 46) = 2;
    w.Word(h, 48) = 1e5f;
    // The last digit of the code is the level, and the times 10 and 20 differ so that a particle's
    // time tells which level was read.
    w.AddParticle({ 1001, 0, 0, 1, 0, 0, 10 });
    w.AddParticle({ 1002, 0, 0, 1, 0, 0, 20 });
    w.EndParticles();
    w.AddEventTrailer(s, 2);
  }
  w.AddRunTrailer(2);
  w.Write(dir.File("levels"));

  const struct { const char* fConfig; unsigned int fLevelTime; bool fSwitch; const char* fLog; } cases[] = {
    { "", 10, false, "Did not find the Event File Corsika option for observation level, using observation level 1." },
    { "<EventFileReader/>", 10, false, "Did not find the Event File Corsika option" },
    { "<EventFileReader><CorsikaObservationLevel>2</CorsikaObservationLevel></EventFileReader>", 20, false,
      "Reading particles at observation level: 2" },
    { "<EventFileReader><CorsikaObservationLevel>3</CorsikaObservationLevel></EventFileReader>", 10, true,
      "Reading particles at observation level: 3" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fConfig);
    // Removes what the previous case loaded; otherwise the cases without the option would still
    // find it.
    fwk::CentralConfig::GetInstance()->Clear();
    if (*c.fConfig)
      fwk::CentralConfig::GetInstance()->LoadText(c.fConfig);
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("levels"), eRead, true);
    EXPECT_TRUE(log.Contains(c.fLog));
    const std::string switched = "The requested observation level: 3 does not exist (max obs. level: 2), "
      "switching to level 1\n";
    for (int s = 0; s < 2; ++s) {
      // Leaves in the log only what this Read writes, which is how the switch is seen to be
      // reported for the first shower and not again for the second.
      log.Clear();
      evt::Event event;
      ASSERT_EQ(file.Read(event), eSuccess);
      // the switch is told once, and holds for the later showers
      EXPECT_EQ(log.Contains(switched), c.fSwitch && s == 0);
      std::vector<utl::Particle> store;
      const std::vector<const utl::Particle*> p = Walk(event, store);
      // The shower holds two particles, and the one at the other level is skipped.
      ASSERT_EQ(p.size(), 1u);
      // the front is timed at the lowest level (1000 m), the last of the header
      EXPECT_NEAR(p[0]->GetTime().GetInterval() + (2e4 - 1000) / kC, c.fLevelTime, 1e-6);
    }
  }
}


TEST(CorsikaShowerFile, ParticleTimesCountFromTheFrontAtTheCore)
{
  const float hObs = 1400;
  const double theta = 0.5;
  // The reference height is the first interaction if that is positive. If it is negative, it is
  // the run's starting height, or the standard top when that is 0. A photon in a curved run takes
  // the height without its sign: -2e6 cm gives 2e4 m.
  const struct {
    float fZFirst;         // cm
    float fStartingHeight; // cm
    float fCurved;
    float fPrimary;
    double fRef;           // m
  } cases[] = {
    { 2e6f, 1e7f, 0, 14, 2e4 },            // the first interaction
    { -2e6f, 0, 0, 14, 112829.2 },         // the standard top of the atmosphere
    { -2e6f, 1e7f, 0, 14, 1e5 },           // the run's own starting height
    { -2e6f, 1e7f, 2, 14, 1e5 },
    { -2e6f, 1e7f, 2, 1, 2e4 },            // a photon in a curved run
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fZFirst) + " " + std::to_string(c.fStartingHeight) + " " +
                 std::to_string(c.fCurved) + " " + std::to_string(c.fPrimary));
    FileWriter w(false);
    w.AddRunHeader(7.5f);
    const unsigned int h = w.AddEventHeader(1, c.fPrimary, 100, 7.5f, hObs * 100, theta, c.fZFirst);
    w.Word(h, 157) = c.fStartingHeight;
    w.Word(h, 78) = c.fCurved;
    w.AddParticle({ 1001, 0, 0, 1, 0, 0, 1e6f });
    w.EndParticles();
    w.AddEventTrailer(1, 1);
    w.AddRunTrailer(1);
    w.Write(dir.File("time"));
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("time"), eRead, true);
    evt::Event event;
    ASSERT_EQ(file.Read(event), eSuccess);
    // Flat case: the height difference along the axis, over the speed of light. For the first row,
    // (20000 - 1400) / (0.299792458 * cos 0.5) is about 70698 ns. The cast to float matters for
    // 112829.2, which becomes 112829.203125; the 3 mm would shift the time by about 0.01 ns, far
    // above the tolerance.
    double shift = (float(c.fRef) - hObs) / (kC * std::cos(theta));
    if (c.fCurved) {
      const double r = 6371315 + hObs;
      const double a = r * std::cos(theta);
      const double d = float(c.fRef) - hObs;
      // The path s from the observation level up to the height d above it solves (r + d)^2 = r^2 +
      // s^2 + 2 r s cos(theta), with r measured from the Earth's centre. This is the positive
      // root; for theta = 0 it gives s = d.
      shift = (std::sqrt(a * a + d * d + 2 * r * d) - a) / kC;
      EXPECT_TRUE(log.Contains("CURVED version"));
    }
    std::vector<utl::Particle> store;
    const std::vector<const utl::Particle*> p = Walk(event, store);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0]->GetTime().GetInterval(), 1e6 - shift, 1e-6);
  }
}


TEST(CorsikaShowerFile, ValuesOfAShower)
{
  FileWriter w(true);
  w.AddRunHeader(7.5f, 42);
  // The primary 5626 is 100 * 56 + 26: mass number 56 and charge 26, iron. The energy is in GeV,
  // the heights are in cm and the angle is in radians.
  const unsigned int h = w.AddEventHeader(17, 5626, 3e5f, 7.5f, 1.4e5f, 0.6f, 2e6f);
  w.Word(h, 11) = 0.3f;         // phi
  w.Word(h, 60) = 0.5f;         // hadron cut
  w.Word(h, 61) = 0.3f;         // muon cut (GeV)
  w.Word(h, 62) = 0.003f;       // electron cut
  w.Word(h, 151) = 1500;        // thinning radius (cm)
  const unsigned int t = w.AddEventTrailer(17);
  // The six parameters of the longitudinal fit, with Nmax first and Xmax third. The word after
  // them, 261, is its chi-square.
  const float fit[6] = { 2e5f, -20, 650, 60, -0.01f, 1e-5f };
  for (int i = 0; i < 6; ++i)
    w.Word(t, 255 + i) = fit[i];
  w.Word(t, 261) = 3.5f;
  w.AddRunTrailer(1);
  ScratchDir dir;
  w.Write(dir.File("DAT000042"));
  testdata::LogCapture log;
  CorsikaShowerFile file(dir.File("DAT000042"), eRead, true);
  evt::Event event;
  ASSERT_EQ(file.Read(event), eSuccess);
  const evt::ShowerSimData& s = event.GetSimShower();
  EXPECT_EQ(s.GetPrimaryParticle(), utl::Particle::eIron);
  EXPECT_DOUBLE_EQ(s.GetEnergy(), 3e5 * 1e9);
  EXPECT_DOUBLE_EQ(s.GetZenith(), 0.6f);
  // The file gives the direction in which the shower travels. Adding pi turns it into the
  // direction it comes from, before the change of azimuth convention.
  EXPECT_NEAR(s.GetAzimuth(), io::Corsika::CorsikaAzimuthToNorix(0.3f + kPi), 1e-12);
  // The 1500 cm of the header are 15 m in the event.
  EXPECT_NEAR(s.GetMinRadiusCut(), 15, 1e-9);
  EXPECT_EQ(s.GetShowerNumber(), 17);
  EXPECT_EQ(s.GetShowerRunId(), "42");
  EXPECT_NEAR(s.GetEnergyCutoff(evt::ShowerSimData::eElectron), 0.003f * 1e9, 1e-3);
  EXPECT_NEAR(s.GetEnergyCutoff(evt::ShowerSimData::eMuon), 0.3f * 1e9, 1e-3);
  // a flat run: the vertical depth of the first interaction (20 km, layer 3)
  // along the axis
  const double depth = 0.61289f + 1305.5948f * std::exp(-2e6 / 636143.04f);
  EXPECT_NEAR(s.GetXFirst() / kGramPerSquareCentimeter, depth / std::cos(double(0.6f)), 1e-3);
  // the trailer's fit, Xmax along the axis
  ASSERT_TRUE(s.HasGHParameters());
  EXPECT_DOUBLE_EQ(s.GetGHParameters().GetNMax(), 2e5);
  EXPECT_NEAR(s.GetGHParameters().GetXMax() / kGramPerSquareCentimeter, 650 / std::cos(double(0.6f)), 1e-9);
  EXPECT_DOUBLE_EQ(s.GetGHParameters().GetChiSquare(), 3.5f);
  EXPECT_TRUE(log.Contains("Take GH parameters from CORSIKA event trailer!"));
}


// The iterator of a shower lives on when the next Read fails before it
// replaces it, and that Read moves the shared raw file: the walk goes on
// with the right records.
TEST(CorsikaShowerFile, AWalkGoesOnAfterAFailedReadOfAnotherShower)
{
  FileWriter w(true);
  w.AddRunHeader(7.5f);
  w.AddEventHeader(1);
  const int n = 39 * 30;   // over more than one record
  for (int i = 0; i < n; ++i)
    w.AddParticle({ 1001, 0, 0, 1, 0, 0, float(i), 1 });
  w.EndParticles();
  w.AddEventTrailer(1, n);
  const unsigned int header = w.AddEventHeader(2);
  // The second shower is complete in the file, so opening succeeds and the failure comes from
  // Read, after it has gone to this header.
  w.Word(header, 3) = -1;   // an energy no shower has
  w.AddEventTrailer(2);
  w.AddRunTrailer(2);
  ScratchDir dir;
  w.Write(dir.File("run"));
  testdata::LogCapture log;
  CorsikaShowerFile file(dir.File("run"), eRead, true);
  evt::Event first;
  ASSERT_EQ(file.Read(first), eSuccess);
  // The iterator belongs to the first event, which must stay alive and must not be read into again
  // while the reference is used.
  utl::VShowerFileParticleIterator& it = *first.GetSimShower().GetGroundParticles().GetFileInterface();
  it.SetExternalShowerCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
  it.Rewind();
  // the records' times are 0, 1, 2 ... before the shift to the front
  double shift = 0;
  int i = 0;
  // Stopping after 100 particles leaves the walk inside the third particle sub-block, 2 * 39 + 22,
  // so it has to resume in the middle of one.
  for (; i < 100; ++i) {
    const utl::Particle* const p = it.GetOneParticle();
    ASSERT_NE(p, nullptr);
    if (!i)
      shift = -p->GetTime().GetInterval();
    EXPECT_NEAR(p->GetTime().GetInterval() + shift, i, 1e-6);
  }
  evt::Event second;
  EXPECT_EQ(file.Read(second), eFail);
  for (; const utl::Particle* const p = it.GetOneParticle(); ++i)
    EXPECT_NEAR(p->GetTime().GetInterval() + shift, i, 1e-6);
  // No particle was lost or delivered twice across the failed Read.
  EXPECT_EQ(i, n);
}


TEST(CorsikaShowerFile, InvalidTrailerFitIsLeftOut)
{
  const float nan = std::nanf("");
  const struct { unsigned int fWord; float fValue; } cases[] = {
    { 261, 0 }, { 261, -1 }, { 261, 2e13f }, { 261, nan },   // chi-square
    { 255, nan }, { 257, nan }, { 260, INFINITY }            // Nmax, Xmax, c
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fWord) + " " + std::to_string(c.fValue));
    FileWriter w = SmallRun(false, { 1 });
    w.Word(3, 255) = 100;   // Nmax
    w.Word(3, 261) = 3.5f;
    // Must come after the two lines above, since some cases overwrite the same words 255 and 261.
    w.Word(3, c.fWord) = c.fValue;
    ScratchDir dir;
    w.Write(dir.File("run"));
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("run"), eRead, true);
    evt::Event event;
    // A bad fit costs the shower its fit parameters and nothing else; Read still succeeds.
    ASSERT_EQ(file.Read(event), eSuccess);
    EXPECT_FALSE(event.GetSimShower().HasGHParameters());
    EXPECT_TRUE(log.Contains("CORISKA shower with invalid GH fit: Xmax="));
  }
}


TEST(CorsikaShowerFile, ImpossibleValuesFailTheirShower)
{
  const float nan = std::nanf("");
  // As a float this is 1.57079637, slightly above pi / 2 in double precision. A horizontal shower
  // must still be accepted, so the upper limit has to allow for that rounding.
  const float rightAngle = 1.5707963267948966;
  // One value is spoiled per row. NaN has its own rows because it compares false with every
  // number, so a check of the form x < 0 lets it through. Rows without text hold the permitted
  // extremes: zenith 0 and 90 degrees, a negative azimuth, and a negative height of the first
  // interaction.
  const struct {
    unsigned int fBlock;      // 1 the first shower's header, 3 its trailer
    unsigned int fWord;
    float fValue;
    const char* fText;        // empty: the shower is fine
  } cases[] = {
    { 1, 3, nan, "primary energy nan (GeV, above 0)" },
    { 1, 3, -5, "primary energy -5 (GeV, above 0)" },
    { 1, 3, 0, "primary energy 0" },
    { 1, 3, INFINITY, "primary energy inf" },
    { 1, 10, 1e30f, "zenith angle 1e+30 (rad, 0 to 90 degrees)" },
    { 1, 10, -0.1f, "zenith angle -0.1" },
    { 1, 10, 1.6f, "zenith angle 1.6" },
    { 1, 10, nan, "zenith angle nan" },
    { 1, 10, rightAngle, "" },
    { 1, 10, 0, "" },
    { 1, 11, nan, "azimuth nan" },
    { 1, 11, 100, "azimuth 100" },
    { 1, 11, -3, "" },
    { 1, 6, INFINITY, "height of the first interaction inf" },
    { 1, 6, -2e12f, "height of the first interaction -2e+12" },
    { 1, 6, -2e6f, "" },
    { 1, 46, 0, "number of observation levels 0 (1 to 10)" },
    { 1, 46, 11, "number of observation levels 11" },
    { 1, 46, nan, "number of observation levels nan" },
    { 1, 47, nan, "observation height nan" },
    { 1, 61, -1, "muon energy cut -1 (GeV, 0 or above)" },
    { 1, 62, nan, "electron energy cut nan" },
    { 1, 151, -1, "thinning radius -1" },
    { 1, 1, nan, "shower number nan" },
    { 1, 2, 0, "primary code 0" },
    { 1, 45, nan, "version nan" },
    { 1, 78, nan, "curved-atmosphere flag nan" },
    { 1, 157, INFINITY, "starting height inf" },
    { 3, 5, nan, "number of muons nan (0 or above)" },
    { 3, 1, nan, "trailer's shower number nan" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fBlock) + " " + std::to_string(c.fWord) + " " + std::to_string(c.fValue));
    // A thinned run, because the number of muons is taken from thinned trailers only. The second
    // shower, sub-blocks 4 to 6, stays intact to show that the failure is confined to the first.
    FileWriter w = SmallRun(true, { 1, 2 });
    w.Word(c.fBlock, c.fWord) = c.fValue;
    ScratchDir dir;
    w.Write(dir.File("run"));
    testdata::LogCapture log;
    CorsikaShowerFile file(dir.File("run"), eRead, true);
    evt::Event first;
    if (*c.fText) {
      EXPECT_EQ(file.Read(first), eFail);
      // The message names the shower by the number in its header. When that number is itself NaN
      // it prints 0; a NaN in the trailer's number leaves the 1 of the header.
      EXPECT_TRUE(log.Contains(std::string("CORSIKA shower ") + (c.fWord == 1 && c.fBlock == 1 ? "0" : "1") +
                               " at position 0 has values that no shower can have: " + c.fText))
        << log.Text();
    } else
      EXPECT_EQ(file.Read(first), eSuccess);
    // the next shower is read as before
    evt::Event second;
    ASSERT_EQ(file.Read(second), eSuccess);
    EXPECT_EQ(second.GetSimShower().GetShowerNumber(), 2);
    EXPECT_EQ(file.Read(second), eEOF);
  }
}


TEST(CorsikaShowerFile, AtmosphereDepthAndDensity)
{
  ScratchDir dir;
  SmallRun(false, { 1 }).Write(dir.File("run"));
  testdata::LogCapture log;
  CorsikaShowerFile file(dir.File("run"), eRead, true);
  // the density is minus the slope of the depth
  for (const double h : { 1000., 7000., 15000., 30000., 80000. }) {
    const double dh = 1;
    const double slope = (file.GetDepthVsHeight(h + dh) - file.GetDepthVsHeight(h - dh)) / (2 * dh);
    EXPECT_NEAR(file.GetDensityVsHeight(h) / -slope, 1, 1e-6) << h;
  }
  EXPECT_EQ(file.GetDensityVsHeight(-6000), 0) << "below the lowest layer";
  // straight up from 20 km, the slant depth is the vertical depth above (to
  // the integration's precision, steps of 0.01 g/cm^2 taken at their lower
  // ends)
  const double vertical = file.GetDepthVsHeight(20000) - file.GetDepthVsHeight(112829.2);
  // The arguments are the observation height in metres, the zenith angle there and the height at
  // which the track starts.
  EXPECT_NEAR(file.GetSlantDepthCurved(1400, 0, 20000) / vertical, 1, 2e-3);
  // and it grows with the zenith angle, about as 1/cos for small angles
  EXPECT_NEAR(file.GetSlantDepthCurved(1400, 0.5, 20000) / vertical, 1 / std::cos(0.5), 2e-3);
}


TEST(CorsikaShowerFile, MadeByTheEventFileHandle)
{
  ScratchDir dir;
  SmallRun(false, { 1, 2 }).Write(dir.File("run"));
  testdata::LogCapture log;
  // The handle picks the reader from the format argument; its calls must give the same results as
  // the CORSIKA reader used directly.
  EventFile file(dir.File("run"), eRead, eCorsika);
  EXPECT_EQ(file.GetNEvents(), 2);
  evt::Event event;
  EXPECT_EQ(file.Read(event), eSuccess);
  // The event still holds the first shower; that is a warning, not a failure.
  EXPECT_EQ(file.Read(event), eSuccess);
  EXPECT_EQ(file.Read(event), eEOF);
  try {
    EventFile bad(dir.File("run"), eWrite, eCorsika);
    FAIL();
  } catch (const utl::IOFailureException& e) {
    // The handle lets the reader's exception through: it can be caught as the general IO failure,
    // and its name still tells the format.
    EXPECT_EQ(e.GetExceptionName(), "Corsika IO exception");
  }
}


TEST(CorsikaShowerFile, AtmosphereWithoutFiniteDepthGivesTheBoundForEveryCurvedShower)
{
  // Air of 1e28 g/cm^3: the stepping in 0.01 g/cm^2 would take its whole
  // bound of 2e5 g/cm^2 for each shower without climbing a micrometre.
  FileWriter w(true);
  const unsigned int r = w.AddRunHeader(7.5f, 3);
  // For each of the five layers, word 259 + i is b and word 264 + i is c of the depth formula. The
  // density near the ground is b / c = 1e38 / 1e10 = 1e28 g/cm^3. The values must stay below the
  // largest float, about 3.4e38.
  for (unsigned int i = 0; i < 5; ++i) {
    w.Word(r, 259 + i) = 1e38f;
    w.Word(r, 264 + i) = 1e10f;
  }
  for (const float n : { 1.f, 2.f, 3.f }) {
    // The zenith angles 0.2, 0.4 and 0.6 differ, so the three showers ask for three different
    // tracks.
    const unsigned int h = w.AddEventHeader(n, 14, 100, 7.5f, 1.4e5f, 0.2f * n, 2e6f);
    // The flag selects the stepping along the curved path; a flat run would divide the vertical
    // depth by the cosine instead.
    w.Word(h, 78) = 1;   // curved
    w.AddEventTrailer(n, 0);
  }
  w.AddRunTrailer(3);
  ScratchDir dir;
  w.Write(dir.File("DAT000003"));
  testdata::LogCapture log;
  CorsikaShowerFile file(dir.File("DAT000003"), eRead, true);
  for (int n = 1; n <= 3; ++n) {
    evt::Event event;
    ASSERT_EQ(file.Read(event), eSuccess) << n;
    // the depth the stepping reaches at its bound (to its rounding)
    EXPECT_NEAR(event.GetSimShower().GetXFirst() / kGramPerSquareCentimeter, 2e5, 1e-3) << n;
  }
  EXPECT_TRUE(log.Contains("Slant depth integration stopped: the atmosphere of the run gives no finite depth"));
  // a track that starts above the top of the atmosphere crosses no air
  EXPECT_EQ(file.GetSlantDepthCurved(1400, 0, 2e5), 0);
}
