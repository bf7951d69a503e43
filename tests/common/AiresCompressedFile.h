#ifndef _tests_AiresCompressedFile_h_
#define _tests_AiresCompressedFile_h_

// A writer of AIRES compressed files for tests and benchmarks, built from
// the format's description and independent of the library that reads
// them: the first header line with its digit alphabet and character
// tables, the input-data section, the record layouts, and data lines into
// which records are packed as groups of digit characters of the seven
// field kinds.
//
// A file is made either from a model (AiresHeader: input data, layouts,
// writer version, alphabet) or from the header of an existing file, to
// which records are then added. Records are given as the values stored in
// the file: integers of the integer kinds, reals of the real kinds before
// the reader rescales them, dates, and the variable list.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testdata {

  // ---------------------------------------------------------------------
  // Digits

  const int kAiresDigits = 225;
  const int kAiresKinds = 7;
  /// Characters and definitions of a group of each kind (kind j at [j - 1]).
  const int kAiresKindChars[kAiresKinds] = { 4, 5, 2, 5, 2, 5, 6 };
  const int kAiresKindDefinitions[kAiresKinds] = { 2, 2, 1, 2, 1, 1, 1 };

  /// The codes of "0", "9", "a", "z", "A", "Z" and of the 32 characters a
  /// file's header may hold besides letters and digits, in the order of
  /// the first header line.
  const int kAiresTableCodes[38] = {
    48, 57, 97, 122, 65, 90,
    32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 58, 59, 60, 61, 62, 63, 64,
    91, 93, 94, 95, 96, 123, 124, 125, 126, 92
  };

  /// The digit alphabet of a file and how its header text is written.
  class AiresAlphabet {
  public:
    /// The program's own: value v is the character of code v + 31, but 96
    /// is code 30. Header text is written as it is.
    static AiresAlphabet
    BuiltIn()
    {
      AiresAlphabet a;
      for (int v = 0; v < kAiresDigits; ++v)
        a.fChar[v] = static_cast<unsigned char>(v == 96 ? 30 : v + 31);
      a.Index();
      for (int c = 0; c < 256; ++c)
        a.fWritten[c] = static_cast<unsigned char>(c);
      return a;
    }

    /// The built-in characters with their values turned by shift: every
    /// header character is then written as another one.
    static AiresAlphabet
    Shifted(const int shift)
    {
      const AiresAlphabet builtIn = BuiltIn();
      AiresAlphabet a;
      for (int v = 0; v < kAiresDigits; ++v)
        a.fChar[v] = builtIn.fChar[(v + shift) % kAiresDigits];
      a.Index();
      for (int c = 0; c < 256; ++c)
        a.fWritten[c] = static_cast<unsigned char>(c);
      // a character stands for the one whose built-in value it has
      for (const int code : kAiresTableCodes)
        a.fWritten[code] = a.fChar[builtIn.fValue[code]];
      for (int i = 0; i < 10; ++i)
        a.fWritten['0' + i] = a.fChar[builtIn.fValue['0' + i]];
      for (int i = 0; i < 26; ++i) {
        a.fWritten['a' + i] = a.fChar[builtIn.fValue['a' + i]];
        a.fWritten['A' + i] = a.fChar[builtIn.fValue['A' + i]];
      }
      return a;
    }

    unsigned char Char(const int value) const { return fChar[value]; }
    /// The value of a character; -1 outside the alphabet.
    int Value(const unsigned char c) const { return fValue[c]; }
    /// A header text as the file holds it.
    std::string
    Written(const std::string& text) const
    {
      std::string out(text);
      for (char& c : out)
        c = static_cast<char>(fWritten[static_cast<unsigned char>(c)]);
      return out;
    }
    std::string
    Alphabet() const
    {
      return std::string(fChar.begin(), fChar.end());
    }
    /// The first line's range and special characters (columns 342-379).
    std::string
    TableCharacters() const
    {
      std::string out;
      for (const int code : kAiresTableCodes)
        out += static_cast<char>(fWritten[code]);
      return out;
    }

    void SetChar(const int value, const unsigned char c) { fChar[value] = c; Index(); }

  private:
    void
    Index()
    {
      fValue.fill(-1);
      for (int v = 0; v < kAiresDigits; ++v)
        fValue[fChar[v]] = v;
    }

    std::array<unsigned char, kAiresDigits> fChar{};
    std::array<int, 256> fValue{};
    std::array<unsigned char, 256> fWritten{};
  };


  /// The groups of the field kinds as digit values.
  struct AiresDigitCoder {
    static int Lo(const int v) { return v % 15; }
    static int Hi(const int v) { return v / 15; }

    static std::vector<int>
    Kind1(const long first, const long second)
    {
      Check(first >= 0 && first <= 3374 && second >= 0 && second <= 759374, "kind 1 value out of range");
      return { int(first % 225), int(second % 225), int((second / 225) % 225),
               int(first / 225 + 15 * (second / 50625)) };
    }

    static std::vector<int>
    Kind2(const long a, const long b)
    {
      Check(a >= 0 && a <= 759374 && b >= 0 && b <= 759374, "kind 2 value out of range");
      return { int(a % 225), int((a / 225) % 225), int(b % 225), int((b / 225) % 225),
               int(a / 50625 + 15 * (b / 50625)) };
    }

    static std::vector<int>
    Kind3(const long v)
    {
      Check(v >= 0 && v <= 50624, "kind 3 value out of range");
      return { int(v % 225), int(v / 225) };
    }

    /// Mantissa digits d0 + d1/225 and exponent code of a real of kind 4.
    static void
    Short225(const double x, const bool unsignedValue, int& d0, int& d1, int& e)
    {
      Mantissa(x, unsignedValue, 225, d0, d1, e);
    }

    static std::vector<int>
    Kind4(const double x, const bool xUnsigned, const double y, const bool yUnsigned)
    {
      int a0, a1, ea, b0, b1, eb;
      Mantissa(x, xUnsigned, 225, a0, a1, ea);
      Mantissa(y, yUnsigned, 225, b0, b1, eb);
      return { a0, a1, b0, b1, ea + 15 * eb };
    }

    static std::vector<int>
    Kind5(const double x, const bool unsignedValue)
    {
      int d0, fraction, e;
      Mantissa(x, unsignedValue, 15, d0, fraction, e);
      return { d0, fraction + 15 * e };
    }

    /// Mantissa d0 + d1/225 + d2/225^2 + d3/225^3, exponent 0 to 112
    /// positive, 113 to 224 negative.
    static std::vector<int>
    Kind6(const double x)
    {
      if (x == 0)
        return { 0, 0, 0, 0, 2 };
      const bool negative = x < 0;
      const double m0 = std::fabs(x);
      // the smallest exponent that keeps the mantissa below 225
      int k = std::max(-2, int(std::floor(std::log(m0) / std::log(15.0))) - 1);
      while (m0 / std::pow(15.0, k) >= 225)
        ++k;
      std::array<int, 4> d = Base225(m0 / std::pow(15.0, k));
      if (d[0] == 225)
        d = Base225(m0 / std::pow(15.0, ++k));
      const int e = negative ? k + 115 : k + 2;
      Check(e >= (negative ? 113 : 0) && e <= (negative ? 224 : 112), "kind 6 value out of range");
      return { d[0], d[1], d[2], d[3], e };
    }

    static std::vector<int>
    Kind7(const std::array<int, 6>& date)
    {
      return { date[0] - 1960, date[1], date[2], date[3], date[4], date[5] };
    }

    static void
    Check(const bool ok, const char* const what)
    {
      if (!ok)
        throw std::invalid_argument(what);
    }

  private:
    /// Four base-225 digits of m, the last one rounded.
    static std::array<int, 4>
    Base225(double m)
    {
      std::array<int, 4> d{};
      for (int i = 0; i < 4; ++i) {
        d[i] = int(std::floor(m));
        m = (m - d[i]) * 225;
      }
      if (m >= 112.5)
        for (int i = 3; i >= 0 && ++d[i] == 225 && i > 0; --i)
          d[i] = 0;
      return d;
    }

    // A real of kinds 4 and 5: mantissa m = d0 + d1 / base (d0 below 225)
    // times 15^(e - 2); negative values (signed use) take the exponent
    // codes 8 to 14 for 15^(e - 10).
    static void
    Mantissa(const double x, const bool unsignedValue, const int base, int& d0, int& d1, int& e)
    {
      if (x == 0) {
        d0 = d1 = 0;
        e = 2;
        return;
      }
      const bool negative = x < 0;
      Check(!negative || !unsignedValue, "negative value of an unsigned field");
      const double m0 = std::fabs(x);
      const int highest = negative ? 4 : (unsignedValue ? 12 : 5);
      int k = -2;
      while (k < highest && m0 / std::pow(15.0, k) >= 225)
        ++k;
      double m = m0 / std::pow(15.0, k);
      d0 = int(std::floor(m));
      d1 = int(std::lround((m - d0) * base));
      if (d1 == base) {
        d1 = 0;
        ++d0;
      }
      if (d0 >= 225 && k < highest) {
        ++k;
        m = m0 / std::pow(15.0, k);
        d0 = int(std::floor(m));
        d1 = int(std::lround((m - d0) * base)) % base;
      }
      Check(d0 < 225, "real value out of range of its kind");
      e = negative ? k + 10 : k + 2;
    }
  };


  // ---------------------------------------------------------------------
  // Fixed-width text as the program writes it

  struct AiresText {
    static std::string
    Int(const long v, const int width = 11)
    {
      std::string s = std::to_string(v);
      return std::string(std::max(0, width - int(s.size())), ' ') + s;
    }

    static std::string
    Real(const double v, const int width = 24)
    {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%*.15E", width, v);
      return buffer;
    }

    static std::string
    Logical(const bool v, const int width = 5)
    {
      return std::string(width - 1, ' ') + (v ? "T" : "F");
    }

    /// Cut or blank-padded to width.
    static std::string
    Fixed(const std::string& text, const int width)
    {
      std::string s = text.substr(0, std::max(0, width));
      s.resize(std::max(0, width), ' ');
      return s;
    }

    static std::string
    Ints(const std::vector<int>& values, const int width = 11)
    {
      std::string s;
      for (const int v : values)
        s += Int(v, width);
      return s;
    }
  };


  // ---------------------------------------------------------------------
  // Record layouts

  struct AiresFieldDef {
    std::string name;
    double scale = 1;
    double offset = 0;
    bool flag = false;                       // logarithm (integers) or unsigned (reals)
    double reals[8] = { 0, 0, 0, 1, 0, 1, 0, 0 };
  };


  struct AiresRecordType {
    std::string name;
    int groups[kAiresKinds] = { 1, 0, 0, 0, 0, 0, 0 };
    int starts[kAiresKinds] = { };
    int reclen = 0;
    int linelimit = 0;
    int varlist = 0;
    int varfield = 0;
    int convfirst = 0;
    int intcount = 0;
    int convspan = -1;
    int rescalecount = 0;
    std::vector<AiresFieldDef> fields;

    int
    EncodedLength() const
    {
      int n = 0;
      for (int j = 0; j < kAiresKinds; ++j)
        n += kAiresKindChars[j] * groups[j];
      return n;
    }

    int
    Definitions(const int firstKind, const int lastKind) const
    {
      int n = 0;
      for (int j = firstKind; j <= lastKind; ++j)
        n += kAiresKindDefinitions[j - 1] * groups[j - 1];
      return n;
    }
  };


  struct AiresLayout {
    std::vector<std::string> extensions = { ".grdpcles", ".lgtpcles" };
    std::string title = "Test ground particle file";
    int linelength = 4086;
    int endcode = 3374;
    int kinds = kAiresKinds;
    int lengthlimit = 4096;
    std::vector<AiresRecordType> types;

    /// Derives what the header holds beside the groups, the pure integer
    /// fields (intcount) and the definitions: starts, conversion and
    /// rescaling, varfield, record lengths (in units of the default
    /// record's) and line limits.
    void
    Complete()
    {
      for (size_t t = 0; t < types.size(); ++t) {
        AiresRecordType& r = types[t];
        const int* g = r.groups;
        const int m = g[0];
        r.starts[0] = m + 1;
        r.starts[1] = 2 * m + 1;
        r.starts[2] = 2 * m + 2 * g[1] + 1;
        r.starts[3] = 1;
        r.starts[4] = 2 * g[3] + 1;
        r.starts[5] = 2 * g[3] + g[4] + 1;
        r.starts[6] = r.intcount + 1;
        const int integers = r.Definitions(1, 3) - (t == 0 ? 0 : 1);
        const int converted = integers - r.intcount;
        r.convfirst = r.intcount + (t == 0 ? 1 : 2);
        r.convspan = converted - 1;
        r.rescalecount = r.Definitions(4, 6);
        r.varfield = int(r.fields.size());
      }
      const int unit = types.at(0).EncodedLength();
      for (size_t t = 0; t < types.size(); ++t) {
        AiresRecordType& r = types[t];
        const int length = r.EncodedLength();
        r.reclen = ((length - 1) / unit + 1) * unit;
        // a record begins before its limit when it ends within the line
        r.linelimit = linelength - r.reclen + unit;
      }
    }
  };


  /// The ground-particle layout of the program's own ground files:
  /// particle records, beginning and end of shower. The energy and the
  /// distance are natural logarithms.
  inline AiresLayout
  GroundParticleLayout()
  {
    AiresLayout layout;
    AiresRecordType particle;
    particle.name = "Ground particle record";
    const int g0[kAiresKinds] = { 1, 1, 2, 1, 0, 0, 0 };
    std::copy(g0, g0 + kAiresKinds, particle.groups);
    particle.intcount = 1;
    particle.fields = {
      { "Particle code" },
      { "Energy (GeV) (log)", 4.00707470570765E-005, -9.6566274746046, true },
      { "Distance from the core (m) (log)", 8.13009940280012E-006, 3.2188758248682, true },
      { "Ground plane polar angle (radians)", 8.27416438695503E-006, -3.1415926535898 },
      { "Direction of motion (x component)", 3.95069532237674E-005, -1 },
      { "Direction of motion (y component)", 3.95069532237674E-005, -1 },
      { "Arrival time delay (ns)", 2.09247977963273E-002, 0 },
      { "Particle weight", 3.42555505606681E-002, 1, true }
    };
    AiresRecordType begin;
    begin.name = "Beginning of shower record";
    const int g1[kAiresKinds] = { 2, 1, 0, 1, 0, 2, 1 };
    std::copy(g1, g1 + kAiresKinds, begin.groups);
    begin.intcount = 2;
    begin.fields = {
      { "RESERVED FOR CONTROL CODE" }, { "Primary particle code" }, { "Shower number" },
      { "Primary energy (GeV) (log)", 9.77038119199993E-007, 20.030118656386, true },
      { "Primary zenith angle (deg)", 1.18518674592493E-004, 0 },
      { "Primary azimuth angle (deg)", 4.74074698369973E-004, -180 },
      { "Thinning energy (GeV)", 3.42555505606653E-008, 8e-5, true },
      { "First interaction depth (g/cm2)", 5.85288195907665E-005, 0 },
      { "Central injection altitude (m)" }, { "Global time shift (sec)" },
      { "Starting date and time" }
    };
    AiresRecordType end;
    end.name = "End of shower record";
    const int g2[kAiresKinds] = { 1, 0, 1, 0, 0, 3, 1 };
    std::copy(g2, g2 + kAiresKinds, end.groups);
    end.intcount = 2;
    end.fields = {
      { "RESERVED FOR CONTROL CODE" }, { "Shower number" }, { "Xmax fit return code" },
      { "Total number of shower particles" }, { "Number of particles reaching ground" },
      { "Shower maximum depth (Xmax) (g/cm2)" }, { "Ending date and time" }
    };
    layout.types = { particle, begin, end };
    layout.Complete();
    return layout;
  }


  /// The special primary trailer of the program's ground files: a version,
  /// three reals and a variable list of reals.
  inline AiresRecordType
  SpecialPrimaryTrailerType()
  {
    AiresRecordType trailer;
    trailer.name = "Special primary trailer record";
    const int groups[kAiresKinds] = { 1, 0, 0, 0, 0, 3, 0 };
    std::copy(groups, groups + kAiresKinds, trailer.groups);
    trailer.intcount = 1;
    trailer.varlist = 16;
    trailer.fields = { { "RESERVED FOR CONTROL CODE" }, { "Version of external module." },
                       { "Total number of primaries" }, { "Unweighted primary entries" },
                       { "Total energy of primary particles (GeV)" }, { "Field 0006" } };
    return trailer;
  }


  /// The lines of the header section after the input data: the section
  /// marker, extensions, title, kinds, particle codes, line length and the
  /// layout of every record type, then the end marker. Files of versions
  /// up to 2060900 have no variable lists.
  inline std::vector<std::string>
  AiresLayoutLines(const AiresLayout& layout, const int version)
  {
    std::vector<std::string> lines;
    const int B = layout.kinds;
    const auto first = [B](const int* values) { return std::vector<int>(values, values + B); };
    const int kindCodes[kAiresKinds] = { 10001, 10002, 10003, 20001, 20002, 20003, 50001 };
    const int kindValues[kAiresKinds] = { 2, 2, 1, 2, 1, 1, 1 };
    lines.push_back(AiresText::Int(int(layout.extensions.size())));
    if (!layout.extensions.empty()) {
      std::string extensions;
      for (const std::string& e : layout.extensions)
        extensions += AiresText::Fixed(e, 12);
      lines.push_back(extensions);
    }
    lines.push_back(AiresText::Fixed(layout.title, 64));
    lines.push_back(AiresText::Ints({ layout.lengthlimit, B, 5 }));
    std::vector<int> line7 = { layout.endcode, 3, 6 };
    const std::vector<int> chars = first(kAiresKindChars);
    line7.insert(line7.end(), chars.begin(), chars.end());
    lines.push_back(AiresText::Ints(line7));
    lines.push_back(AiresText::Ints(first(kindCodes)));
    lines.push_back(AiresText::Ints(first(kindValues)));
    lines.push_back(AiresText::Ints({ 31, 139, 1283 }));
    lines.push_back(AiresText::Ints({ layout.linelength, int(layout.types.size()) - 1 }));
    const auto perType = [&](int AiresRecordType::* member) {
      std::vector<int> v;
      for (const AiresRecordType& r : layout.types)
        v.push_back(r.*member);
      lines.push_back(AiresText::Ints(v));
    };
    perType(&AiresRecordType::reclen);
    perType(&AiresRecordType::linelimit);
    std::vector<int> definitions;
    for (const AiresRecordType& r : layout.types)
      definitions.push_back(int(r.fields.size()) - (r.varlist > 0 ? 1 : 0));
    lines.push_back(AiresText::Ints(definitions));
    if (version > 2060900) {
      perType(&AiresRecordType::varlist);
      perType(&AiresRecordType::varfield);
    }
    perType(&AiresRecordType::convfirst);
    perType(&AiresRecordType::intcount);
    perType(&AiresRecordType::convspan);
    perType(&AiresRecordType::rescalecount);
    for (const AiresRecordType& r : layout.types) {
      lines.push_back(AiresText::Fixed(r.name, 42));
      lines.push_back(AiresText::Ints(first(r.groups)));
      lines.push_back(AiresText::Ints(first(r.starts)));
      for (const AiresFieldDef& f : r.fields) {
        std::string line = AiresText::Fixed(f.name, 42);
        for (int i = 0; i < 8; ++i)
          line += AiresText::Real(f.reals[i]);
        line += AiresText::Real(f.scale) + AiresText::Real(f.offset) + AiresText::Logical(f.flag);
        lines.push_back(line);
      }
    }
    lines.push_back("*+*+*      1      23/Oct/2023 19:30:24 *+*+*");
    return lines;
  }


  /// The layout part of a header as its lines hold it (the lines after the
  /// "*-*-*" marker, up to the end marker), read the simple way.
  inline AiresLayout
  ParseAiresLayout(const std::vector<std::string>& lines, const int version)
  {
    AiresLayout layout;
    size_t i = 0;
    const auto next = [&]() -> const std::string& { return lines.at(i++); };
    const auto ints = [&](const int n) {
      std::istringstream in(next());
      std::vector<int> v(n);
      for (int& x : v)
        in >> x;
      return v;
    };
    const int n = ints(1)[0];
    layout.extensions.clear();
    if (n > 0) {
      const std::string& e = next();
      for (int k = 0; k < n; ++k)
        layout.extensions.push_back(e.substr(12 * k, 12));
    }
    layout.title = next();
    const std::vector<int> limits = ints(3);
    layout.lengthlimit = limits[0];
    layout.kinds = limits[1];
    layout.endcode = ints(3 + layout.kinds)[0];
    next();
    next();
    next();
    const std::vector<int> sizes = ints(2);
    layout.linelength = sizes[0];
    layout.types.resize(sizes[1] + 1);
    const int types = sizes[1] + 1;
    const auto perType = [&](int AiresRecordType::* member) {
      const std::vector<int> v = ints(types);
      for (int t = 0; t < types; ++t)
        layout.types[t].*member = v[t];
    };
    perType(&AiresRecordType::reclen);
    perType(&AiresRecordType::linelimit);
    std::vector<int> definitions = ints(types);
    if (version > 2060900) {
      perType(&AiresRecordType::varlist);
      perType(&AiresRecordType::varfield);
    } else
      for (int t = 0; t < types; ++t)
        layout.types[t].varfield = definitions[t];
    perType(&AiresRecordType::convfirst);
    perType(&AiresRecordType::intcount);
    perType(&AiresRecordType::convspan);
    perType(&AiresRecordType::rescalecount);
    for (int t = 0; t < types; ++t) {
      AiresRecordType& r = layout.types[t];
      r.name = next();
      const std::vector<int> g = ints(layout.kinds);
      std::fill(r.groups, r.groups + kAiresKinds, 0);
      std::copy(g.begin(), g.end(), r.groups);
      const std::vector<int> s = ints(layout.kinds);
      std::copy(s.begin(), s.end(), r.starts);
      const int count = std::max(definitions[t], r.varfield);
      for (int k = 0; k < count; ++k) {
        const std::string& line = next();
        AiresFieldDef f;
        f.name = line.substr(0, 42);
        std::istringstream in(line.substr(42));
        std::string flag;
        for (double& x : f.reals)
          in >> x;
        in >> f.scale >> f.offset >> flag;
        f.flag = !flag.empty() && (flag[0] == 'T' || (flag.size() > 1 && flag[1] == 'T'));
        r.fields.push_back(f);
      }
    }
    return layout;
  }


  // ---------------------------------------------------------------------
  // Input data

  struct AiresDirective {
    std::string name;
    std::string parameter;
    int code;
    int minlength;
    int dataindex;
  };

  struct AiresSite {
    std::string name;
    double latitude;
    double longitude;
    double altitude;
  };

  struct AiresSpecialParticle {
    std::string name;
    std::string module;
    std::string parameters;
  };

  struct AiresGlobal {
    std::string name;
    std::string value;
  };

  /// The input data of a run. The default one is small and consistent: one
  /// proton of 1 EeV at zenith 80 degrees, ground at 0 m, injection at 50
  /// km, five observing levels, no special particles or globals.
  struct AiresInputData {
    std::string user = "tester";
    std::string host = "testhost";
    std::string date = "23/Oct/2023 19:30:23";
    std::string outdir = "/data/run/";
    std::string task = "test";
    int taskversion = 0;
    int taskstatus = 1;
    int atmosphere = 0;
    bool defaults = true;
    double energy = 1e9;
    std::vector<std::pair<int, double>> primaries = { { 31, 1.0 } };
    int namelength = 16;
    int firstadditional = 4;
    std::vector<AiresDirective> directives = {
      { "PrimaryEnergy", "", 412, 8, 0 },
      { "PrimaryZenAngle", "", 414, 8, 0 },
      { "ThinningEnergy", "", 418, 4, 0 },
      { "GammaCutEnergy", "Cut energy for gammas", 1410, 8, 12 },
      { "MaxFieldsToAdd", "Max fields added", 1610, 6, 2 },
      { "RecordSpecPrimar", "Record special primaries", 1813, 11, 3 },
      { "MFPHadronic", "Hadronic Mean Free Paths", 2013, 3, 1 }
    };
    /// Value first, then three more; statuses 1.
    std::vector<std::array<double, 4>> reals;
    std::vector<std::array<int, 4>> ints;
    std::vector<std::array<bool, 3>> switches;
    std::vector<std::array<int, 7>> strings = { { 2, 0, 0, 2, 3, 22, 0 } };
    std::string pool = "# None Standard SIBYLL";
    std::vector<AiresSite> sites = { { "Site00", 0, 0, 0 }, { "ElNihuil", -35.2, -69.2, 1400 } };
    std::vector<AiresSpecialParticle> specials;
    std::vector<AiresGlobal> dynamics;
    std::vector<AiresGlobal> statics;
    bool remarksflag = false;
    std::vector<std::string> remarks;
    int nlevels = 5;
    double firstdepth = 100;
    double lastdepth = 900;
    double depthstep = 200;
    double firstaltitude = 16000;
    double lastaltitude = 1000;
    std::vector<bool> marks;                 // empty: every level marked

    AiresInputData()
    {
      reals.assign(40, { 0, 0, 0, 0 });
      const double values[] = { 1e9, 1.7, 80, 80, 0, 0, -1e-4, 50000, 0.83246978449880, 0, 1036.1,
                                0.01, 7.5e8, 50, 2000, 250, 12000, 250, 12000 };
      for (size_t j = 0; j < std::size(values); ++j)
        reals[j][0] = values[j];
      reals[34][0] = 42000;
      reals[35][0] = -37;
      ints.assign(4, { 0, 0, 0, 0 });
      ints[0][0] = 1;
      ints[1][0] = 48;
      switches.assign(3, { false, false, false });
      switches[1][0] = true;
    }
  };


  /// The lines of the input-data section of a writer version.
  inline std::vector<std::string>
  AiresInputDataLines(const AiresInputData& d, const int version)
  {
    using T = AiresText;
    std::vector<std::string> lines;
    lines.push_back(T::Ints({ int(d.user.size()), int(d.host.size()), int(d.outdir.size()), int(d.task.size()),
                              d.taskversion, d.taskstatus }));
    lines.push_back(T::Fixed(d.date, 20) + T::Fixed(d.user, 24) + T::Fixed(d.host, 64) +
                    T::Fixed("23/Oct/2023", 11) + T::Fixed(d.user + "@" + d.host, 48) + T::Fixed("*", 8));
    if (!d.outdir.empty())
      lines.push_back(d.outdir);
    if (!d.task.empty())
      lines.push_back(d.task);
    lines.push_back(T::Int(int(d.primaries.size())) + T::Int(d.atmosphere) + T::Logical(d.defaults) +
                    T::Real(d.energy));
    for (const auto& p : d.primaries)
      lines.push_back(T::Int(p.first) + T::Real(p.second));
    const int L = d.namelength;
    const int D = int(d.directives.size());
    const int R = int(d.reals.size());
    const int I = int(d.ints.size());
    const int S = int(d.switches.size());
    const int G = int(d.strings.size());
    const int Q = int(d.pool.size());
    if (version > 1050500) {
      lines.push_back(T::Ints({ L, D, d.firstadditional }));
      lines.push_back(T::Ints({ R, I, S, G, Q }));
      lines.push_back(T::Ints({ R, I, S, 2, 2 }));
    } else
      lines.push_back(T::Ints({ L, D, d.firstadditional, R, R, I, I, S, S }));
    for (const AiresDirective& x : d.directives)
      lines.push_back(T::Fixed(x.name, L) + T::Fixed(x.parameter, 27) + T::Ints({ x.code, x.minlength, x.dataindex }) +
                      T::Logical(true) + T::Logical(false));
    for (const auto& r : d.reals)
      lines.push_back(T::Ints({ 1, 0 }) + T::Real(r[0]) + T::Real(r[1]) + T::Real(r[2]) + T::Real(r[3]));
    for (const auto& r : d.ints)
      lines.push_back(T::Ints({ 1, 0, r[0], r[1], r[2], r[3] }));
    for (const auto& r : d.switches)
      lines.push_back(T::Int(1) + T::Logical(r[0]) + T::Logical(r[1]) + T::Logical(r[2]));
    if (version > 1050500) {
      for (const auto& r : d.strings)
        lines.push_back(T::Ints({ 1, r[0], r[1], r[2], r[3], r[4], r[5], r[6] }));
      if (G > 0)
        lines.push_back(d.pool);
    }
    if (version > 1020000) {
      const int M = int(d.sites.size()) - 1;
      lines.push_back(T::Int(M));
      for (int i = 0; M > 0 && i <= M; ++i) {
        const AiresSite& s = d.sites[i];
        lines.push_back(T::Fixed(s.name, 16) + T::Int(int(s.name.size())) + T::Real(s.latitude) +
                        T::Real(s.longitude) + T::Real(s.altitude));
      }
    }
    if (version > 2010500) {
      const int N = int(d.specials.size());
      lines.push_back(T::Int(N));
      if (N >= 1)
        lines.push_back(T::Ints({ 79 + N, 10, 80, 89, 0 }));
      std::string text;
      for (const AiresSpecialParticle& p : d.specials) {
        const int moduleStart = int(text.size()) + 1;
        text += p.module;
        const int moduleEnd = int(text.size());
        const int before = moduleEnd;
        text += p.parameters;
        lines.push_back(T::Fixed(p.name, 16) + T::Ints({ 1, 0, moduleStart, moduleEnd, before, int(text.size()),
                                                          0, 0, 0 }));
      }
      if (N >= 1)
        lines.push_back(text);
    }
    if (version > 2031200) {
      lines.push_back(T::Ints({ int(d.dynamics.size()), int(d.statics.size()) }));
      for (const auto* kind : { &d.dynamics, &d.statics }) {
        if (kind->empty())
          continue;
        std::string pool;
        std::vector<int> ends = { 0 };
        for (const AiresGlobal& g : *kind) {
          lines.push_back(T::Fixed(g.name, L) + T::Int(int(g.name.size())));
          pool += g.value;
          ends.push_back(int(pool.size()));
        }
        for (const int e : ends)
          lines.push_back(T::Int(e));
        lines.push_back(T::Int(int(pool.size())));
        if (!pool.empty())
          lines.push_back(pool);
      }
    }
    lines.push_back(T::Logical(d.remarksflag));
    if (d.remarksflag) {
      for (const std::string& r : d.remarks) {
        lines.push_back(T::Int(int(r.size())));
        if (!r.empty())
          lines.push_back(r);
      }
      lines.push_back(T::Int(-99999));
    }
    lines.push_back(T::Ints({ d.nlevels, 0, 0, 20 }));
    lines.push_back(T::Real(d.firstdepth) + T::Real(0) + T::Real(d.lastdepth) + T::Real(0));
    lines.push_back(T::Real(d.depthstep) + T::Real(d.lastaltitude) + T::Real(d.firstaltitude));
    if (version > 1040000)
      for (int first = 0; first < d.nlevels; first += 50) {
        std::string line;
        for (int k = first; k < std::min(d.nlevels, first + 50); ++k)
          line += T::Logical(d.marks.empty() || d.marks[k], 2);
        lines.push_back(line);
      }
    if (version > 1020000)
      lines.push_back(T::Ints(std::vector<int>(10, 0)));
    return lines;
  }


  // ---------------------------------------------------------------------
  // Records and files

  /// A record as the file stores it. ints: the values of the integer-kind
  /// definitions after the first (the particle code of a default record,
  /// the type marker of another), in definition order, particle codes as
  /// codes (the file adds 31 to them); reals: the real-kind definitions;
  /// dates: one per date group; extra: the variable list.
  struct AiresRecord {
    int type = 0;
    int code = 0;
    std::vector<long> ints;
    std::vector<double> reals;
    std::vector<std::array<int, 6>> dates;
    std::vector<double> extra;
  };


  /// What a model file's header holds.
  struct AiresHeader {
    std::string version = "2.8.4a";
    std::string extension = ".grdpcles";
    AiresAlphabet alphabet = AiresAlphabet::BuiltIn();
    bool withInputData = true;
    AiresInputData input;
    AiresLayout layout = GroundParticleLayout();
  };


  /// The number of a version text, the way the program numbers them.
  inline int
  AiresVersionNumber(const std::string& text)
  {
    int major = 0, minor = 0, patch = 0;
    char letter = 0;
    const int n = std::sscanf(text.c_str(), "%d.%d.%d%c", &major, &minor, &patch, &letter);
    return major * 1000000 + minor * 10000 + patch * 100 + (n == 4 && letter >= 'a' ? letter - 'a' + 1 : 0);
  }


  class AiresFileWriter {
  public:
    explicit AiresFileWriter(const AiresHeader& h = AiresHeader()) :
      fAlphabet(h.alphabet), fLayout(h.layout)
    {
      const int version = AiresVersionNumber(h.version);
      std::vector<std::string> lines;
      if (h.withInputData)
        lines = AiresInputDataLines(h.input, version);
      lines.push_back("*-*-*      1 *-*-*");
      const std::vector<std::string> layout = AiresLayoutLines(h.layout, version);
      lines.insert(lines.end(), layout.begin(), layout.end());
      fHeader = FirstLine(h.version, h.extension, h.alphabet) + "\n";
      for (const std::string& l : lines)
        fHeader += h.alphabet.Written(l) + "\n";
      fLine = NewLine();
    }

    /// A writer that adds records to the header of an existing file (its
    /// bytes up to and including the "*+*+*" line).
    static AiresFileWriter
    FromHeader(const std::string& bytes)
    {
      AiresFileWriter w(Private{});
      std::vector<std::string> lines;
      size_t p = 0;
      while (p < bytes.size()) {
        const size_t e = bytes.find('\n', p);
        lines.push_back(bytes.substr(p, e == std::string::npos ? std::string::npos : e - p));
        w.fHeader += lines.back() + "\n";
        p = e == std::string::npos ? bytes.size() : e + 1;
        if (lines.back().compare(0, 5, "*+*+*") == 0)
          break;
      }
      const std::string& first = lines.at(0);
      for (int v = 0; v < kAiresDigits; ++v)
        w.fAlphabet.SetChar(v, static_cast<unsigned char>(first.at(116 + v)));
      size_t marker = 1;
      while (lines.at(marker).compare(0, 5, "*-*-*") != 0)
        ++marker;
      const int version = AiresVersionNumber(first.substr(44, 24));
      w.fLayout = ParseAiresLayout(std::vector<std::string>(lines.begin() + marker + 1, lines.end()), version);
      w.fLine = w.NewLine();
      return w;
    }

    /// The header of an existing file, up to and including its "*+*+*"
    /// line.
    static std::string
    HeaderOf(const std::string& bytes)
    {
      size_t p = 0;
      while (p < bytes.size()) {
        const size_t e = bytes.find('\n', p);
        if (bytes.compare(p, 5, "*+*+*") == 0)
          return bytes.substr(0, e == std::string::npos ? bytes.size() : e + 1);
        p = e == std::string::npos ? bytes.size() : e + 1;
      }
      return bytes;
    }

    const AiresLayout& Layout() const { return fLayout; }
    const AiresAlphabet& Alphabet() const { return fAlphabet; }

    /// Packs a record into the data lines.
    void
    Add(const AiresRecord& r)
    {
      const std::string chars = Encode(r);
      const AiresRecordType& zero = fLayout.types.at(0);
      if (fPos >= zero.linelimit || fPos + int(chars.size()) > fLayout.linelength)
        EndLine();
      fLine.replace(fPos, chars.size(), chars);
      fPos += int(chars.size());
    }

    /// A default record: the particle code, then the values of the other
    /// integer definitions and of the real ones.
    void
    AddParticle(const int code, const std::vector<long>& ints, const std::vector<double>& reals)
    {
      AiresRecord r;
      r.code = code;
      r.ints = ints;
      r.reals = reals;
      Add(r);
    }

    /// The whole file: header and data lines, the last one ended with
    /// filler.
    std::string
    Bytes() const
    {
      std::string out = fHeader + fData;
      if (fPos > 0)
        out += Filled(fLine, fPos) + "\n";
      return out;
    }

    /// The data lines only.
    std::string
    Data() const
    {
      return Bytes().substr(fHeader.size());
    }

    const std::string& Header() const { return fHeader; }

    void
    Write(const std::string& path) const
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      const std::string bytes = Bytes();
      out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    /// The characters of one record.
    std::string
    Encode(const AiresRecord& r) const
    {
      const AiresRecordType& type = fLayout.types.at(r.type);
      std::vector<int> digits;
      const auto put = [&digits](const std::vector<int>& d) { digits.insert(digits.end(), d.begin(), d.end()); };
      const int* g = type.groups;
      // the integer definitions after the first one, from 1; the second
      // of another record with two first groups is a particle code
      const bool coded = r.type != 0 && g[0] != 1;
      const auto intDef = [&](const int k) -> long {
        AiresDigitCoder::Check(k >= 2 && k - 2 < int(r.ints.size()), "missing integer value");
        return r.ints[k - 2] + (coded && k == 2 ? 31 : 0);
      };
      const int first = r.type == 0 ? r.code + 31 : fLayout.endcode - r.type;
      for (int i = 0; i < g[0]; ++i)
        put(AiresDigitCoder::Kind1(i == 0 ? first : intDef(i + 1), intDef(g[0] + i + 1)));
      int k = 2 * g[0];
      for (int i = 0; i < g[1]; ++i, k += 2)
        put(AiresDigitCoder::Kind2(intDef(k + 1), intDef(k + 2)));
      for (int i = 0; i < g[2]; ++i, ++k)
        put(AiresDigitCoder::Kind3(intDef(k + 1)));
      // reals in definition order, with the unsigned flags of their fields
      size_t ri = 0;
      const auto real = [&]() {
        AiresDigitCoder::Check(ri < r.reals.size(), "missing real value");
        return r.reals[ri++];
      };
      const auto isUnsigned = [&](const int def) {
        return def - 1 < int(type.fields.size()) && type.fields[def - 1].flag;
      };
      for (int i = 0; i < g[3]; ++i, k += 2) {
        const double x = real();
        const double y = real();
        put(AiresDigitCoder::Kind4(x, isUnsigned(k + 1), y, isUnsigned(k + 2)));
      }
      for (int i = 0; i < g[4]; ++i, ++k)
        put(AiresDigitCoder::Kind5(real(), isUnsigned(k + 1)));
      for (int i = 0; i < g[5]; ++i, ++k)
        put(AiresDigitCoder::Kind6(real()));
      for (int i = 0; i < g[6]; ++i)
        put(AiresDigitCoder::Kind7(r.dates.at(i)));
      int length = type.reclen;
      if (type.varlist > 0) {
        put(AiresDigitCoder::Kind3(long(r.extra.size())));
        for (const double x : r.extra)
          put(AiresDigitCoder::Kind6(x));
        const int unit = fLayout.types.at(0).reclen;
        length = ((int(digits.size()) - 1) / unit + 1) * unit;
      }
      std::string chars;
      for (const int d : digits)
        chars += static_cast<char>(fAlphabet.Char(d));
      // the rest of the record's room: digits of value 0
      chars.resize(std::max<size_t>(chars.size(), length), static_cast<char>(fAlphabet.Char(0)));
      return chars;
    }

    /// The integer a file stores for value of definition def (from 1) of a
    /// record type: value = stored * scale + offset, the value's natural
    /// logarithm for a logarithmic field.
    long
    Stored(const int type, const int def, const double value) const
    {
      const AiresFieldDef& f = fLayout.types.at(type).fields.at(def - 1);
      const double v = f.flag ? std::log(value) : value;
      return std::lround((v - f.offset) / f.scale);
    }

    /// The real a file stores for value of a real definition (rescaled
    /// by the reader).
    double
    StoredReal(const int type, const int def, const double value) const
    {
      const AiresFieldDef& f = fLayout.types.at(type).fields.at(def - 1);
      return (value - f.offset) / f.scale;
    }

  private:
    struct Private { };
    explicit AiresFileWriter(Private) : fAlphabet(AiresAlphabet::BuiltIn()) { }

    static std::string
    FirstLine(const std::string& version, const std::string& extension, const AiresAlphabet& a)
    {
      using T = AiresText;
      const std::string text = T::Fixed("--- AIRES cdf ---", 32) + T::Int(0, 12) + T::Fixed(version, 24) +
        T::Fixed(extension, 12) + T::Int(0, 12) + T::Int(224, 12) + T::Int(9526432, 12);
      return a.Written(text) + a.Alphabet() + a.TableCharacters();
    }

    std::string
    NewLine() const
    {
      return std::string(fLayout.linelength, static_cast<char>(fAlphabet.Char(0)));
    }

    /// A line with filler from position pos on: a first code of endcode,
    /// then digits of value 0.
    std::string
    Filled(std::string line, const int pos) const
    {
      if (pos + 4 <= fLayout.linelength) {
        const std::vector<int> d = AiresDigitCoder::Kind1(fLayout.endcode, 0);
        for (int i = 0; i < 4; ++i)
          line[pos + i] = static_cast<char>(fAlphabet.Char(d[i]));
      }
      return line;
    }

    void
    EndLine()
    {
      fData += Filled(fLine, fPos) + "\n";
      fLine = NewLine();
      fPos = 0;
    }

    AiresAlphabet fAlphabet;
    AiresLayout fLayout;
    std::string fHeader;
    std::string fData;
    std::string fLine;
    int fPos = 0;
  };


  /// A particle at ground, in the units of the ground-particle records.
  struct AiresGroundParticle {
    int code = 1;
    double energy = 1;                       // GeV
    double distance = 1000;                  // m from the core
    double polar = 0;                        // rad
    double ux = 0;
    double uy = 0;
    double time = 0;                         // ns
    double weight = 1;
  };


  /// Adds a particle record of the ground-particle layout (that of
  /// GroundParticleLayout and of the program's ground files).
  inline void
  AddGroundParticle(AiresFileWriter& w, const AiresGroundParticle& p)
  {
    w.AddParticle(p.code, { w.Stored(0, 2, p.energy), w.Stored(0, 3, p.distance), w.Stored(0, 4, p.polar),
                            w.Stored(0, 5, p.ux), w.Stored(0, 6, p.uy) },
                  { w.StoredReal(0, 7, p.time), w.StoredReal(0, 8, p.weight) });
  }


  /// A particle of a pseudo-random mix (photons, electrons, muons) drawn
  /// from state.
  inline AiresGroundParticle
  RandomGroundParticle(unsigned& state)
  {
    const auto next = [&state]() {
      state = state * 1103515245u + 12345u;
      return ((state >> 8) & 0xffff) / 65536.0;
    };
    static const int kCodes[8] = { 1, 1, 1, -2, 2, 3, -3, 1 };
    AiresGroundParticle p;
    p.code = kCodes[int(next() * 8)];
    p.energy = 1e-3 * std::pow(10.0, 5 * next());
    p.distance = 250 * std::pow(48.0, next());
    p.polar = (2 * next() - 1) * 3.14;
    p.ux = 2 * next() - 1;
    p.uy = (2 * next() - 1) * std::sqrt(1 - p.ux * p.ux);
    p.time = 5000 * next();
    p.weight = 1 + 1000 * next();
    return p;
  }


  /// A shower of the ground-particle layout: its beginning (shower number,
  /// a proton of 1 EeV at zenith 80 degrees), the particles next(i) for i
  /// from 0, its end.
  template<class NextParticle>
  void
  AddGroundShowerOf(AiresFileWriter& w, const int number, const int particles, NextParticle next)
  {
    AiresRecord begin;
    begin.type = 1;
    begin.ints = { 31, number, w.Stored(1, 4, 1e9), w.Stored(1, 5, 80), w.Stored(1, 6, 0) };
    begin.reals = { w.StoredReal(1, 7, 1e5), w.StoredReal(1, 8, 7.6), w.StoredReal(1, 9, 44939.8),
                    w.StoredReal(1, 10, 8.6e-4) };
    begin.dates = { { 2023, 10, 23, 19, 30, 24 } };
    w.Add(begin);
    for (int i = 0; i < particles; ++i)
      AddGroundParticle(w, next(i));
    AiresRecord end;
    end.type = 2;
    end.ints = { number, 0 };
    end.reals = std::vector<double>(w.Layout().types.at(2).Definitions(4, 6), 1.0);
    end.dates = { { 2023, 10, 23, 19, 31, 49 } };
    w.Add(end);
  }


  /// The same with particles of the pseudo-random mix drawn from seed.
  inline void
  AddGroundShower(AiresFileWriter& w, const int number, const int particles, unsigned seed = 1)
  {
    AddGroundShowerOf(w, number, particles, [&seed](int) { return RandomGroundParticle(seed); });
  }


  /// The bytes of a file.
  inline std::string
  ReadBytes(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  inline void
  WriteBytes(const std::string& path, const std::string& bytes)
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }

}

#endif
