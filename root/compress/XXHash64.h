#ifndef _root_XXHash64_h_
#define _root_XXHash64_h_

#include <cstddef>
#include <cstdint>

namespace rootio {

  /// XXH64 of n bytes with the given seed: the checksum in front of every
  /// LZ4 block of a ROOT record.
  std::uint64_t XXHash64(const void* data, std::size_t n, std::uint64_t seed = 0);

}

#endif
