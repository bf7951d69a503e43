// libFuzzer target: arbitrary bytes opened as a CORSIKA particle file through
// io::EventFile; every shower is read (with its ".long" companion) and every
// ground particle walked, twice. Malformed input must end in an exception of
// the framework's I/O family or a failed read, never in a crash, a hang or
// an unbounded allocation.
//
// Input layout: the particle file, then, after the first "\nNORIXLONG\n", the
// text of the ".long" file. Without the separator there is no companion.

#include <io/EventFile.h>
#include <io/Status.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

  const std::string kSeparator = "\nNORIXLONG\n";

  /// Every shower takes at least one sub-block of the smaller layout
  /// (273 words): a reading loop over more showers than that never ends.
  const std::size_t kSmallestShowerBytes = 273 * 4;

  /// A folder of this process's own for the files it writes, removed at exit.
  struct ScratchFolder {
    explicit ScratchFolder(const std::string& prefix)
    {
      std::string pattern = "/tmp/" + prefix + "-XXXXXX";
      if (mkdtemp(&pattern[0]))
        fPath = pattern;
    }
    ~ScratchFolder()
    {
      std::error_code ignored;
      if (!fPath.empty())
        std::filesystem::remove_all(fPath, ignored);
    }
    std::string fPath;
  };

  std::ostream&
  NullStream()
  {
    static std::ostream sink(nullptr);
    return sink;
  }

  bool
  WriteFile(const std::string& path, const char* const data, const std::size_t size)
  {
    FILE* const out = std::fopen(path.c_str(), "wb");
    if (!out)
      return false;
    const bool ok = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && ok;
  }

  /// Touches every value of a particle, so that bad numbers reach the
  /// sanitizers' checks instead of staying unread.
  double
  Sum(const utl::Particle& p)
  {
    double s = p.GetWeight() + p.GetKineticEnergy() + p.GetTime().GetInterval();
    s += p.GetPosition().GetX(utl::CoordinateTransformer::GetRootCoordinateSystem());
    s += p.GetDirection().GetZ(utl::CoordinateTransformer::GetRootCoordinateSystem());
    return s + p.GetType();
  }

  void
  WalkParticles(evt::ShowerSimData& shower)
  {
    if (!shower.HasGroundParticles())
      return;
    utl::VShowerFileParticleIterator* const it = shower.GetGroundParticles().GetFileInterface();
    if (!it)
      return;
    it->SetExternalShowerCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
    volatile double sink = 0;
    for (int pass = 0; pass < 2; ++pass) {
      it->Rewind();
      while (const utl::Particle* const p = it->GetOneParticle())
        sink = sink + Sum(*p);
    }
  }

}


extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t* const data, const std::size_t size)
{
  static const bool quiet = (utl::ErrorLogger::GetInstance().SetStream(NullStream()), true);
  (void)quiet;
  static const ScratchFolder dir("corsika-fuzz");
  if (dir.fPath.empty())
    return 0;
  static const std::string path = dir.fPath + "/DAT000001";
  static const std::string longPath = path + ".long";

  const char* const bytes = reinterpret_cast<const char*>(data);
  const char* const end = bytes + size;
  const char* const split = std::search(bytes, end, kSeparator.begin(), kSeparator.end());
  if (!WriteFile(path, bytes, split - bytes))
    return 0;
  std::remove(longPath.c_str());
  if (split != end) {
    const char* const text = split + kSeparator.size();
    if (!WriteFile(longPath, text, end - text))
      return 0;
  }

  try {
    io::EventFile file(path, io::eRead, io::eCorsika);
    file.GetNEvents();
    const std::size_t maxReads = size / kSmallestShowerBytes + 2;
    for (std::size_t n = 0;; ++n) {
      if (n > maxReads)
        __builtin_trap();
      evt::Event event;
      const io::Status status = file.Read(event);
      if (status == io::eEOF)
        break;
      if (status == io::eSuccess && event.HasSimShower())
        WalkParticles(event.GetSimShower());
    }
    // the index answers for positions and numbers that are not there
    file.GotoPosition(0);
    file.FindEvent(1);
  } catch (const utl::IOFailureException&) {
  }
  return 0;
}
