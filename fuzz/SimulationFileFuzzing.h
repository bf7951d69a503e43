#ifndef _fuzz_SimulationFileFuzzing_h_
#define _fuzz_SimulationFileFuzzing_h_

// What the fuzz targets of the simulation readers share: a walk over every
// shower and every ground particle that touches each value, so that bad
// numbers reach the sanitizers' checks instead of staying unread.

#include <fuzz/FuzzFiles.h>

#include <io/EventFile.h>
#include <io/Status.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <cstdint>

namespace fuzzing {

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


  /// Reads every shower and walks its particles twice. A file of `size`
  /// bytes whose showers each take at least `smallestShower` bytes cannot
  /// hold more showers than that: a reading loop past it would never end.
  inline void
  ReadEveryShower(io::EventFile& file, const std::size_t size, const std::size_t smallestShower)
  {
    file.GetNEvents();
    ReadEveryEvent(file, size, smallestShower, [](evt::Event& event) {
      if (event.HasSimShower())
        WalkParticles(event.GetSimShower());
    });
  }

}

#endif
