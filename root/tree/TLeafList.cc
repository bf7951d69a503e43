/*
 * Parses leaf lists and titles, and packs floating-point values for the file. ParseLeafList cuts a
 * list at its colons, looks up the type letters in kLeafTypes and hands what is left to
 * ParseLeafTitle for the name, dimensions and count name. ParseFloatPacking derives a FloatPacking
 * from the range in a title; ReadPacked and WritePacked need the same packing to match each other.
 * A malformed list throws, while a range whose numbers cannot be read gives the default packing.
 */
#include <TLeafList.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace rootio {

  namespace {

    const LeafType kLeafTypes[] = {
      { 'B', "TLeafB",   1, false }, { 'b', "TLeafB",   1, true },
      { 'S', "TLeafS",   2, false }, { 's', "TLeafS",   2, true },
      { 'I', "TLeafI",   4, false }, { 'i', "TLeafI",   4, true },
      { 'L', "TLeafL",   8, false }, { 'l', "TLeafL",   8, true },
      { 'G', "TLeafG",   8, false }, { 'g', "TLeafG",   8, true },
      { 'F', "TLeafF",   4, false }, { 'D', "TLeafD",   8, false },
      { 'O', "TLeafO",   1, false }, { 'C', "TLeafC",   1, false },
      { 'f', "TLeafF16", 4, false }, { 'd', "TLeafD32", 8, false },
    };

    [[noreturn]] void
    Malformed(const std::string& list, const std::string& why)
    {
      throw std::invalid_argument("malformed leaf list \"" + list + "\": " + why);
    }

  }


  const LeafType*
  FindLeafType(const char code)
  {
    for (const LeafType& t : kLeafTypes)
      if (t.fCode == code)
        return &t;
    return nullptr;
  }


  const LeafType*
  FindLeafTypeByClass(const std::string& className, const bool isUnsigned)
  {
    // Classes such as TLeafF have no unsigned row, so the first row of that class is the fallback
    // when the signedness does not match.
    const LeafType* signedMatch = nullptr;
    for (const LeafType& t : kLeafTypes) {
      if (className != t.fClassName)
        continue;
      if (t.fIsUnsigned == isUnsigned)
        return &t;
      if (!signedMatch)
        signedMatch = &t;
    }
    return signedMatch;
  }


  void
  ParseLeafTitle(const std::string& title, std::string& name,
                 std::vector<int>& dims, std::string& countName)
  {
    dims.clear();
    countName.clear();
    const std::string::size_type open = title.find('[');
    // Without a bracket, open is npos: the whole title becomes the name and the loop below does
    // not run.
    name = title.substr(0, open);
    std::string::size_type pos = open;
    bool first = true;
    while (pos != std::string::npos && pos < title.size()) {
      if (title[pos] != '[')
        break;
      const std::string::size_type close = title.find(']', pos);
      if (close == std::string::npos)
        throw std::invalid_argument("unbalanced '[' in leaf \"" + title + "\"");
      const std::string inside = title.substr(pos + 1, close - pos - 1);
      if (inside.empty())
        throw std::invalid_argument("empty dimension in leaf \"" + title + "\"");
      // A leading digit marks a fixed dimension, anything else a count name. "a[n][3]" gives name
      // "a", count name "n" and dimensions {3}.
      if (std::isdigit(static_cast<unsigned char>(inside[0]))) {
        char* end = nullptr;
        const long n = std::strtol(inside.c_str(), &end, 10);
        // *end rejects trailing characters, as in "3x"; the upper bound keeps the value within an
        // int.
        if (*end || n <= 0 || n > 100000000)
          throw std::invalid_argument("bad dimension in leaf \"" + title + "\"");
        dims.push_back(int(n));
      } else if (first) {
        countName = inside;
      } else
        throw std::invalid_argument("only the first dimension may be variable in \"" + title + "\"");
      first = false;
      pos = close + 1;
    }
  }


  std::vector<LeafSpec>
  ParseLeafList(const std::string& leafList)
  {
    std::vector<LeafSpec> leaves;
    const LeafType* previous = FindLeafType('F');
    std::string::size_type start = 0;
    // With <=, an empty list or a trailing colon still yields one empty item, which is rejected as
    // an empty leaf.
    while (start <= leafList.size()) {
      std::string::size_type end = leafList.find(':', start);
      if (end == std::string::npos)
        end = leafList.size();
      const std::string item = leafList.substr(start, end - start);
      if (item.empty())
        Malformed(leafList, "empty leaf");
      LeafSpec spec;
      const std::string::size_type slash = item.rfind('/');
      if (slash != std::string::npos) {
        const std::string rest = item.substr(slash + 1);
        // After the slash comes one letter, alone or followed by a bracket: "x/d[0,10,16]" gives
        // type d, title "x" and range "[0,10,16]".
        if (rest.empty() || (rest.size() > 1 && rest[1] != '['))
          Malformed(leafList, "type must be one letter after '/'");
        if (rest.size() > 1) {
          if (rest[0] != 'f' && rest[0] != 'd')
            Malformed(leafList, "a range is only allowed for types f and d");
          spec.fRange = rest.substr(1);
        }
        spec.fType = FindLeafType(rest[0]);
        if (!spec.fType)
          Malformed(leafList, std::string("unknown type '") + item[slash + 1] + "'");
        spec.fTitle = item.substr(0, slash);
      } else {
        spec.fType = previous;
        spec.fTitle = item;
      }
      // Remembered for the next item: in "x/D:y", y becomes a D leaf too.
      previous = spec.fType;
      try {
        ParseLeafTitle(spec.fTitle, spec.fName, spec.fDims, spec.fCountName);
      } catch (const std::invalid_argument& e) {
        // Wraps the title's error so that the message also quotes the complete list.
        Malformed(leafList, e.what());
      }
      if (spec.fName.empty())
        Malformed(leafList, "leaf without name");
      long long len = 1;
      for (const int d : spec.fDims) {
        len *= d;
        // Checked after each factor: both factors are at most 100000000, so the product fits a
        // long long before it is tested. "m[3][2]" gives 6; a count name does not enter the
        // length.
        if (len > 100000000)
          Malformed(leafList, "array too large");
      }
      spec.fLen = int(len);
      leaves.push_back(spec);
      start = end + 1;
    }
    return leaves;
  }



  FloatPacking
  ParseFloatPacking(const std::string& title, const bool isFloat16)
  {
    FloatPacking p;
    p.fMode = isFloat16 ? FloatPacking::eMantissa : FloatPacking::eFloat;
    p.fNbits = 12;
    // the range is the bracket group holding a comma
    std::string::size_type open = title.find('[');
    std::string range;
    while (open != std::string::npos) {
      const std::string::size_type close = title.find(']', open);
      if (close == std::string::npos)
        break;
      const std::string inside = title.substr(open + 1, close - open - 1);
      // Groups without a comma are array dimensions: in "a[n][0,1,16]" the search passes "[n]" and
      // takes "0,1,16".
      if (inside.find(',') != std::string::npos) {
        range = inside;
        break;
      }
      open = title.find('[', close);
    }
    if (range.empty())
      return p;
    // A range of two numbers leaves the third at 32 bits.
    double values[3] = { 0, 0, 32 };
    int n = 0;
    std::string::size_type start = 0;
    while (n < 3 && start <= range.size()) {
      std::string::size_type comma = range.find(',', start);
      if (comma == std::string::npos)
        comma = range.size();
      const std::string item = range.substr(start, comma - start);
      // "pi", "2*pi" and such are accepted by ROOT; a plain number is all we need
      char* end = nullptr;
      const double v = std::strtod(item.c_str(), &end);
      if (end == item.c_str())
        return p;
      values[n++] = v;
      start = comma + 1;
    }
    int nbits = int(values[2]);
    if (nbits < 2 || nbits > 32)
      nbits = 32;
    const double xmin = values[0];
    const double xmax = values[1];
    // An empty interval such as "[0,0,10]" does not scale; its third number then gives the
    // mantissa bits below.
    if (xmax > xmin) {
      p.fMode = FloatPacking::eScaled;
      p.fXmin = xmin;
      // With "[0,10,16]" there are 65536 steps, so fFactor is 6553.6. At 32 bits the count is one
      // lower, so that it fits an unsigned 32-bit integer.
      const double steps = nbits >= 32 ? 4294967295.0 : double((std::uint64_t(1) << nbits) - 1) + 1;
      p.fFactor = steps / (xmax - xmin);
      return p;
    }
    // The sign sits at bit fNbits + 1 of a 16-bit word, so 14 bits is the most that fits. With
    // more, the default mode stays.
    if (nbits < 15) {
      p.fMode = FloatPacking::eMantissa;
      p.fNbits = nbits;
    }
    return p;
  }


  double
  ReadPacked(ReadBuffer& b, const FloatPacking& p)
  {
    switch (p.fMode) {
    case FloatPacking::eFloat:
      return b.ReadFloat();
    case FloatPacking::eScaled:
      return p.fXmin + double(b.ReadUInt32()) / p.fFactor;
    case FloatPacking::eMantissa: {
      const std::uint32_t exponent = b.ReadUInt8();
      const std::uint32_t mantissa = b.ReadUInt16();
      std::uint32_t bits = exponent << 23;
      // With 12 bits, the mantissa moves up 11 places to its position in an IEEE float; the sign,
      // bit 13, is masked out here and applied afterwards.
      bits |= (mantissa & ((1u << (p.fNbits + 1)) - 1)) << (23 - p.fNbits);
      float f;
      std::memcpy(&f, &bits, sizeof(f));
      if (mantissa & (1u << (p.fNbits + 1)))
        f = -f;
      return f;
    }
    }
    return 0;
  }


  void
  WritePacked(WriteBuffer& b, const FloatPacking& p, const double v)
  {
    switch (p.fMode) {
    case FloatPacking::eFloat:
      b.WriteFloat(float(v));
      return;
    case FloatPacking::eScaled: {
      // Adding 0.5 makes the truncating cast round to nearest. With "[0,10,16]", 2.5 is stored as
      // 16384 and reads back as 2.5.
      double x = (v - p.fXmin) * p.fFactor + 0.5;
      // The negated test also catches NaN, which is stored as 0 like values below the range.
      if (!(x >= 0))
        x = 0;
      if (x > 4294967295.0)
        x = 4294967295.0;
      b.WriteUInt32(std::uint32_t(x));
      return;
    }
    case FloatPacking::eMantissa: {
      const float f = float(v);
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof(bits));
      // round the kept mantissa to nearest
      bits += 1u << (22 - p.fNbits);
      const std::uint8_t exponent = std::uint8_t((bits >> 23) & 0xff);
      // With 12 bits, 1.5 gives exponent 127 and mantissa 2048; -1.5 adds the sign bit 8192,
      // giving 10240.
      std::uint32_t mantissa = (bits & 0x7fffff) >> (23 - p.fNbits);
      if (f < 0)
        mantissa |= 1u << (p.fNbits + 1);
      b.WriteUInt8(exponent);
      b.WriteUInt16(std::uint16_t(mantissa));
      return;
    }
    }
  }

}
