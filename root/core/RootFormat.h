#ifndef _root_RootFormat_h_
#define _root_RootFormat_h_

// Constants of ROOT's on-disk format shared by the buffers, keys and files.

#include <cstddef>
#include <cstdint>

namespace rootio {

  /// Set in a 32-bit byte count (and seen as 0x4000 in its first 16 bits).
  const std::uint32_t kByteCountMask = 0x40000000;
  const std::uint16_t kByteCountVMask = 0x4000;
  /// Largest class version; larger values in a version word are byte counts.
  const std::int16_t kMaxVersion = 0x3FFF;
  /// Or-ed into a collection's version when it is written member-wise.
  const std::uint16_t kStreamedMemberWise = 0x4000;
  /// Tag words of object pointers.
  const std::uint32_t kNewClassTag = 0xFFFFFFFF;
  const std::uint32_t kClassMask = 0x80000000;
  const std::uint32_t kNullTag = 0;
  /// Added to buffer offsets so that offset 0 is never a valid tag.
  const std::uint32_t kMapOffset = 2;
  /// Largest byte count or offset in one buffer.
  const std::uint32_t kMaxMapCount = 0x3FFFFFFE;

  /// Largest uncompressed object or basket this layer accepts from a file;
  /// bounds every allocation driven by a size read from disk.
  const std::size_t kMaxRecordBytes = 0x3FFFFFFE;
  /// Largest nesting of objects inside objects while reading.
  const int kMaxNestingDepth = 200;

  /// First record of every file.
  const std::int64_t kBEGIN = 100;
  /// Files grow to 64-bit pointers beyond this size.
  const std::int64_t kStartBigFile = 2000000000;

  /// TObject bits stored in fBits.
  const std::uint32_t kIsOnHeap = 0x01000000;
  const std::uint32_t kNotDeleted = 0x02000000;
  const std::uint32_t kIsReferenced = 1u << 4;

}

#endif
