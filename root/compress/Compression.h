#ifndef _root_Compression_h_
#define _root_Compression_h_

// The compressed form of ROOT records. Nothing else in the layer knows the
// block framing: a record's data part is either stored raw (its stored size
// equals its uncompressed size) or is a run of blocks, each a 9-byte header
// (2-letter algorithm tag, method byte, little-endian 24-bit compressed and
// uncompressed sizes) and a payload of at most 0xFFFFFF input bytes.

#include <cstddef>
#include <vector>

namespace rootio {

  /// ROOT's algorithm numbers in the compression setting 100*algorithm+level.
  enum ECompressionAlgorithm {
    eUseGlobalCompression = 0,  ///< zlib in standard builds
    eZLIB = 1,
    eLZMA = 2,
    eOldCompression = 3,        ///< never written; read is refused
    eLZ4 = 4,
    eZSTD = 5
  };

  /// Largest input of one compressed block.
  const std::size_t kMaxCompressionBlock = 0xFFFFFF;

  /// Turns the stored data part of a record (`stored`, `storedSize` bytes)
  /// into exactly `objlen` bytes at `out`. A record with storedSize == objlen
  /// is raw and copied. Reads ZL, XZ, L4 (checking its XXH64) and ZS blocks;
  /// throws rootio::RootIOException for anything malformed, for a size that
  /// does not add up, or for a checksum that does not match. `context` names
  /// the record in messages.
  void Decompress(const char* stored, std::size_t storedSize, char* out, std::size_t objlen,
                  const char* context = "record");

  /// The same into a new buffer, which grows block by block as blocks
  /// decompress, so that a size claimed by a damaged record costs memory
  /// only for data that is really there.
  std::vector<char> Decompress(const char* stored, std::size_t storedSize, std::size_t objlen,
                               const char* context = "record");

  /// Compresses `n` bytes with `settings` (100*algorithm + level; algorithm 0
  /// is zlib). Replaces `out` by the blocks and returns true; returns false
  /// (record to be stored raw; `out` then holds nothing of use) when the
  /// level is 0, or when compression would not make the data smaller.
  bool Compress(const char* in, std::size_t n, int settings, std::vector<char>& out);

  /// The same into `out`, which has room for `n` bytes: returns the size of
  /// the blocks, or 0 where Compress returns false.
  std::size_t CompressInto(const char* in, std::size_t n, int settings, char* out);

}

#endif
