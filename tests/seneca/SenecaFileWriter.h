#ifndef _tests_seneca_SenecaFileWriter_h_
#define _tests_seneca_SenecaFileWriter_h_

// Writes small SENECA particle files record by record: the word encodings
// are the inverse of the reader's, so that fixtures show the exact bytes.

#include <tests/common/ScratchDir.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace testseneca {

  /// Three bytes of an integer word; negative values in two's complement or,
  /// with signMagnitude, as magnitude with bit 23 set.
  inline std::string
  IntWord(const int value, const bool signMagnitude = false)
  {
    std::uint32_t v;
    if (value >= 0)
      v = value;
    else if (signMagnitude)
      v = (1u << 23) | static_cast<std::uint32_t>(-value);
    else
      v = static_cast<std::uint32_t>(value + (1 << 24));
    const char b[3] = { char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF) };
    return std::string(b, 3);
  }

  /// Three bytes of a float word: the sign, the exponent less 64 and the top
  /// sixteen fraction bits of the single-precision value (the rest is cut).
  inline std::string
  FloatWord(const float value)
  {
    if (value == 0)
      return std::string(3, '\0');
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const std::uint32_t exponent = bits >> 23 & 0xFF;
    if (exponent < 64 || exponent > 191)
      throw std::range_error("value outside the range of a SENECA float word");
    const std::uint32_t m = bits >> 7 & 0xFFFF;
    const char b[3] = { char(m & 0xFF), char(m >> 8), char((bits >> 31) << 7 | (exponent - 64)) };
    return std::string(b, 3);
  }

  inline std::string
  Bytes(std::initializer_list<unsigned char> bytes)
  {
    return std::string(bytes.begin(), bytes.end());
  }


  class FileWriter {
  public:
    static const unsigned int kRecord = 24;

    /// Opens with the file header: magic, version text, model names and,
    /// when withMarker, the -999 record with heights and integers.
    explicit
    FileWriter(const std::string& version = "1.5", const std::string& hadronic = "QGS01",
               const std::string& em = "GHEISHA", const bool withMarker = true)
    {
      std::string h = IntWord(7234931) + std::string(4, '\0');
      Field(h, version, 4);
      Field(h, hadronic, 6);
      Field(h, em, 7);
      if (withMarker)
        h += IntWord(-999) + FloatWord(1400) + FloatWord(1450) + FloatWord(1500) + FloatWord(1e5f) +
             IntWord(80) + IntWord(-3) + IntWord(12);
      h.resize(2 * kRecord, '\0');
      fBytes = h;
    }

    /// A shower header: energy in GeV, SENECA primary code, angles in radians.
    FileWriter&
    Event(const float e0, const int id0, const float theta = 0, const float phi = 0)
    {
      std::string r = IntWord(-990);
      r.resize(kRecord, '\0');
      r += IntWord(-998) + FloatWord(e0) + IntWord(id0) + FloatWord(theta) + FloatWord(phi);
      r.resize(2 * kRecord, '\0');
      fBytes += r;
      return *this;
    }

    FileWriter&
    Particle(const int id, const float weight, const float x, const float y, const float t,
             const float px, const float py, const float pz)
    {
      fBytes += IntWord(id) + FloatWord(weight) + FloatWord(x) + FloatWord(y) + FloatWord(t) +
                FloatWord(px) + FloatWord(py) + FloatWord(pz);
      return *this;
    }

    /// A record of the given first word and zeros.
    FileWriter&
    Record(const int firstWord)
    {
      std::string r = IntWord(firstWord);
      r.resize(kRecord, '\0');
      fBytes += r;
      return *this;
    }

    std::string& GetBytes() { return fBytes; }

    void
    Write(const std::string& path, const size_t cutAt = std::string::npos)
      const
    {
      std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
      out.write(fBytes.data(), std::min(cutAt, fBytes.size()));
    }

  private:
    static void
    Field(std::string& out, const std::string& text, const size_t width)
    {
      std::string f = text.substr(0, width);
      f.resize(width, '\0');
      out += f;
    }

    std::string fBytes;
  };


  /// A fresh folder for a test's files, removed afterwards.
  class ScratchDir : public testdata::ScratchDir {
  public:
    ScratchDir() : testdata::ScratchDir("seneca_test") { }
  };

}

#endif
