/*
 * Owns one random engine per id, created with its default seed. Callers draw from the engines by
 * reference, and reseeding changes them in place, so those references stay valid.
 */
#include <fwk/RandomEngineRegistry.h>

#include <utl/NonExistentComponentException.h>


#include <sstream>

namespace fwk {

  RandomEngineRegistry::RandomEngineRegistry()
  {
    for (const RandomEngineID id : { eDetector, ePhysics })
      fRegistry[id].reset(new utl::RandomEngine(GetDefaultSeed(id)));
  }


  utl::RandomEngine&
  RandomEngineRegistry::Get(const RandomEngineID id)
  {
    const auto it = fRegistry.find(id);
    if (it == fRegistry.end()) {
      std::ostringstream msg;
      msg << "No random engine with id " << int(id);
      throw utl::NonExistentComponentException(msg.str());
    }
    return *it->second;
  }


  void
  RandomEngineRegistry::SetSeed(const RandomEngineID id, const long seed)
  {
    Get(id).SetSeed(seed);
  }


  void
  RandomEngineRegistry::SetSeeds(const long seed)
  {
    // Adding the id gives each engine a different seed: from 100, an engine with id 2 would get
    // 102.
    for (auto& entry : fRegistry)
      entry.second->SetSeed(seed + long(entry.first));
  }


  void
  RandomEngineRegistry::Reset()
  {
    for (auto& entry : fRegistry)
      entry.second->SetSeed(GetDefaultSeed(entry.first));
  }

}
