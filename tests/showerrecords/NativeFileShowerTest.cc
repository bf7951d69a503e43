// Showers through the native event file: written with io::EventFile,
// read back entry by entry, read by an independent reader, and the photon
// switch that leaves the simulated photon sets out.

#include "ShowerTestEvents.h"

#include <io/EventFile.h>
#include <io/StreamerSwitch.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSimData.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace showertest;

namespace {

  std::string
  TempName(const std::string& stem)
  {
    return testing::TempDir() + "/showerrecords-file-" + std::to_string(::getpid()) + "-" + stem + ".root";
  }

  // Ties a file's lifetime to a scope. Removing it in the constructor too clears a leftover of the
  // same name, and removing it in the destructor cleans up even when a failed ASSERT returns
  // early.
  struct RemovedFile {
    explicit RemovedFile(const std::string& stem) : fName(TempName(stem)) { std::remove(fName.c_str()); }
    ~RemovedFile() { std::remove(fName.c_str()); }
    const std::string fName;
  };

  // Each shower part is made before it is assigned to, because the getters hand out a reference to
  // a part that has to exist. The event has no station or eye data, which the photon test does not
  // need.
  evt::Event
  MakeShowerEvent(const std::string& id)
  {
    evt::Event event;
    event.GetHeader().SetId(id);
    event.GetHeader().SetTime(utl::TimeStamp(1000000000, 5));
    event.MakeSimShower();
    event.GetSimShower() = MakeFullSimShower();
    event.MakeRecShower();
    event.GetRecShower() = MakeFullRecShower();
    return event;
  }

}


// Writes three events with ever fewer parts and reads them all into one event object. Any part
// left over from the entry before would show up as a part that the current entry never had.
TEST(NativeFileShowers, ShowersComeBackEntryByEntryAndRecordReuseDropsThem)
{
  RemovedFile file("showers");
  const evt::Event withShowers = MakeEventWithEveryPart("both");
  evt::Event simOnly;
  simOnly.GetHeader().SetId("sim");
  simOnly.MakeSimShower();
  simOnly.GetSimShower() = MakeBareSimShower();
  evt::Event headerOnly;
  headerOnly.GetHeader().SetId("none");
  {
    // The block ends the writer before the same path is opened for reading.
    io::EventFile out(file.fName, io::eNew, io::eVostrel);
    out.Write(withShowers);
    out.Write(simOnly);
    out.Write(headerOnly);
    out.Close();
  }

  io::EventFile in(file.fName, io::eRead, io::eVostrel);
  ASSERT_EQ(in.GetNEvents(), 3);
  // Deliberately declared once for all the reads below; a fresh event for each read would hide
  // parts that are not dropped.
  evt::Event event;
  ASSERT_EQ(in.Read(event), io::eSuccess);
  EXPECT_EQ(event.GetHeader().GetId(), "both");
  EXPECT_EQ(event.GetHeader().GetTime().GetGPSSecond(), 1000000000u);
  ASSERT_TRUE(event.HasSEvent());
  EXPECT_TRUE(event.GetSEvent().HasStation(101));
  ASSERT_TRUE(event.HasFEvent());
  EXPECT_TRUE(event.GetFEvent().HasEye(2));
  ASSERT_TRUE(event.HasSimShower());
  ASSERT_TRUE(event.HasRecShower());
  ExpectSimShowerAsWritten(withShowers.GetSimShower(), event.GetSimShower());
  ExpectRecShowerAsWritten(withShowers.GetRecShower(), event.GetRecShower());

  // The object still holds both showers and the detector events of "both". After this read only
  // the simulated shower may remain, and it must be the bare one, without the fit and profile of
  // the first.
  ASSERT_EQ(in.Read(event), io::eSuccess);
  EXPECT_EQ(event.GetHeader().GetId(), "sim");
  EXPECT_FALSE(event.HasSEvent());
  EXPECT_FALSE(event.HasFEvent());
  ASSERT_TRUE(event.HasSimShower());
  EXPECT_FALSE(event.HasRecShower());
  EXPECT_FALSE(event.GetSimShower().HasGHParameters());
  EXPECT_FALSE(event.GetSimShower().HasLongitudinalProfile());
  EXPECT_EQ(event.GetSimShower().GetEnergy(), 1e19);
  EXPECT_TRUE(event.GetSimShower().HasTimeStamp());

  // The last entry has no shower, so the simulated shower of "sim" must go as well.
  ASSERT_EQ(in.Read(event), io::eSuccess);
  EXPECT_EQ(event.GetHeader().GetId(), "none");
  EXPECT_FALSE(event.HasSimShower());
  EXPECT_FALSE(event.HasRecShower());
  // Three entries were written, so the fourth read reports the end of the file and not an error.
  EXPECT_EQ(in.Read(event), io::eEOF);
}


// The switch is process-wide from the first file written with it, so it
// is tried in a child process of its own.
TEST(NativeFileShowersDeathTest, PhotonSwitchLeavesThePhotonSetsOutOfThisAndLaterFiles)
{
  // Writes one event with the given switch. MakeShowerEvent always supplies photon sets, so their
  // absence on reading comes from the switch and not from the event.
  const auto write = [](const std::string& name, const bool photonSwitch) {
    io::StreamerSwitch streamerSwitch;
    streamerSwitch.SetFDSimPhotonTraces(photonSwitch);
    io::EventFile out(name, io::eNew, io::eVostrel, streamerSwitch);
    out.Write(MakeShowerEvent("photons"));
    out.Close();
  };
  // 1 with photon sets, 0 without, -1 when the rest of the shower is amiss
  const auto photonsIn = [](const std::string& name) {
    // Checks the fit, the muon profile and the shower number 17 first, so that a 0 means that just
    // the photons are missing and not that the shower was lost.
    io::EventFile in(name, io::eRead, io::eVostrel);
    evt::Event event;
    if (in.Read(event) != io::eSuccess || !event.HasSimShower())
      return -1;
    const evt::ShowerSimData& sim = event.GetSimShower();
    if (!sim.HasGHParameters() || !sim.HasLongitudinalProfile(Sim::eMuon) || sim.GetShowerNumber() != 17)
      return -1;
    // A range whose first and last iterators differ is not empty. One filled set out of the four
    // is enough for 1, so 0 means that all four are empty.
    const bool any = sim.FirstFluorescenceWavelength() != sim.LastFluorescenceWavelength() ||
      sim.FirstCherenkovWavelength() != sim.LastCherenkovWavelength() ||
      sim.FirstCherenkovBeamWavelength() != sim.LastCherenkovBeamWavelength() ||
      sim.FirstCherenkovBeamProductionWavelength() != sim.LastCherenkovBeamProductionWavelength();
    return any ? 1 : 0;
  };

  // The child leaves through _Exit, which runs no destructors. A forked child shares these names,
  // and the parent's objects remove the files it wrote.
  RemovedFile before("switch-before");
  RemovedFile off("switch-off");
  RemovedFile later("switch-later");
  // The order of the writes is the test: on gives 1, then off gives 0, then on again still gives 0
  // because the earlier off persists. Reading the first file once more must still give 1. Any
  // other outcome prints the four values and exits with 1.
  EXPECT_EXIT(
    {
      write(before.fName, true);
      const int beforeSwitch = photonsIn(before.fName);
      write(off.fName, false);
      const int switchedOff = photonsIn(off.fName);
      write(later.fName, true);
      const int laterFile = photonsIn(later.fName);
      // reading is never cut short by the switch
      const int beforeAgain = photonsIn(before.fName);
      const bool ok = beforeSwitch == 1 && switchedOff == 0 && laterFile == 0 && beforeAgain == 1;
      if (!ok)
        std::fprintf(stderr, "photon sets: before %d, off %d, later %d, before again %d\n",
                     beforeSwitch, switchedOff, laterFile, beforeAgain);
      std::_Exit(ok ? 0 : 1);
    },
    ::testing::ExitedWithCode(0), "");

  // in this process the switch was never used: photons are written
  RemovedFile on("switch-on");
  // Also shows that switching off in the child did not reach this process. An earlier write with
  // the switch off in this process would make this check fail.
  write(on.fName, true);
  EXPECT_EQ(photonsIn(on.fName), 1);
}
