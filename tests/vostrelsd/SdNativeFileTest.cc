// The surface-detector part of events through a native event file: whole
// events member by member, the streamer switches of the simulation parts.
#include "common/LogCapture.h"
#include "vostrelsd/SdTestEvent.h"
#include "vostrelsd/ThroughFile.h"

#include <io/EventFile.h>
#include <io/StreamerSwitch.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <sevt/PMT.h>
#include <sevt/SEvent.h>
#include <sevt/Station.h>
#include <utl/NorixException.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

  evt::Event
  MakeEvent(const std::string& id)
  {
    evt::Event event;
    event.GetHeader().SetId(id);
    event.GetHeader().SetTime(utl::TimeStamp(1000000000, 5));
    event.MakeSEvent();
    sdtest::FillSEvent(event.GetSEvent());
    return event;
  }

  /// Two events with surface-detector parts around a header-only one.
  void
  WriteEvents(const std::string& name, const io::StreamerSwitch& streamerSwitch)
  {
    io::EventFile out(name, io::eNew, io::eVostrel, streamerSwitch);
    out.Write(MakeEvent("ev1"));
    evt::Event headerOnly;
    headerOnly.GetHeader().SetId("ev2");
    out.Write(headerOnly);
    out.Write(MakeEvent("ev3"));
    out.Close();
  }

  void
  ReadAndCompare(const std::string& name, const sdtest::Expected& expected)
  {
    const evt::Event written = MakeEvent("ev");
    io::EventFile in(name, io::eRead, io::eVostrel);
    ASSERT_EQ(3, in.GetNEvents());
    evt::Event read;
    for (const bool withSEvent : { true, false, true }) {
      ASSERT_EQ(io::eSuccess, in.Read(read));
      ASSERT_EQ(withSEvent, read.HasSEvent());
      if (withSEvent)
        sdtest::ExpectStoredEvent(written.GetSEvent(), read.GetSEvent(), expected);
    }
    EXPECT_EQ(io::eEOF, in.Read(read));
  }

  void
  WriteAndCompare(const io::StreamerSwitch& streamerSwitch, const sdtest::Expected& expected)
  {
    const sdtest::ScratchFile file("sdevents");
    WriteEvents(file.Name(), streamerSwitch);
    ReadAndCompare(file.Name(), expected);
  }

  /// Runs `body` in a process of its own, where no file written before has
  /// switched record members off; fails when the body fails there.
  void
  InFreshProcess(const std::function<void()>& body)
  {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
      {
        body();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  }

}


TEST(SdNativeFileTest, WholeEventsComeBackWithoutTankParticlesByDefault)
{
  sdtest::Expected expected;
  expected.fWithParticles = false;
  WriteAndCompare(io::StreamerSwitch(), expected);
}


TEST(SdNativeFileTest, TankParticlesAreStoredWhenSwitchedOnInAFreshProcess)
{
  InFreshProcess([] {
    io::StreamerSwitch on;
    on.SetSDSimTankParticles(true);
    WriteAndCompare(on, sdtest::Expected());
  });
}


TEST(SdNativeFileTest, SwitchedOffTankParticlesStayOffInTheProcess)
{
  InFreshProcess([] {
    sdtest::Expected without;
    without.fWithParticles = false;
    WriteAndCompare(io::StreamerSwitch(), without);
    io::StreamerSwitch on;
    on.SetSDSimTankParticles(true);
    WriteAndCompare(on, without);
  });
}


TEST(SdNativeFileTest, PhotoElectronDistributionsSwitchedOff)
{
  InFreshProcess([] {
    io::StreamerSwitch off;
    off.SetSDSimPETimeDistribution(false);
    sdtest::Expected expected;
    expected.fWithParticles = false;
    expected.fWithPETimeDistributions = false;
    WriteAndCompare(off, expected);
  });
}


TEST(SdNativeFileTest, StoredTankParticlesAreReadAfterTheSwitchWentOff)
{
  InFreshProcess([] {
    const sdtest::ScratchFile withParticles("with-particles");
    io::StreamerSwitch on;
    on.SetSDSimTankParticles(true);
    WriteEvents(withParticles.Name(), on);
    // writing with the default switch leaves them out from now on ...
    const sdtest::ScratchFile without("without-particles");
    WriteEvents(without.Name(), io::StreamerSwitch());
    // ... but a file that holds them is read whole
    ReadAndCompare(withParticles.Name(), sdtest::Expected());
  });
}


TEST(SdNativeFileTest, DamagedFileGivesFailureNotCrash)
{
  const sdtest::ScratchFile file("sd-intact");
  WriteEvents(file.Name(), io::StreamerSwitch());
  std::ifstream in(file.Name(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 10000u);

  // one damage at a time, spread over the file, and the file cut short:
  // reading either fails in the framework's way or gives events
  const sdtest::ScratchFile damagedFile("sd-damaged");
  std::vector<std::string> damages;
  for (std::size_t at = 300; at < bytes.size(); at += bytes.size() / 40) {
    std::string damaged = bytes;
    for (std::size_t i = at; i < at + 8 && i < damaged.size(); ++i)
      damaged[i] = char(~damaged[i]);
    damages.push_back(damaged);
  }
  damages.push_back(bytes.substr(0, bytes.size() * 2 / 3));
  testdata::LogCapture log;
  for (const std::string& damaged : damages) {
    {
      std::ofstream out(damagedFile.Name(), std::ios::binary | std::ios::trunc);
      out << damaged;
    }
    try {
      io::EventFile damagedIn(damagedFile.Name(), io::eRead, io::eVostrel);
      evt::Event event;
      for (int n = 0; n < 10 && damagedIn.Read(event) == io::eSuccess; ++n)
        ;
    } catch (const utl::NorixException&) {
    }
  }
}
