// libFuzzer target: arbitrary bytes opened through io::EventFile as each
// kind of raw data-acquisition file (central surface-detector file, eye
// file, combined raw-event file); every event is read and its raw part
// walked, then the file is searched and positioned and read again.
// Malformed input must end in utl::IOFailureException at the opening or
// failed reads, never in a crash, a hang or an unbounded allocation.

#include <fuzz/FuzzFiles.h>

#include <io/EventFile.h>
#include <io/Status.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/TLumvek.h>
#include <rawdata/TLumvekHeader.h>
#include <rawdata/WimbEvent.h>
#include <rawdata/WimbFadc.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <utl/IOFailureException.h>

#include <RootMessages.h>

#include <cstdint>
#include <string>

namespace {

  /// Every event of a file takes at least the header of its key.
  const std::size_t kSmallestEventBytes = 16;

  void Quiet(rootio::EMessageLevel, const std::string&, const std::string&) { }


  /// Touches the values of a raw part, so that bad numbers reach the
  /// sanitizers' checks instead of staying unread.
  double
  Sum(const NorixEvent& raw)
  {
    double s = double(raw.Id());
    if (raw.HasSd()) {
      const WimbEvent& sd = raw.Sd();
      s += sd.Id + sd.T3.Second + sd.T3.SDPAngle + double(sd.KeyId) + sd.T3.Algorithm.size();
      for (const WimbStation& station : sd.Stations) {
        s += station.Id + station.Easting + station.Name.size();
        if (station.Fadc)
          s += station.Fadc->TraceLength + station.Fadc->Trace[2][1][WimbFadc::kNSamples - 1];
      }
    }
    for (auto eye = raw.EyesBegin(); eye != raw.EyesEnd(); ++eye) {
      const TLumvekHeader& h = *eye->GetEventHeader();
      s += h.GetEventNo() + h.GetEyeNo() + h.GetEventType() + h.GetEventClass() + h.GetMirrorTimeOffset(1);
    }
    return s;
  }


  /// Reads every event and touches its raw part.
  void
  ReadEveryEvent(io::EventFile& file, const std::size_t size)
  {
    static volatile double sink = 0;
    fuzzing::ReadEveryEvent(file, size, kSmallestEventBytes, [](const evt::Event& event) {
      if (event.HasRawEvent())
        sink = sink + Sum(event.GetRawEvent()) + double(event.GetHeader().GetId().size());
    });
  }

}


extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t* const data, const std::size_t size)
{
  fuzzing::SilenceLogger();
  static const bool quiet = (rootio::SetMessageHandler(&Quiet), true);
  (void)quiet;
  static const fuzzing::ScratchFolder dir("raw-files-fuzz");
  if (dir.fPath.empty())
    return 0;
  static const std::string path = dir.fPath + "/raw.root";
  if (!fuzzing::WriteFile(path, reinterpret_cast<const char*>(data), size))
    return 0;

  for (const io::Type type : { io::eKemb, io::eZarn, io::eIoNorix }) {
    try {
      io::EventFile file(path, io::eRead, type);
      file.GetNEvents();
      ReadEveryEvent(file, size);
      // searching and positioning answer for what is not there too
      file.FindEvent(1);
      file.GotoPosition(0);
      ReadEveryEvent(file, size);
    } catch (const utl::IOFailureException&) {
    }
  }
  return 0;
}
