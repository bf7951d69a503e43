#ifndef _root_TUUID_h_
#define _root_TUUID_h_

#include <Rtypes.h>

#include <array>
#include <cstdint>

namespace rootio { class ReadBuffer; class WriteBuffer; }

/// Identifier of a file and its directories (16 bytes, version 1 on disk).
class TUUID {
public:
  /// A new random identifier.
  TUUID();
  const std::array<std::uint8_t, 16>& GetBytes() const { return fBytes; }
  /// u16 version (1) and the 16 bytes.
  void FillBuffer(rootio::WriteBuffer& b) const;
  void ReadBuffer(rootio::ReadBuffer& b);
  friend bool operator==(const TUUID& a, const TUUID& b) { return a.fBytes == b.fBytes; }

private:
  std::array<std::uint8_t, 16> fBytes;
};

#endif
