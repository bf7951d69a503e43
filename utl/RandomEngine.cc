/*
 * Creates and reseeds the engine; assigning into the existing object keeps references from
 * GetEngine valid.
 */
#include <utl/RandomEngine.h>

namespace utl {

  RandomEngine::RandomEngine(const long seed) :
    fEngine(new CLHEP::MTwistEngine(seed))
  { }


  void
  RandomEngine::SetSeed(const long seed)
  {
    *fEngine = CLHEP::MTwistEngine(seed);
  }

}
