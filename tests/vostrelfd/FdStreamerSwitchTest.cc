// The streamer switches of the fluorescence-detector records. They change
// ROOT's class descriptions for the whole process, so each case runs in a
// child process of its own.
#include "FdEventBuilder.h"

#include <io/EventFile.h>
#include <io/StreamerSwitch.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/FEvent.h>

#include <TFile.h>
#include <TStreamerInfo.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

  // The process id keeps the files of the two cases apart, since each case runs in its own child
  // and calls this there.
  std::string
  TempPath(const std::string& name)
  {
    return "/tmp/vostrelfd-switch-" + std::to_string(getpid()) + "-" + name;
  }


  // Writes one full event to a new file. The switch goes in through the file's constructor, before
  // any record is streamed.
  void
  WriteFdEvent(const std::string& path, const io::StreamerSwitch& streamerSwitch)
  {
    io::EventFile file(path, io::eNew, io::eVostrel, streamerSwitch);
    evt::Event event;
    // The event starts without fluorescence-detector data, and the builder needs an existing
    // FEvent to fill.
    event.MakeFEvent();
    fdtest::BuildFullEvent(event.GetFEvent());
    file.Write(event);
    // The path is opened again for reading right afterwards, so the file has to be complete by
    // then.
    file.Close();
  }


  /// The first event's telescope 2 of eye 1, handed to `check`.
  bool
  ReadTelescope(const std::string& path, const std::function<bool(const fevt::Telescope&)>& check)
  {
    io::EventFile file(path, io::eRead, io::eVostrel);
    evt::Event event;
    // The order matters: each Has test guards the Get call that follows it. A failed read, a
    // missing eye 1 or a missing telescope 2 counts as a failed check instead of ending the child.
    if (file.Read(event) != io::eSuccess || !event.HasFEvent() || !event.GetFEvent().HasEye(1) ||
        !event.GetFEvent().GetEye(1).HasTelescope(2))
      return false;
    return check(event.GetFEvent().GetEye(1).GetTelescope(2));
  }


  // Looks at the class description kept in the file rather than at the data, so it tells whether a
  // member was left out of the format or was merely empty. False both when there is no description
  // of the class and when the member is not in it.
  bool
  LayoutHas(const std::string& path, const char* const className, const char* const member)
  {
    TFile file(path.c_str());
    const TStreamerInfo* const info = file.FindStreamerInfo(className, -1);
    return info && info->GetElement(member);
  }


  // Reports in the child, where a gtest expectation would not reach the parent's result. It
  // returns its argument, and callers join results with &=, which does not short-circuit, so later
  // checks still run after a failure.
  bool
  Check(const bool ok, const char* const what)
  {
    if (!ok)
      std::cerr << "failed: " << what << std::endl;
    return ok;
  }


  bool
  HasChannelsAndPixelSimulation(const fevt::Telescope& telescope)
  {
    return telescope.GetNActiveChannels() == 2 && telescope.GetPixel(101).HasSimData();
  }


  // The order of the three files is the point of this case: one with defaults, one with photon
  // traces off, then one with defaults again. As the switch changes the class descriptions of the
  // process, the first file has to be written before it is used.
  [[noreturn]]
  void
  PhotonTraceSwitchCase()
  {
    const std::string before = TempPath("before.root");
    const std::string off = TempPath("off.root");
    const std::string later = TempPath("later.root");
    bool ok = true;

    WriteFdEvent(before, io::StreamerSwitch());
    ok &= Check(ReadTelescope(before, HasChannelsAndPixelSimulation), "channels and pixel simulation by default");

    io::StreamerSwitch noTraces;
    noTraces.SetFDSimPhotonTraces(false);
    WriteFdEvent(off, noTraces);
    ok &= Check(!LayoutHas(off, "io::Telescope_ROOT", "fChannels"), "layout without channels");
    ok &= Check(!LayoutHas(off, "io::Pixel_ROOT", "fSimData"), "layout without pixel simulation");
    // The photon trace switch must not take the telescope's own simulation record with it.
    ok &= Check(LayoutHas(off, "io::Telescope_ROOT", "fSim"), "layout still with telescope simulation");
    ok &= Check(ReadTelescope(off, [](const fevt::Telescope& telescope) {
      const fevt::Pixel& pixel = telescope.GetPixel(101);
      return telescope.GetNActiveChannels() == 0 && telescope.GetNActivePixels() == 2 && !pixel.HasSimData() &&
             pixel.HasRecData() && pixel.HasTriggerData() && telescope.HasSimData() && telescope.HasTriggerData();
    }), "telescope without channels, pixels without simulation, the rest kept");

    // A default switch does not bring the members back: once removed, they stay out of files
    // written later by this process.
    WriteFdEvent(later, io::StreamerSwitch());
    ok &= Check(ReadTelescope(later, [](const fevt::Telescope& telescope) {
      return telescope.GetNActiveChannels() == 0 && !telescope.GetPixel(101).HasSimData();
    }), "still left out of a later file");
    // The file written first must still give its channels and pixel simulation after the switch
    // has been used.
    ok &= Check(ReadTelescope(before, HasChannelsAndPixelSimulation), "the earlier file still read whole");

    // The files go before std::exit, because nothing after that call runs.
    for (const std::string& path : { before, off, later })
      unlink(path.c_str());
    std::exit(ok ? 0 : 1);
  }


  // The counterpart with the other switch: the telescope loses its simulation record, while
  // channels and pixel simulation have to stay.
  [[noreturn]]
  void
  TelescopeSimulationSwitchCase()
  {
    const std::string off = TempPath("nosim.root");
    bool ok = true;

    io::StreamerSwitch noSimulation;
    noSimulation.SetFDSimTelescope(false);
    WriteFdEvent(off, noSimulation);
    ok &= Check(!LayoutHas(off, "io::Telescope_ROOT", "fSim"), "layout without telescope simulation");
    ok &= Check(LayoutHas(off, "io::Telescope_ROOT", "fChannels"), "layout still with channels");
    ok &= Check(ReadTelescope(off, [](const fevt::Telescope& telescope) {
      return !telescope.HasSimData() && telescope.HasTriggerData() && HasChannelsAndPixelSimulation(telescope);
    }), "telescope without simulation, the rest kept");

    unlink(off.c_str());
    std::exit(ok ? 0 : 1);
  }

}


// The case runs in a child process, and its exit code carries the verdict: 0 when each check held,
// 1 otherwise.
TEST(FdStreamerSwitch, PhotonTracesLeaveChannelsAndPixelSimulationOut)
{
  EXPECT_EXIT(PhotonTraceSwitchCase(), ::testing::ExitedWithCode(0), "");
}


TEST(FdStreamerSwitch, TelescopeSimulationLeavesItOut)
{
  EXPECT_EXIT(TelescopeSimulationSwitchCase(), ::testing::ExitedWithCode(0), "");
}
