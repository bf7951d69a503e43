// libFuzzer target: arbitrary bytes opened as a CORSIKA particle file through
// io::EventFile; every shower is read (with its ".long" companion) and every
// ground particle walked, twice. Malformed input must end in an exception of
// the framework's I/O family or a failed read, never in a crash, a hang or
// an unbounded allocation.
//
// Input layout: the particle file, then, after the first "\nNORIXLONG\n", the
// text of the ".long" file. Without the separator there is no companion.

#include <fuzz/SimulationFileFuzzing.h>

#include <utl/IOFailureException.h>

#include <algorithm>

namespace {

  const std::string kSeparator = "\nNORIXLONG\n";

  /// Every shower takes at least one sub-block of the smaller layout (273 words).
  const std::size_t kSmallestShowerBytes = 273 * 4;

}


extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t* const data, const std::size_t size)
{
  fuzzing::SilenceLogger();
  static const fuzzing::ScratchFolder dir("corsika-fuzz");
  if (dir.fPath.empty())
    return 0;
  static const std::string path = dir.fPath + "/DAT000001";
  static const std::string longPath = path + ".long";

  const char* const bytes = reinterpret_cast<const char*>(data);
  const char* const end = bytes + size;
  const char* const split = std::search(bytes, end, kSeparator.begin(), kSeparator.end());
  if (!fuzzing::WriteFile(path, bytes, split - bytes))
    return 0;
  std::remove(longPath.c_str());
  if (split != end) {
    const char* const text = split + kSeparator.size();
    if (!fuzzing::WriteFile(longPath, text, end - text))
      return 0;
  }

  try {
    io::EventFile file(path, io::eRead, io::eCorsika);
    fuzzing::ReadEveryShower(file, size, kSmallestShowerBytes);
    // the index answers for positions and numbers that are not there
    file.GotoPosition(0);
    file.FindEvent(1);
  } catch (const utl::IOFailureException&) {
  }
  return 0;
}
