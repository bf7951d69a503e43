#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciomgr0.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/streams.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>

using namespace std;

// Records are decoded a few characters at a time through table look-ups:
// GCC's vector forms of these loops move each character through memory
// and cost more than they save.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-vectorize", "no-tree-loop-distribute-patterns")
#endif

namespace aires {

  namespace {

    const int kNoCode = -999999;
    const int kEndOfFile = -1;

    inline int
    Code(const char c)
    {
      return static_cast<unsigned char>(c);
    }


    // GCC gathers a chain of ORs at its end, where all its terms are then
    // alive at once and a record's entries go out to the stack: an empty
    // statement that needs x at this point keeps each OR in its place.
    inline void
    InPlace(uint64_t& x)
    {
#if defined(__GNUC__)
      __asm__("" : "+r"(x));
#else
      (void)x;
#endif
    }


    bool
    IsChannel(const int channel)
    {
      return channel >= 1 && channel <= kChannels;
    }


    // The decoding of the field kinds, from s on, with the digit entries
    // of the file (value and alphabet mark). Positions and room are the
    // caller's concern. Whether every character decoded belongs to the
    // file's alphabet is gathered on the way (marks): a record's characters
    // are looked at once, not once for the check and once more for the
    // values.
    struct Decoder {
      const uint64_t* entry;
      const unsigned char* valid;
      const int* lo = cio_c1.lodigit;
      const int* hi = cio_c1.hidigit;
      const double* p15 = cio_c1.pow15;
      const double (*shortscale)[15] = cio_c1.shortscale;
      // the fractions of kinds 4 and 5 looked up, not divided out
      const double* fraction = cio_c1.fraction;
      const double* lowfraction = cio_c1.lowfraction;
      mutable uint64_t marks = 0;

      // (unsigned: as an index, the value needs no sign extension)
      unsigned
      D(const char* const s, const int i) const
      {
        const uint64_t e = entry[Code(s[i])];
        marks |= e;
        InPlace(marks);
        return uint32_t(e);
      }

      bool InAlphabet() const { return !(marks & ~uint64_t(UINT32_MAX)); }

      void
      Kind1(const char* s, const int n, int* const firsts, int* const seconds) const
      {
        for (int g = 0; g < n; ++g, s += 4) {
          const unsigned d3 = D(s, 3);
          firsts[g] = D(s, 0) + 225 * lo[d3];
          seconds[g] = D(s, 1) + 225 * D(s, 2) + 50625 * hi[d3];
        }
      }

      int
      First(const char* const s) const
      {
        return D(s, 0) + 225 * lo[D(s, 3)];
      }

      void
      Kind2(const char* s, const int n, int* values) const
      {
        for (int g = 0; g < n; ++g, s += 5, values += 2) {
          const unsigned d4 = D(s, 4);
          values[0] = D(s, 0) + 225 * D(s, 1) + 50625 * lo[d4];
          values[1] = D(s, 2) + 225 * D(s, 3) + 50625 * hi[d4];
        }
      }

      int Kind3(const char* const s) const { return D(s, 0) + 225 * D(s, 1); }

      void
      Kind3(const char* s, const int n, int* const values) const
      {
        for (int g = 0; g < n; ++g, s += 2)
          values[g] = Kind3(s);
      }

      // Exponent codes 0 to 7, and all of them for an unsigned value, are
      // positive; 8 to 14 negative. The sign follows the data, so it comes
      // with the factor of the code, not through a branch that would be
      // mispredicted half the time: m times a negated factor is exactly
      // the negated product.
      double
      Short(const double m, const int e, const int unsignedValue) const
      {
        return m * shortscale[unsignedValue != 0][e];
      }

      // -x exactly, for a negative one.
      static double
      Signed(const double x, const bool negative)
      {
        uint64_t bits;
        memcpy(&bits, &x, sizeof bits);
        bits ^= uint64_t(negative) << 63;
        double signedX;
        memcpy(&signedX, &bits, sizeof bits);
        return signedX;
      }

      void
      Kind4(const char* s, const int n, const int* flags, double* values) const
      {
        for (int g = 0; g < n; ++g, s += 5, values += 2, flags += 2) {
          const unsigned d4 = D(s, 4);
          values[0] = Short(D(s, 0) + fraction[D(s, 1)], lo[d4], flags[0]);
          values[1] = Short(D(s, 2) + fraction[D(s, 3)], hi[d4], flags[1]);
        }
      }

      void
      Kind5(const char* s, const int n, const int* const flags, double* const values) const
      {
        for (int g = 0; g < n; ++g, s += 2) {
          const unsigned d1 = D(s, 1);
          values[g] = Short(D(s, 0) + lowfraction[d1], hi[d1], flags[g]);
        }
      }

      double
      Kind6(const char* const s) const
      {
        double m = D(s, 3);
        m = D(s, 2) + m / 225;
        m = D(s, 1) + m / 225;
        m = D(s, 0) + m / 225;
        const unsigned e = D(s, 4);
        const bool negative = e > 112;
        return Signed(m * p15[e - 113 * negative], negative);
      }

      void
      Kind6(const char* s, const int n, double* const values) const
      {
        for (int g = 0; g < n; ++g, s += 5)
          values[g] = Kind6(s);
      }

      void
      Kind7(const char* const s, int* const values) const
      {
        values[0] = D(s, 0) + 1960;
        for (int i = 1; i < 6; ++i)
          values[i] = D(s, i);
      }
    };


    Decoder
    ChannelDecoder(const int c)
    {
      Decoder d;
      d.entry = cio2_c0.digitentry[c];
      d.valid = cio2_c0.indigits[c];
      return d;
    }


    Decoder
    ActiveDecoder()
    {
      return ChannelDecoder(cio20_c.activechannel - 1);
    }


    // A decoder call: its groups must lie within the line, and the tables
    // must be those of a channel; p moves past the groups.
    template<typename Decode>
    bool
    DecodeGroups(const int groups, const int chars, const CField& line, int& p, Decode decode)
    {
      if (!IsChannel(cio20_c.activechannel) || groups < 0 || p < 0 ||
          p + double(groups) * chars > line.Length())
        return false;
      decode(ActiveDecoder(), line.Data() + p);
      p += groups * chars;
      return true;
    }


    /// Whether characters [from, to) of the channel's line all belong to
    /// the file's alphabet.
    bool
    InAlphabet(const unsigned char* const valid, const char* const line, const int from, const int to)
    {
      // Four characters a step, one branch for them: records are a few
      // dozen characters, and the vector form of an all-characters loop
      // moves every byte through memory, which costs more than the test.
      int i = from;
      for (; i + 4 <= to; i += 4)
        if (!(valid[Code(line[i])] & valid[Code(line[i + 1])] & valid[Code(line[i + 2])] &
              valid[Code(line[i + 3])]))
          return false;
      for (; i < to; ++i)
        if (!valid[Code(line[i])])
          return false;
      return true;
    }


    /// Whether the four characters of a record's first value belong to the
    /// alphabet: asked of every record before its type is known.
    inline bool
    FirstInAlphabet(const unsigned char* const valid, const char* const s)
    {
      return valid[Code(s[0])] & valid[Code(s[1])] & valid[Code(s[2])] & valid[Code(s[3])];
    }


    /// A few values copied in order (a call of the library's block copy
    /// costs more than these few).
    inline void
    CopyFew(const int* const from, const int n, int* const to)
    {
      for (int i = 0; i < n; ++i)
        to[i] = from[i];
    }


    /// The integers returned as reals, values 0 to span, then the reals
    /// that follow them rescaled. The caller's arrays never overlap the
    /// layout's scales: saying so lets the scales stay in registers.
    void
    Rescale(const int* __restrict const converted, const int span, const int rescaled,
            const double* __restrict const scale, const double* __restrict const offset,
            double* __restrict const reals)
    {
      for (int i = 0; i <= span; ++i)
        reals[i] = converted[i] * scale[i] + offset[i];
      for (int i = span + 1; i <= span + rescaled; ++i)
        reals[i] = scale[i] * reals[i] + offset[i];
    }


    /// What the decoding of a channel's particle (default) records needs
    /// of its layout, gathered once for a run of records.
    struct ParticleLayout {
      explicit ParticleLayout(const int c) :
        groups(cio2file_c2.fieldgroups[c][0]),
        starts(cio2file_c2.fieldstart[c][0]),
        scale(cio2file_c4.fieldscale[c][0]),
        offset(cio2file_c4.fieldoffset[c][0]),
        flags4(cio2file_c5.unsignedflag[c][0][0]),
        flags5(cio2file_c5.unsignedflag[c][0][1]),
        length(cio2file_c2.enclen[c][0]),
        convfirst(cio2file_c3.convfirst[c][0]),
        span(cio2file_c3.convspan[c][0]),
        rescaled(cio2file_c3.rescalecount[c][0])
      { }

      const int* groups;
      const int* starts;
      const double* scale;
      const double* offset;
      const int* flags4;
      const int* flags5;
      int length;
      int convfirst;
      int span;
      int rescaled;
    };


    /// A particle record's layout as the file has it ...
    struct FileLayout {
      explicit FileLayout(const ParticleLayout& layout) :
        groups(layout.groups), starts(layout.starts), flags4(layout.flags4), flags5(layout.flags5),
        convfirst(layout.convfirst), span(layout.span), rescaled(layout.rescaled) { }

      const int* groups;
      const int* starts;
      const int* flags4;
      const int* flags5;
      int convfirst;
      int span;
      int rescaled;
    };


    /// ... or as constants, for the layout of AIRES's ground-particle
    /// files: the decoding of its records is then laid out straight, each
    /// value kept in a register from its characters to its conversion.
    struct GroundParticleLayout {
      static constexpr int groups[8] = { 0, 1, 1, 2, 1, 0, 0, 0 };
      // (kinds 5 to 7 have no groups: their starts do not matter)
      static constexpr int starts[8] = { 1, 2, 3, 5, 6, 1, 1, 1 };
      static constexpr int flags4[2] = { 0, 1 };
      static constexpr int flags5[1] = { 0 };
      static constexpr int convfirst = 2;
      static constexpr int span = 4;
      static constexpr int rescaled = 2;

      static bool
      Fit(const ParticleLayout& layout)
      {
        return equal(groups + 1, groups + 8, layout.groups + 1) && equal(starts + 1, starts + 5, layout.starts + 1) &&
          (layout.flags4[0] != 0) == (flags4[0] != 0) && (layout.flags4[1] != 0) == (flags4[1] != 0) &&
          layout.convfirst == convfirst && layout.span == span && layout.rescaled == rescaled;
      }
    };


    /// decode(form) with the form of a channel's particle layout: the
    /// ground-particle files' constants where they are the file's own.
    template<class Decode>
    __attribute__((always_inline)) inline auto
    WithParticleForm(const ParticleLayout& layout, Decode decode)
    {
      return GroundParticleLayout::Fit(layout) ? decode(GroundParticleLayout()) : decode(FileLayout(layout));
    }


    /// Decodes the particle record at s, whose first value is code, into
    /// the caller's lists; whether all its characters belong to the
    /// alphabet (its dates, which are not decoded, included). (Always
    /// inlined: GCC keeps a form used twice out of line, and the run loop
    /// then costs a tenth more.)
    template<class Form>
    __attribute__((always_inline)) inline bool
    DecodeParticle(const Form& form, const Decoder& d, const ParticleLayout& layout, const char* s,
                   const int code, int* const intfields, double* const realfields)
    {
      const int* const groups = form.groups;
      const int* const starts = form.starts;
      const int G = groups[1];
      int firsts[kMaxFieldDefs];
      int seconds[kMaxFieldDefs];
      const char* const record = s;
      d.Kind1(s, G, firsts, seconds);
      s += 4 * G;
      // (the first value's place takes the code in the coding system below)
      CopyFew(firsts + 1, G - 1, intfields + 1);
      CopyFew(seconds, G, intfields + starts[1] - 1);
      // kinds 2 to 6 at their starts (a default record has no kind 6)
      d.Kind2(s, groups[2], intfields + starts[2] - 1);
      s += 5 * groups[2];
      d.Kind3(s, groups[3], intfields + starts[3] - 1);
      s += 2 * groups[3];
      d.Kind4(s, groups[4], form.flags4, realfields + starts[4] - 1);
      s += 5 * groups[4];
      d.Kind5(s, groups[5], form.flags5, realfields + starts[5] - 1);
      s += 2 * groups[5];
      d.Kind6(s, groups[6], realfields + starts[6] - 1);
      intfields[0] = cio2_pdc.code[code];
      // the integers returned as reals, then the reals rescaled
      const int f = form.convfirst;
      Rescale(intfields + f - 1, form.span, form.rescaled, layout.scale + f - 1, layout.offset + f - 1, realfields);
      return d.InAlphabet() &&
        (groups[7] <= 0 || InAlphabet(d.valid, record, layout.length - 6 * groups[7], layout.length));
    }


    /// The particle records from start on that getcrorecords takes without
    /// getcrorecord, up to records rows from row n; the number of the next
    /// row, start moved past the records read. (Not inlined: within its
    /// caller, the compiler addresses the channel's tables through the
    /// library's records, at an extra instruction a character.)
    template<class Form>
    __attribute__((noinline)) int
    ReadParticles(const Form& form, const int c, const ParticleLayout& layout, const int records, int n,
                  int& start, int* const intfields, double* const realfields, const int introom,
                  const int realroom)
    {
      const int length = layout.length;
      const int limit = min(cio2file_c2.linelimit[c][0], cio2file_c2.linelength[c] - length + 1);
      const int firstalt = cio2file_c9.firstaltcode[c];
      const char* const line = cio20_c.linebuffer[c].fChars;
      Decoder d = ChannelDecoder(c);
      // the records that begin before the limit, as far as the rows go
      const int last = start < limit && length > 0 ? min(records, n + (limit - start + length - 1) / length) : n;
      const char* s = line + start;
      int* ints = intfields + n * introom;
      double* reals = realfields + n * realroom;
      const int first = n;
      for (; n < last; ++n, s += length, ints += introom, reals += realroom) {
        // each record's check of its own
        d.marks = 0;
        const int code = d.First(s);
        if (code >= firstalt || !DecodeParticle(form, d, layout, s, code, ints, reals))
          break;
      }
      start += (n - first) * length;
      return n;
    }


    /// ReadParticles from the channel's position on, which then moves
    /// past the records read as getcrorecord moves it.
    int
    ReadParticleRun(const int c, const int records, const int n, int* const intfields, double* const realfields,
                    const int introom, const int realroom)
    {
      const ParticleLayout layout(c);
      int start = cio20_c.linepos[c];
      const int read = WithParticleForm(layout, [&](const auto& form) {
        return ReadParticles(form, c, layout, records, n, start, intfields, realfields, introom, realroom);
      });
      cio20_c.recordcount[c] += read - n;
      if (read > n) {
        cio20_c.recordstart[c] = start - layout.length;
        cio20_c.linepos[c] = start;
      }
      return read;
    }


    /// Keeps the channel at the record that could not be read and reports.
    bool
    RefuseRecord(const int c, const int start, const int code, const int vrb, int& irc)
    {
      cio20_c.recordstart[c] = start;
      cio20_c.linepos[c] = start;
      irc = code;
      if (vrb > 0)
        errprint(0, "$CI3", max(vrb, 3), "getcrorecord",
                 code == kDamagedRecord ? CField("Damaged record data.") :
                 CField("Record larger than the given field arrays."),
                 0, nullptr, 0, nullptr, cio2file_c1.filetitle[c]);
      return false;
    }

  }


  void
  restring(const Field& text)
  {
    const int active = cio20_c.activechannel;
    if (!IsChannel(active) || cio2_c0.identitytransl[active - 1])
      return;
    const char* const transl = cio2_c0.transl[active - 1].fChars;
    char* const s = text.MutableData();
    for (int i = 0; i < text.Length(); ++i)
      s[i] = transl[Code(s[i])];
  }


  int
  ReadHeaderLine(const int stream, const int width, string& area)
  {
    const int status = ReadLine(stream, area);
    if (status != 0)
      return status;
    area.resize(max(0, width), ' ');
    if (!area.empty())
      restring(Field(&area[0], int(area.size())));
    return 0;
  }


  bool
  ciorebuffer(const int& channel, const int& vrb, int& irc)
  {
    irc = 0;
    if (!IsChannel(channel)) {
      irc = 10000 + EBADF;
      return false;
    }
    const int c = channel - 1;
    const int length = cio2file_c2.linelength[c];
    // read in place: the line is copied once, into the channel's buffer
    const char* line = nullptr;
    long size = 0;
    const int status = ReadLine(channel + kChannelStreamBase, line, size);
    if (status > 0) {
      irc = 10000 + status;
      if (vrb > 0)
        errprint(0, "$CI3", max(vrb, 3), "ciorebuffer", "System return code is listed:",
                 1, &status, 0, nullptr, cio2file_c1.filetitle[c]);
      return false;
    }
    if (status == kEndOfFile || size < length) {
      cio20_c.linepos[c] = length;
      cio20_c.recordstart[c] = length;
      if (status == kEndOfFile) {
        irc = kEndOfFile;
        if (vrb > 0)
          errprint(0, "$CI3", 2, "ciorebuffer", "End of file reached.", 0, nullptr, 0, nullptr,
                   cio2file_c1.filetitle[c]);
      } else {
        // a line cut short is a damaged one: its missing characters would
        // read as digits
        irc = kDamagedRecord;
        if (vrb > 0) {
          const int lengths[2] = { int(size), length };
          errprint(0, "$CI3", max(vrb, 3), "ciorebuffer", "Line shorter than the file's line length.",
                   2, lengths, 0, nullptr, cio2file_c1.filetitle[c]);
        }
      }
      return false;
    }
    copy(line, line + length, cio20_c.linebuffer[c].fChars);
    cio20_c.linepos[c] = 0;
    cio20_c.recordstart[c] = 0;
    return true;
  }


  bool
  getcrorecord(const int& channel, int* const intfields, double* const realfields, int& altrec,
               const int& vrb, int& irc, const int& introom, const int& realroom)
  {
    // a closed channel's line buffer holds what its file left there
    if (!IsChannel(channel) || !cio20_c.channelopen[channel - 1]) {
      irc = 10000 + EBADF;
      return false;
    }
    cio20_c.activechannel = channel;
    const int c = channel - 1;
    const auto& layout = cio2file_c2;
    const auto& layout3 = cio2file_c3;
    const auto& layout4 = cio2file_c4;
    const int linelength = layout.linelength[c];
    const char* const line = cio20_c.linebuffer[c].fChars;
    const unsigned char* const valid = cio2_c0.indigits[c];
    const Decoder d = ChannelDecoder(c);

    int start = cio20_c.linepos[c];
    if (start >= layout.linelimit[c][0]) {
      if (!ciorebuffer(channel, vrb, irc))
        return false;
      start = 0;
    }
    // the first value says what follows: a particle, another record, or
    // nothing more on this line
    int code = 0;
    for (;;) {
      if (start < 0 || start + 4 > linelength || !FirstInAlphabet(valid, line + start))
        return RefuseRecord(c, start, kDamagedRecord, vrb, irc);
      code = d.First(line + start);
      if (code < cio2file_c9.endcode[c])
        break;
      if (!ciorebuffer(channel, vrb, irc)) {
        cio20_c.recordstart[c] = start;
        return false;
      }
      start = 0;
    }

    const int t = code < cio2file_c9.firstaltcode[c] ? 0 : cio2file_c9.endcode[c] - code;
    const int* const groups = layout.fieldgroups[c][t];
    const int* const starts = layout.fieldstart[c][t];
    const int end = start + layout.enclen[c][t];
    if (end > linelength)
      return RefuseRecord(c, start, kDamagedRecord, vrb, irc);
    // A record too large for the arrays is not decoded: whether it is
    // damaged is then seen apart (its first characters were above).
    if (introom < layout3.introom[c][t] || realroom < layout3.realroom[c][t] || !intfields || !realfields)
      return RefuseRecord(c, start, InAlphabet(valid, line, start + 4, end) ? kRecordTooLarge : kDamagedRecord,
                          vrb, irc);

    if (t == 0) {
      const ParticleLayout particle(c);
      const char* const s = line + start;
      if (!WithParticleForm(particle, [&](const auto& form) {
            return DecodeParticle(form, d, particle, s, code, intfields, realfields);
          }))
        return RefuseRecord(c, start, kDamagedRecord, vrb, irc);
      irc = 0;
      altrec = 0;
      cio20_c.linepos[c] = end;
      ++cio20_c.recordcount[c];
      cio20_c.recordstart[c] = start;
      return true;
    }

    const double* const scale = layout4.fieldscale[c][t];
    const double* const offset = layout4.fieldoffset[c][t];
    const int* const flags4 = cio2file_c5.unsignedflag[c][t][0];
    const int* const flags5 = cio2file_c5.unsignedflag[c][t][1];
    const int f = layout3.convfirst[c][t];
    const int span = layout3.convspan[c][t];
    const int rescaled = layout3.rescalecount[c][t];
    const int G = layout.fieldgroups[c][0][1];
    int firsts[kMaxFieldDefs];
    int seconds[kMaxFieldDefs];
    const char* s = line + start;
    d.Kind1(s, G, firsts, seconds);
    s += 4 * G;
    const int m = groups[1];
    d.Kind1(s, groups[0], firsts + G, seconds + G);
    s += 4 * groups[0];
    // the type marker is not returned
    CopyFew(firsts + 1, m - 1, intfields);
    CopyFew(seconds, m, intfields + m - 1);
    if (m != 1)
      intfields[0] = cio2_pdc.code[intfields[0]];
    d.Kind2(s, groups[2], intfields + starts[2] - 1);
    s += 5 * groups[2];
    d.Kind3(s, groups[3], intfields + starts[3] - 1);
    s += 2 * groups[3];
    d.Kind4(s, groups[4], flags4, realfields + starts[4] - 1);
    s += 5 * groups[4];
    d.Kind5(s, groups[5], flags5, realfields + starts[5] - 1);
    s += 2 * groups[5];
    d.Kind6(s, groups[6], realfields + starts[6] - 1);
    s += 5 * groups[6];
    // the integers returned as reals (one position lower than in a default
    // record, the marker not being returned), then the reals rescaled
    Rescale(intfields + f - 2, span, rescaled, scale + f - 1, offset + f - 1, realfields);

    for (int i = 0; i < groups[7]; ++i, s += 6)
      d.Kind7(s, intfields + f - 2 + 6 * i);
    if (!d.InAlphabet())
      return RefuseRecord(c, start, kDamagedRecord, vrb, irc);

    if (layout3.hasvarlist[c][t]) {
      // the list's length, then its reals: all within the line
      if (end + 2 > linelength || !InAlphabet(valid, line, end, end + 2))
        return RefuseRecord(c, start, kDamagedRecord, vrb, irc);
      const int n = d.Kind3(s);
      s += 2;
      const int listEnd = end + 2 + 5 * n;
      if (listEnd > linelength || !InAlphabet(valid, line, end + 2, listEnd))
        return RefuseRecord(c, start, kDamagedRecord, vrb, irc);
      const int first = span + rescaled + 1;
      if (realroom - first < n)
        return RefuseRecord(c, start, kRecordTooLarge, vrb, irc);
      intfields[f - 2 + 6 * groups[7]] = n;
      d.Kind6(s, n, realfields + first);
      const int v = layout3.varfield[c][t] - 1;
      for (int i = 0; i < n; ++i)
        realfields[first + i] = scale[v] * realfields[first + i] + offset[v];
      const int R = layout.reclen[c][0];
      cio20_c.linepos[c] = start + R * ((listEnd - start - 1) / R + 1);
    } else
      cio20_c.linepos[c] = start + layout.reclen[c][t];
    irc = t;
    altrec = 1;
    ++cio20_c.recordcount[c];
    cio20_c.recordstart[c] = start;
    return true;
  }


  int
  getcrorecords(const int& channel, const int& records, int* const intfields, double* const realfields,
                int& altrec, const int& vrb, int& irc, const int& introom, const int& realroom)
  {
    if (records < 1)
      return 0;
    // The particle records on the line need none of the checks through
    // which getcrorecord finds its way: any record that is not plainly one
    // of them is left to getcrorecord. Most runs begin with one.
    const int c = channel - 1;
    if (IsChannel(channel) && cio20_c.channelopen[c] && cio20_c.linepos[c] >= 0 && intfields && realfields &&
        introom >= cio2file_c3.introom[c][0] && realroom >= cio2file_c3.realroom[c][0]) {
      const int n = ReadParticleRun(c, records, 0, intfields, realfields, introom, realroom);
      if (n > 0) {
        cio20_c.activechannel = channel;
        irc = 0;
        altrec = 0;
        return n;
      }
    }
    if (!getcrorecord(channel, intfields, realfields, altrec, vrb, irc, introom, realroom))
      return 0;
    if (altrec)
      return 1;
    return ReadParticleRun(c, records, 1, intfields, realfields, introom, realroom);
  }


  void
  ciosetpclecoding(const int& codsys, const int& vrb, int& irc)
  {
    // Elementary codes of the systems 5, 6, 8 and 9; 0 for none.
    struct Elementary {
      int code;
      int system[4];
    };
    static const Elementary kElementary[] = {
      { -31, { -2212, 15, -13, -7 } }, { -30, { -2112, 25, -14, -6 } },
      { -28, { 3334, 24, 32, -28 } }, { -26, { 3312, 23, 31, -26 } },
      { -24, { -3322, 30, -29, -24 } }, { -23, { 3112, 21, 28, -23 } },
      { -22, { -3222, 29, -27, -22 } }, { -21, { -3212, 28, -26, -21 } },
      { -20, { -3122, 26, -25, -20 } }, { -14, { -321, 12, 10, -11 } },
      { -11, { -211, 9, 8, -4 } }, { -4, { 15, 87, -20, -10 } },
      { -3, { 13, 6, 5, -3 } }, { -2, { 11, 3, 3, -2 } }, { -1, { 22, 50, 1, 1 } },
      { 1, { 22, 1, 1, 1 } }, { 2, { -11, 2, 2, 2 } }, { 3, { -13, 5, 4, 3 } },
      { 4, { -15, 86, 20, 10 } }, { 6, { 12, 4, 15, 0 } }, { 7, { 14, 4, 16, 0 } },
      { 8, { 16, 4, 17, 0 } }, { 10, { 111, 7, 6, 5 } }, { 11, { 211, 8, 7, 4 } },
      { 12, { 310, 16, 12, 12 } }, { 13, { 130, 10, 11, 13 } }, { 14, { 321, 11, 9, 11 } },
      { 15, { 221, 17, 22, 14 } }, { 20, { 3122, 18, 25, 20 } }, { 21, { 3212, 20, 26, 21 } },
      { 22, { 3222, 19, 27, 22 } }, { 23, { -3112, 27, -28, 23 } },
      { 24, { 3322, 22, 29, 24 } }, { 26, { -3312, 31, -31, 26 } },
      { 28, { -3334, kNoCode, kNoCode, kNoCode } },
      { 30, { 2112, 13, 14, 6 } }, { 31, { 2212, 14, 13, 7 } }
    };
    struct Nucleus {
      int z;
      int n;
      int code;
    };
    static const Nucleus kSystem6Nuclei[] = {
      { 1, 1, 45 }, { 1, 2, 46 }, { 2, 1, 49 }, { 2, 2, 47 }, { 3, 3, 61 }, { 4, 3, 63 }, { 5, 5, 65 }
    };
    const int offset = 31;

    irc = 0;
    int* const table = cio2_pdc.code;
    fill(table, table + kRawCodes, kNoCode);
    cio2_pdc.system = codsys;
    const auto ready = []() {
      cio0_c.readymarker = min(abs(cio0_c.readymarker), 100000) + 201;
    };
    if (codsys == 0) {
      for (int k = 0; k <= kLastNucleusCode + offset; ++k)
        table[k] = k - offset;
      return ready();
    }

    const int column = codsys == 5 ? 0 : codsys == 6 ? 1 : codsys == 8 ? 2 : codsys == 9 ? 3 : -1;
    if (column >= 0) {
      for (const Elementary& e : kElementary)
        table[e.code + offset] = e.system[column];
    } else {
      cio2_pdc.system = 1;
      for (int k = -offset; k < kFirstNucleusCode; ++k)
        table[k + offset] = k;
      if (codsys != 1) {
        irc = 1;
        if (vrb > 0)
          errprint(0, "*", 2, "ciosetpclecoding", "Unknown particle coding system. Using the default (1).",
                   1, &codsys, 0, nullptr, " ");
      }
    }

    const int system = cio2_pdc.system;
    for (int k = kFirstNucleusCode; k <= kLastNucleusCode; ++k) {
      int z = 0;
      int n = 0;
      int a = 0;
      nucldecode(k, z, n, a);
      if (n < 0)
        continue;
      int& entry = table[k + offset];
      if (system == 5)
        entry = z * 100000 + a;
      else if (system == 6)
        entry = z >= 5 ? 61 + z : z == 4 ? 64 : z == 3 ? 62 : z == 2 ? 47 : 14;
      else
        entry = z * 100 + a;
    }
    if (system == 6)
      for (const Nucleus& nucleus : kSystem6Nuclei) {
        int rc = 0;
        const int k = nuclcode(nucleus.z, nucleus.n, rc);
        if (rc == 0)
          table[k + offset] = nucleus.code;
      }
    if (column >= 0)
      for (int k = 80; k <= 89; ++k)
        table[k + offset] = -99999 + (k - 80);
    ready();
  }


  bool
  LineCharactersValid(const int channel, const int from, const int to)
  {
    if (!IsChannel(channel))
      return false;
    const int c = channel - 1;
    return from >= 0 && from <= to && to <= cio2file_c2.linelength[c] &&
      InAlphabet(cio2_c0.indigits[c], cio20_c.linebuffer[c].fChars, from, to);
  }


  bool
  intintdecode4(const int& n, const CField& line, int& p, int* const firsts, int* const seconds)
  {
    return DecodeGroups(n, 4, line, p, [&](const Decoder& d, const char* s) { d.Kind1(s, n, firsts, seconds); });
  }


  bool
  intintdecode5(const int& n, const CField& line, int& p, int* const values)
  {
    return DecodeGroups(n, 5, line, p, [&](const Decoder& d, const char* s) { d.Kind2(s, n, values); });
  }


  bool
  intdecode2(const int& n, const CField& line, int& p, int* const values)
  {
    return DecodeGroups(n, 2, line, p, [&](const Decoder& d, const char* s) { d.Kind3(s, n, values); });
  }


  bool
  fltfltdecode5(const int& n, const int* const flags, const CField& line, int& p, double* const values)
  {
    return DecodeGroups(n, 5, line, p, [&](const Decoder& d, const char* s) { d.Kind4(s, n, flags, values); });
  }


  bool
  fltdecode2(const int& n, const int* const flags, const CField& line, int& p, double* const values)
  {
    return DecodeGroups(n, 2, line, p, [&](const Decoder& d, const char* s) { d.Kind5(s, n, flags, values); });
  }


  bool
  fltdecode5(const int& n, const CField& line, int& p, double* const values)
  {
    return DecodeGroups(n, 5, line, p, [&](const Decoder& d, const char* s) { d.Kind6(s, n, values); });
  }


  bool
  datidecode(const CField& line, int& p, int* const values)
  {
    return DecodeGroups(1, 6, line, p, [&](const Decoder& d, const char* s) { d.Kind7(s, values); });
  }

}
