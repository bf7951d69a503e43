#ifndef _fuzz_SimulationFileFuzzing_h_
#define _fuzz_SimulationFileFuzzing_h_

// What the fuzz targets of the simulation readers share: a scratch folder
// for the bytes, a silenced logger, and a walk over every shower and every
// ground particle that touches each value, so that bad numbers reach the
// sanitizers' checks instead of staying unread.

#include <io/EventFile.h>
#include <io/Status.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/ErrorLogger.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace fuzzing {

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

  inline std::ostream&
  NullStream()
  {
    static std::ostream sink(nullptr);
    return sink;
  }

  inline bool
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
  inline double
  Sum(const utl::Particle& p)
  {
    double s = p.GetWeight() + p.GetKineticEnergy() + p.GetTime().GetInterval();
    s += p.GetPosition().GetX(utl::CoordinateTransformer::GetRootCoordinateSystem());
    s += p.GetDirection().GetZ(utl::CoordinateTransformer::GetRootCoordinateSystem());
    return s + p.GetType();
  }

  inline void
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


  /// Sends the logger's messages nowhere, once per process.
  inline void
  SilenceLogger()
  {
    static const bool quiet = (utl::ErrorLogger::GetInstance().SetStream(NullStream()), true);
    (void)quiet;
  }

  /// Reads every shower and walks its particles twice. A file of `size`
  /// bytes whose showers each take at least `smallestShower` bytes cannot
  /// hold more showers than that: a reading loop past it would never end.
  inline void
  ReadEveryShower(io::EventFile& file, const std::size_t size, const std::size_t smallestShower)
  {
    file.GetNEvents();
    const std::size_t maxReads = size / smallestShower + 2;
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
  }

}

#endif
