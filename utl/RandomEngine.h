#ifndef _utl_RandomEngine_h_
#define _utl_RandomEngine_h_

#include <CLHEP/Random/MTwistEngine.h>
#include <CLHEP/Random/RandomEngine.h>

#include <memory>

namespace utl {

  /// One stream of random numbers: a CLHEP Mersenne-Twister engine,
  /// seedable so that runs can be repeated.
  class RandomEngine {
  public:
    typedef CLHEP::HepRandomEngine RandomEngineType;

    explicit RandomEngine(long seed);

    /// The same engine object for the whole life of the stream, also
    /// across reseeding.
    RandomEngineType& GetEngine() { return *fEngine; }
    const RandomEngineType& GetEngine() const { return *fEngine; }

    /// Restart the stream: the numbers that follow are those of a new
    /// engine of this seed.
    void SetSeed(long seed);
    long GetSeed() const { return fEngine->getSeed(); }

  private:
    // Reseeding a CLHEP engine in place keeps its position in the current
    // block of numbers, so a fresh engine's state is copied in instead.
    std::unique_ptr<CLHEP::MTwistEngine> fEngine;
  };

}

#endif
