#ifndef _fwk_RandomEngineRegistry_h_
#define _fwk_RandomEngineRegistry_h_

#include <utl/RandomEngine.h>
#include <utl/Singleton.h>

#include <map>
#include <memory>

namespace fwk {

  /**
     The framework's random streams, one per use, each a Mersenne-Twister
     engine of CLHEP. Every stream starts from a fixed seed of its own, so
     that a run repeats exactly unless it is seeded otherwise.
  */
  class RandomEngineRegistry : public utl::Singleton<RandomEngineRegistry> {
  public:
    enum RandomEngineID : int {
      eDetector = 0,
      ePhysics = 1
    };

    /// The engine of that stream; an unknown stream raises
    /// utl::NonExistentComponentException.
    utl::RandomEngine& Get(RandomEngineID id);

    /// Restart one stream, or all (each from seed + its id), from a seed.
    void SetSeed(RandomEngineID id, long seed);
    void SetSeeds(long seed);
    /// Restart every stream from its default seed.
    void Reset();

    static long GetDefaultSeed(RandomEngineID id) { return 4357 + 1000 * long(id); }

  private:
    RandomEngineRegistry();
    ~RandomEngineRegistry() { }
    RandomEngineRegistry(const RandomEngineRegistry&) = delete;
    RandomEngineRegistry& operator=(const RandomEngineRegistry&) = delete;

    friend class utl::Singleton<RandomEngineRegistry>;

    std::map<RandomEngineID, std::unique_ptr<utl::RandomEngine>> fRegistry;
  };

}

#endif
