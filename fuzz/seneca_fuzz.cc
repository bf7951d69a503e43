// libFuzzer target: arbitrary bytes opened as a SENECA ground-particle file
// through io::EventFile; every shower is read and every ground particle
// walked, twice. Malformed input must end in utl::IOFailureException or a
// failed read, never in a crash, a hang or an unbounded allocation.

#include <fuzz/SimulationFileFuzzing.h>

#include <utl/IOFailureException.h>

namespace {

  /// Every shower takes at least its two-record header.
  const std::size_t kSmallestShowerBytes = 48;

}


extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t* const data, const std::size_t size)
{
  fuzzing::SilenceLogger();
  static const fuzzing::ScratchFolder dir("seneca-fuzz");
  if (dir.fPath.empty())
    return 0;
  static const std::string path = dir.fPath + "/particles.sen";
  if (!fuzzing::WriteFile(path, reinterpret_cast<const char*>(data), size))
    return 0;

  try {
    io::EventFile file(path, io::eRead, io::eSeneca);
    fuzzing::ReadEveryShower(file, size, kSmallestShowerBytes);
    // showers and byte positions that are not there
    file.FindEvent(0);
    file.FindEvent(2);
    file.GotoPosition(size + 1);
  } catch (const utl::IOFailureException&) {
  }
  return 0;
}
