// Streamer switches change ROOT's class descriptions for the whole process,
// so each case runs in a child process of its own.
#include <io/EventFile.h>
#include <io/StreamerSwitch.h>

#include <evt/Event.h>
#include <evt/Header.h>

#include <TClass.h>
#include <TDataMember.h>
#include <TFile.h>
#include <TStreamerInfo.h>

#include <tests/common/LogCapture.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

  std::string
  TempPath(const std::string& name)
  {
    return "/tmp/vostrel-switch-" + std::to_string(getpid()) + "-" + name;
  }


  void
  WriteRawEvents(const std::string& path, const io::StreamerSwitch& streamerSwitch)
  {
    io::EventFile file(path, io::eNew, io::eVostrel, streamerSwitch);
    evt::Event event;
    event.GetHeader().SetId("raw");
    event.MakeRawEvent();
    file.Write(event);
    file.Write(event);
  }


  int
  CountRawEvents(const std::string& path)
  {
    io::EventFile file(path, io::eRead, io::eVostrel);
    evt::Event event;
    int n = 0;
    while (file.Read(event) == io::eSuccess)
      n += event.HasRawEvent();
    return n;
  }


  bool
  LayoutHasRawEvent(const std::string& path)
  {
    TFile file(path.c_str());
    const TStreamerInfo* const info = file.FindStreamerInfo("io::Event_ROOT", -1);
    return info && info->GetElement("fRawEvent");
  }


  /// Checks, reporting on stderr; the child's exit status carries the result.
  bool
  Check(const bool ok, const char* const what)
  {
    if (!ok)
      std::cerr << "failed: " << what << std::endl;
    return ok;
  }


  [[noreturn]]
  void
  RawSwitchCase()
  {
    const std::string before = TempPath("before.root");
    const std::string off = TempPath("off.root");
    const std::string later = TempPath("later.root");
    bool ok = true;

    WriteRawEvents(before, io::StreamerSwitch());
    ok &= Check(CountRawEvents(before) == 2, "raw events stored by default");
    ok &= Check(LayoutHasRawEvent(before), "layout with fRawEvent");
    // The default set leaves the simulated tank particles out.
    if (const TClass* const station = TClass::GetClass("io::StationSimData_ROOT"))
      if (const TDataMember* const particles = station->GetDataMember("fParticles"))
        ok &= Check(!particles->IsPersistent(), "tank particles off by default");

    io::StreamerSwitch noRaw;
    noRaw.SetRaw(false);
    WriteRawEvents(off, noRaw);
    ok &= Check(!TClass::GetClass("io::Event_ROOT")->GetDataMember("fRawEvent")->IsPersistent(),
                "member switched off");
    ok &= Check(CountRawEvents(off) == 0, "no raw events with the switch off");
    ok &= Check(!LayoutHasRawEvent(off), "layout without fRawEvent");

    // Switched off for the rest of the process, even with the switch on.
    WriteRawEvents(later, io::StreamerSwitch());
    ok &= Check(CountRawEvents(later) == 0, "still no raw events in a later file");

    // Reading is not cut short: the earlier file still gives its raw events.
    ok &= Check(CountRawEvents(before) == 2, "raw events of the earlier file read");

    for (const std::string& path : { before, off, later })
      unlink(path.c_str());
    std::exit(ok ? 0 : 1);
  }

}


TEST(StreamerSwitch, RawSwitchLeavesRawEventsOutOfEveryLaterFile)
{
  EXPECT_EXIT(RawSwitchCase(), ::testing::ExitedWithCode(0), "");
}


namespace vostrel_test {

  /// Stands for the simulated PMT record as files before its version 4
  /// stored it (registered under that record's name in a child process
  /// only, so that the program's own record is not disturbed).
  class OldPMTSimData : public TObject {
  public:
    double fPETimeDistribution = 1;
    double fBaseSignals = 2;
    double fFilterSignals = 3;
    double fFADCTraceHigh = 4;
    double fFADCTraceLow = 5;

    ClassDefOverride(OldPMTSimData, 3)
  };

}

using vostrel_test::OldPMTSimData;

TClass*
OldPMTSimData::Class()
{
  static TClass* const cl = rootio::RegisterClass<OldPMTSimData>("io::PMTSimData_ROOT");
  return cl;
}

const char* OldPMTSimData::Class_Name() { return "io::PMTSimData_ROOT"; }

ClassDictionary(OldPMTSimData)
{
  BaseClass(TObject);
  DataMember(fPETimeDistribution, "");
  DataMember(fBaseSignals, "");
  DataMember(fFilterSignals, "");
  DataMember(fFADCTraceHigh, "");
  DataMember(fFADCTraceLow, "");
}


namespace {

  [[noreturn]]
  void
  OldFileCase()
  {
    const std::string old = TempPath("old.root");
    const std::string current = TempPath("current.root");
    bool ok = true;

    WriteRawEvents(old, io::StreamerSwitch());
    {
      TFile file(old.c_str(), "update");
      const OldPMTSimData record;
      file.WriteObject(&record, "pmt");
      file.Close();
    }
    WriteRawEvents(current, io::StreamerSwitch());

    {
      testdata::LogCapture log;
      ok &= Check(CountRawEvents(old) == 2, "events of the old file read");
      ok &= Check(log.Contains("Turn OFF PMTSimData_ROOT, to prevent crashes while reading older "
                               "Vostrel data files"), "old-file warning");
    }
    {
      // Only that file is affected: others are read whole, without warning.
      testdata::LogCapture log;
      ok &= Check(CountRawEvents(current) == 2, "events of a current file read");
      ok &= Check(!log.Contains("Turn OFF"), "no warning for a current file");
    }
    for (const char* const name : { "io::PMTSimData_ROOT", "io::Station_ROOT" })
      if (const TClass* const cl = TClass::GetClass(name))
        if (const TDataMember* const m = cl->GetDataMember(name[4] == 'P' ? "fBaseSignals" : "fSimData"))
          ok &= Check(m->IsPersistent(), "members still written");

    // The marked members are skipped when the old file's own record is read.
    {
      TFile file(old.c_str());
      const TStreamerInfo* const info = file.FindStreamerInfo("io::PMTSimData_ROOT", 3);
      ok &= Check(info && info->GetElement("fBaseSignals"), "old layout stored");
    }

    unlink(old.c_str());
    unlink(current.c_str());
    std::exit(ok ? 0 : 1);
  }

}


TEST(StreamerSwitch, OldFileIsReadWithTheWarningAndAffectsNoOtherFile)
{
  EXPECT_EXIT(OldFileCase(), ::testing::ExitedWithCode(0), "");
}
