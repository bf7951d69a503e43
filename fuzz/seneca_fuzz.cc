// libFuzzer target: arbitrary bytes opened as a SENECA ground-particle file
// through io::EventFile; every shower is read and every ground particle
// walked, twice. Malformed input must end in utl::IOFailureException or a
// failed read, never in a crash, a hang or an unbounded allocation.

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

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

  /// Every shower takes at least its two-record header: a reading loop
  /// over more showers than that never ends.
  const std::size_t kSmallestShowerBytes = 48;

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
  static const ScratchFolder dir("seneca-fuzz");
  if (dir.fPath.empty())
    return 0;
  static const std::string path = dir.fPath + "/particles.sen";
  if (!WriteFile(path, reinterpret_cast<const char*>(data), size))
    return 0;

  try {
    io::EventFile file(path, io::eRead, io::eSeneca);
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
    // showers and byte positions that are not there
    file.FindEvent(0);
    file.FindEvent(2);
    file.GotoPosition(size + 1);
  } catch (const utl::IOFailureException&) {
  }
  return 0;
}
