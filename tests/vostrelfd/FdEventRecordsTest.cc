// A whole fluorescence-detector event through its records: in memory, as a
// key of a ROOT file and as an entry of a native event file, compared
// through the framework's accessors.
#include "FdEventBuilder.h"
#include "KeyRoundTrip.h"

#include <io/EventFile.h>
#include <io/FEvent_ROOT.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/FEvent.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>

using fevt::ComponentSelector;


TEST(FdEventRecords, WholeEventCopiedInAndOut)
{
  fevt::FEvent event;
  fdtest::BuildFullEvent(event);
  const io::FEvent_ROOT record(&event);
  fevt::FEvent out;
  EXPECT_EQ(0, record.Fill(&out));
  fdtest::ExpectSameFEvent(event, out);
}


TEST(FdEventRecords, WholeEventThroughAKey)
{
  fevt::FEvent event;
  fdtest::BuildFullEvent(event);
  fdtest::KeyFile file;
  const std::unique_ptr<io::FEvent_ROOT> read = file.RoundTrip(io::FEvent_ROOT(&event));
  fevt::FEvent out;
  EXPECT_EQ(0, read->Fill(&out));
  fdtest::ExpectSameFEvent(event, out);
}


TEST(FdEventRecords, WholeEventThroughANativeFile)
{
  const std::string path = "/tmp/vostrelfd-native-" + std::to_string(getpid()) + ".root";
  evt::Event event;
  event.GetHeader().SetId("fd-event");
  event.MakeFEvent();
  fdtest::BuildFullEvent(event.GetFEvent());
  evt::Event headerOnly;
  headerOnly.GetHeader().SetId("header-only");
  {
    io::EventFile file(path, io::eNew, io::eVostrel);
    file.Write(event);
    file.Write(headerOnly);
    file.Write(event);
    file.Close();
  }
  io::EventFile file(path, io::eRead, io::eVostrel);
  for (const bool withFd : { true, false, true }) {
    SCOPED_TRACE(withFd);
    evt::Event out;
    ASSERT_EQ(io::eSuccess, file.Read(out));
    ASSERT_EQ(withFd, out.HasFEvent());
    if (withFd)
      fdtest::ExpectSameFEvent(event.GetFEvent(), out.GetFEvent());
  }
  evt::Event end;
  EXPECT_EQ(io::eEOF, file.Read(end));
  file.Close();
  unlink(path.c_str());
}


TEST(FdEventRecords, ConsecutiveEntriesDoNotShareParts)
{
  // the file's one event record is refilled for every entry: a smaller FD
  // event after a larger one must come back without the larger one's parts
  const std::string path = "/tmp/vostrelfd-reuse-" + std::to_string(getpid()) + ".root";
  evt::Event large;
  large.MakeFEvent();
  fdtest::BuildFullEvent(large.GetFEvent());
  evt::Event small;
  small.MakeFEvent();
  fevt::FEvent& fd = small.GetFEvent();
  fd.MakeEye(4, ComponentSelector::eHasData);
  fd.GetEye(4).MakeTelescope(3, ComponentSelector::eHasData);
  fd.GetEye(4).GetTelescope(3).MakePixel(9, ComponentSelector::eHasData);
  fd.GetEye(4).GetTelescope(3).MakeChannel(9);
  {
    io::EventFile file(path, io::eNew, io::eVostrel);
    file.Write(large);
    file.Write(small);
    file.Write(large);
    file.Close();
  }
  io::EventFile file(path, io::eRead, io::eVostrel);
  for (const evt::Event* const expected : { &large, &small, &large }) {
    evt::Event out;
    ASSERT_EQ(io::eSuccess, file.Read(out));
    ASSERT_TRUE(out.HasFEvent());
    fdtest::ExpectSameFEvent(expected->GetFEvent(), out.GetFEvent());
  }
  file.Close();
  unlink(path.c_str());
}
