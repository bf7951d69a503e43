/*
 * Builds the digit and field-kind tables of compressed files, reads a file's header into layout
 * tables and checks that layout before records are decoded with it. cioinit0 has to run first,
 * because cioinitr and ReadLayout compare a file against its tables. For one channel the order is
 * ciogetheaders, which stores the header, cioinit2, which derives offsets, scales and flags from
 * it, and LayoutIsSound, which checks the result. They share global tables indexed by channel - 1,
 * then by record type from 0 and field kind from 1.
 */
#include <io/AiresLibrary/ciomgr0.h>
#include <io/AiresLibrary/FreeFormat.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciogetheader1.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/streams.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace std;

namespace aires {

  cio20_c_t cio20_c;
  cio2_c0_t cio2_c0;
  cio_c0_t cio_c0;
  cio_c0a_t cio_c0a;
  cio_c1_t cio_c1;
  cio_pc1_t cio_pc1;
  cio_c2_t cio_c2;
  cio0_c_t cio0_c;
  cio2file_c1_t cio2file_c1;
  cio2_lbc_t cio2_lbc;
  cio0_buf_t cio0_buf;
  cio2file_c2_t cio2file_c2;
  cio2file_c3_t cio2file_c3;
  cio2file_c4_t cio2file_c4;
  cio2file_c5_t cio2file_c5;
  cio2file_c9_t cio2file_c9;
  cio2_pdc_t cio2_pdc;

  namespace {

    // Three pairs of range ends, 0 to 9, a to z and A to Z, then 32 special characters. cioinitr
    // pairs these by position with the range and special characters of a file, so the order is
    // part of the format.
    const int kRangeAndSpecialCodes[38] = {
      48, 57, 97, 122, 65, 90,
      32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 58, 59, 60, 61, 62, 63, 64,
      91, 93, 94, 95, 96, 123, 124, 125, 126, 92
    };
    const int kKindCodes[kFieldKinds] = { 10001, 10002, 10003, 20001, 20002, 20003, 50001 };
    // Characters that one group takes in a record, by kind minus one. Three groups of kind 1 and
    // two of kind 3 take 3 * 4 + 2 * 2 = 16 characters, which is how cioinit2 gets enclen.
    const int kKindChars[kFieldKinds] = { 4, 5, 2, 5, 2, 5, 6 };
    const int kKindValues[kFieldKinds] = { 2, 2, 1, 2, 1, 1, 1 };
    /// Definitions a group of each kind holds.
    const int kKindDefinitions[kFieldKinds] = { 2, 2, 1, 2, 1, 1, 1 };
    // Distance from the first to the last character of each range, one less than the 10 digits or
    // 26 letters in it.
    const int kRangeWidth[3] = { 9, 25, 25 };

    /// Integer maxima of kinds 1 to 3 and the real maxima of kinds 4 to 6:
    /// the largest magnitudes the decoders can produce.
    const int kIntMax[3] = { 759374, 759374, 50624 };
    const double kRealMax[3][3] = {
      { 170856000, 11390400, 2.9192349375e16 },
      { 170808750, 11387250, 2.918427626953125e16 },
      { 5.274982389311226e131, 3.5166549262074837e130, 0 }
    };

    const int kHighestDigit = kDigits - 1;
    /// 0 + 1 + ... + 224
    const int kDigitSum = kHighestDigit * kDigits / 2;

    const int kCheckedParticleCodes[3] = { 31, 139, 1283 };
    const int kWidestHeaderLine = kMaxLineLength;

    // Return codes of the header section.
    const int kMarkerMissing = 2;
    const int kBadHeaderData = 10;
    const int kExtensionNotListed = 12;
    const int kTooLarge = 14;
    const int kKindCountMark = 16;
    const int kKindCharsDiffer = 18;
    const int kKindCodesDiffer = 20;
    const int kKindValuesDiffer = 22;
    const int kParticleCodes = 24;

    /// End of file while reading a header line counts as status -1.
    int
    ReadFailure(const int status)
    {
      // End of file becomes 9999 and a status of 5 becomes 10005, well clear of the small codes of
      // failed checks.
      return 10000 + status;
    }


    /// Reads a line of n integers in columns of 11.
    bool
    ReadInts(HeaderLines& in, int* const values, const int n, bool& readable)
    {
      // False means that no line came in. A line with bad numbers returns true and sets readable
      // to false, so callers must test the result first and readable second.
      if (!in.Next(11 * n))
        return false;
      readable = in.Values().Ints(values, n);
      return true;
    }


    int
    Digit(const char c)
    {
      // The cast keeps characters above 127 from becoming negative table indices.
      return static_cast<unsigned char>(c);
    }

  }


  void
  cioinit0()
  {
    fill(begin(cio_c0.digitvalue), end(cio_c0.digitvalue), 0);
    for (int v = 0; v < kDigits; ++v) {
      // Values follow the character codes from 31 up, except that 96 would land on 127, the delete
      // character, and takes 30 instead. So 0 is code 31, 95 is 126, 97 is 128 and 224 is 255.
      const int code = v == 96 ? 30 : v + 31;
      cio_c0.digitvalue[code] = v;
      cio_c0.digitchars.fChars[v] = static_cast<char>(code);
    }
    // transl must be the identity before the range and special characters are taken out of it
    // below.
    for (int k = 0; k < 256; ++k)
      cio_c0.transl.fChars[k] = static_cast<char>(k);
    copy(begin(kRangeAndSpecialCodes), end(kRangeAndSpecialCodes), cio_c0a.codes);
    for (int i = 0; i < 6; ++i)
      cio_c0.rangechars.fChars[i] = cio_c0.transl.fChars[cio_c0a.codes[i]];
    for (int i = 0; i < 32; ++i)
      cio_c0.specialchars.fChars[i] = cio_c0.transl.fChars[cio_c0a.codes[6 + i]];

    // Splits each value into two base-15 digits: 47 gives hidigit 3 and lodigit 2, since 3 * 15 +
    // 2 = 47, with fraction 47 / 225 and lowfraction 2 / 15.
    for (int v = 0; v < kDigits; ++v) {
      cio_c1.lodigit[v] = v % 15;
      cio_c1.hidigit[v] = v / 15;
      cio_c1.fraction[v] = v / 225.0;
      cio_c1.lowfraction[v] = cio_c1.lodigit[v] / 15.0;
    }
    cio_c1.digitchars = cio_c0.digitchars;
    // pow15[k] is 15 to the power k - 2, so index 2 holds 1 and index 114 holds 15 to the 112th.
    // Each entry from 3 on needs the one before it.
    cio_c1.pow15[0] = 1.0 / 225;
    cio_c1.pow15[1] = 1.0 / 15;
    cio_c1.pow15[2] = 1;
    for (int k = 3; k < 115; ++k)
      cio_c1.pow15[k] = 15 * cio_c1.pow15[k - 1];
    for (int e = 0; e < 15; ++e) {
      // Row 0 puts the sign into the exponent digit: 0 to 7 scale by 15^-2 to 15^5, and 8 to 14 by
      // -15^-2 to -15^4. Row 1 has no sign and reaches 15^12.
      cio_c1.shortscale[0][e] = e > 7 ? -cio_c1.pow15[e - 8] : cio_c1.pow15[e];
      cio_c1.shortscale[1][e] = cio_c1.pow15[e];
    }

    cio_pc1.codeoffset = kCheckedParticleCodes[0];
    cio_pc1.firstnucleus = kCheckedParticleCodes[1];
    cio_pc1.lastnucleus = kCheckedParticleCodes[2];
    for (int j = 0; j < kFieldKinds; ++j) {
      cio_c2.code[j] = kKindCodes[j];
      cio_c2.nchars[j] = kKindChars[j];
      cio_c2.nvalues[j] = kKindValues[j];
    }
    copy(begin(kIntMax), end(kIntMax), cio_c2.intmax);
    for (int j = 0; j < 3; ++j)
      copy(begin(kRealMax[j]), end(kRealMax[j]), cio_c2.realmax[j]);
    // Set last, when the tables are complete. opencrofile reads this marker to see whether only
    // the particle coding is still to be selected.
    cio0_c.readymarker = kTablesBuilt;
  }


  // Builds the digit values and the character translation of one file from the three alphabets in
  // its first line. irc is 12 from the start and becomes 0 only at the end, so each early return
  // reports failure. The default digit table and the codes set by cioinit0 must already exist.
  void
  cioinitr(const CField& digits, const CField& ranges, const CField& specials,
           int& defaultdigits, int& identitytransl, int (&digitvalue)[256],
           const Field& transl, const int& vrb, int& irc)
  {
    irc = 12;
    // A character outside the alphabet keeps 0, the same value as the first digit, so digitvalue
    // alone cannot tell the two apart.
    fill(begin(digitvalue), end(digitvalue), 0);
    bool seen[256] = { };
    bool repeated = false;
    for (int v = 0; v < kDigits; ++v) {
      const int code = Digit(digits(v + 1));
      repeated = repeated || seen[code];
      seen[code] = true;
      digitvalue[code] = v;
    }
    // A repeated character keeps only its later value. The earlier one is then missing from the
    // sum, which falls below 224 * 225 / 2 = 25200.
    int sum = 0;
    for (const int v : digitvalue)
      sum += v;
    // A character repeated at digit value 0 leaves the sum whole: the
    // characters must also be distinct.
    if (sum != kDigitSum || repeated) {
      if (vrb > 0)
        errprint(0, "$CI9", max(vrb, 3), "cioinitr", "Incomplete or invalid encoded digit character set.",
                 0, nullptr, 0, nullptr, " ");
      return;
    }
    defaultdigits = equal(begin(digitvalue), end(digitvalue), begin(cio_c0.digitvalue));

    // Starting from the identity leaves each character that the loops below do not reach standing
    // for itself.
    for (int k = 0; k < 256; ++k)
      transl.Set(k + 1, static_cast<char>(k));
    identitytransl = 1;
    // The file character that stands for a character: translated to it.
    const auto stands = [&](const char fileChar, const int code) {
      transl.Set(Digit(fileChar) + 1, static_cast<char>(code));
      if (Digit(fileChar) != code)
        identitytransl = 0;
    };
    for (int r = 0; r < 3; ++r) {
      const int f0 = digitvalue[Digit(ranges(2 * r + 1))];
      const int f1 = digitvalue[Digit(ranges(2 * r + 2))];
      // With both ends at the right distance, every f0 + step * i below lies between two valid
      // digit values, so digits is not read beyond its 225 characters.
      if (abs(f1 - f0) != kRangeWidth[r]) {
        if (vrb > 0) {
          const int which = r + 1;
          errprint(0, "$CI9", max(vrb, 3), "cioinitr", "Invalid range when setting ascii sequence number:",
                   1, &which, 0, nullptr, " ");
        }
        return;
      }
      // A range may run downwards in the file's alphabet. If its ends have values 30 and 21, step
      // is -1 and the digit of value 27 is reached at i = 3, which stands for code 48 + 3, the
      // character 3.
      const int step = f1 < f0 ? -1 : 1;
      for (int i = 0; i <= kRangeWidth[r]; ++i)
        stands(digits(f0 + step * i + 1), cio_c0a.codes[2 * r] + i);
    }
    for (int s = 0; s < 32; ++s)
      stands(digits(digitvalue[Digit(specials(s + 1))] + 1), cio_c0a.codes[6 + s]);
    irc = 0;
  }


  // Gives every record type of the channel one group of kind 1 and none of kinds 2 to 7. Entry 0
  // is left alone, as cioinit2 derives it. A channel out of range is ignored.
  void
  cio2zero(const int& channel)
  {
    if (channel < 1 || channel > kChannels)
      return;
    for (auto& groups : cio2file_c2.fieldgroups[channel - 1]) {
      groups[1] = 1;
      fill(groups + 2, groups + 8, 0);
    }
  }


  namespace {

    // The header section after the input data, from the extension list
    // on (lines 3 to 22). Returns 0 or the first failed check's code; a
    // line that cannot be read leaves in.Status() nonzero.
    int
    ReadLayout(HeaderLines& in, const int c)
    {
      auto& files = cio2file_c1;
      auto& layout = cio2file_c2;
      auto& layout3 = cio2file_c3;
      auto& layout4 = cio2file_c4;
      bool readable = true;

      // Returning 0 after a failed Next does not mean success: ciogetheaders looks at in.Status()
      // afterwards and puts the read failure in place of this code.
      if (!in.Next(11))
        return 0;
      int nextensions = 0;
      if (!in.Values().Int(nextensions))
        return kBadHeaderData;
      // a line of 12 characters per extension must fit a line of the file
      if (nextensions < 0 || 12 * double(nextensions) > kWidestHeaderLine)
        return kBadHeaderData;
      files.nextensions[c] = nextensions;
      // Stays at -99 when the list is empty, which is accepted. With a list, -99 after the search
      // means that the file's own extension is not in it.
      files.filenumber[c] = -99;
      if (nextensions > 0) {
        if (!in.Next(12 * nextensions))
          return 0;
        // Entry i fills columns 12 * i - 11 to 12 * i, so entry 2 is in 13 to 24. If an extension
        // is listed twice, the later number is kept.
        for (int i = 1; i <= nextensions; ++i)
          if (in.Text().Sub(12 * i - 11, 12 * i) == files.extension[c].F())
            files.filenumber[c] = i;
        if (files.filenumber[c] < 0)
          return kExtensionNotListed;
      }

      if (!in.Next(64))
        return 0;
      files.filetitle[c].F().Assign(in.Text());

      int limits[3] = { };
      if (!ReadInts(in, limits, 3, readable))
        return 0;
      if (!readable)
        return kBadHeaderData;
      const int kinds = limits[1];
      // kinds sets how many numbers are read below into arrays with room for kFieldKinds, so it
      // has to be checked before its first use.
      if (limits[0] > kMaxLineLength || kinds > kFieldKinds || kinds < 1)
        return kTooLarge;
      if (limits[2] != 5)
        return kKindCountMark;
      // Must come before the group counts are read: kinds that a header with fewer than seven
      // leaves out keep the zero counts set here.
      cio2zero(c + 1);

      int line7[3 + kFieldKinds] = { };
      // Three numbers come before those of the kinds, so seven kinds need 33 + 77 = 110
      // characters.
      if (!in.Next(33 + 11 * kinds))
        return 0;
      if (!in.Values().Ints(line7, 3 + kinds))
        return kBadHeaderData;
      if (line7[0] > kMaxEndCode || line7[1] != 3 || line7[2] != 6 ||
          !equal(line7 + 3, line7 + 3 + kinds, kKindChars))
        return kKindCharsDiffer;
      cio2file_c9.endcode[c] = line7[0];

      int kindValues[kFieldKinds] = { };
      if (!ReadInts(in, kindValues, kinds, readable))
        return 0;
      if (!readable)
        return kBadHeaderData;
      if (!equal(kindValues, kindValues + kinds, kKindCodes))
        return kKindCodesDiffer;
      if (!ReadInts(in, kindValues, kinds, readable))
        return 0;
      if (!readable)
        return kBadHeaderData;
      if (!equal(kindValues, kindValues + kinds, kKindValues))
        return kKindValuesDiffer;

      int codes[3] = { };
      if (!ReadInts(in, codes, 3, readable))
        return 0;
      if (!readable)
        return kBadHeaderData;
      // With the limits set by cioinit0, the first code may be 1 to 31, the second must be 139 and
      // the third may be 140 to 1283.
      if (codes[0] < 1 || codes[0] > cio_pc1.codeoffset || codes[1] != cio_pc1.firstnucleus ||
          codes[2] > cio_pc1.lastnucleus || codes[0] >= codes[1] || codes[1] >= codes[2])
        return kParticleCodes;

      int sizes[2] = { };
      if (!ReadInts(in, sizes, 2, readable))
        return 0;
      // The line buffer holds 4096 characters and the tables nine types.
      if (!readable || sizes[0] < 1 || sizes[0] > kMaxLineLength || sizes[1] < 0 ||
          sizes[1] >= kRecordTypes)
        return kBadHeaderData;
      layout.linelength[c] = sizes[0];
      layout.lastrectype[c] = sizes[1];
      const int n = sizes[1] + 1;

      int* const perType[] = {
        layout.reclen[c], layout.linelimit[c], layout.nfielddefs[c],
        layout3.varlist[c], layout3.varfield[c],
        layout3.convfirst[c], layout3.intcount[c], layout3.convspan[c], layout3.rescalecount[c]
      };
      // Files up to this version have no lines for varlist and varfield. fileversion must
      // therefore be stored before the header is read, as ReadHeader does.
      const bool withVarList = files.fileversion[c] > 2060900;
      for (int line = 0; line < 9; ++line) {
        const bool isVarList = line == 3 || line == 4;
        if (isVarList && !withVarList)
          continue;
        if (!ReadInts(in, perType[line], n, readable))
          return 0;
        if (!readable)
          return kBadHeaderData;
        if (line == 2 && !withVarList)
          copy(layout.nfielddefs[c], layout.nfielddefs[c] + n, layout3.varfield[c]);
        if (line == 4 || (line == 2 && !withVarList))
          for (int t = 0; t < n; ++t) {
            if (layout.nfielddefs[c][t] > kMaxFieldDefs || layout3.varfield[c][t] > kMaxFieldDefs)
              return kTooLarge;
            if (layout.nfielddefs[c][t] < 0 || layout3.varfield[c][t] < 0)
              return kBadHeaderData;
          }
      }
      if (!withVarList)
        fill(layout3.varlist[c], layout3.varlist[c] + n, 0);

      for (int t = 0; t < n; ++t) {
        if (!in.Next(42))
          return 0;
        layout4.rectypename[c][t].F().Assign(in.Text());
        // Kind j is stored at index j, which leaves index 0 for the values that cioinit2 derives.
        if (!ReadInts(in, layout.fieldgroups[c][t] + 1, kinds, readable))
          return 0;
        if (!readable)
          return kBadHeaderData;
        if (!ReadInts(in, layout.fieldstart[c][t] + 1, kinds, readable))
          return 0;
        if (!readable)
          return kBadHeaderData;
        // varfield may name a definition after the counted ones, which then has a line too: 5
        // counted definitions and a varfield of 6 mean six lines.
        const int definitions = max(layout.nfielddefs[c][t], layout3.varfield[c][t]);
        for (int k = 0; k < definitions; ++k) {
          if (!in.Next(287))
            return 0;
          layout4.fieldname[c][t][k].F().Assign(in.Text().Sub(1, 42));
          FreeFormat values(in.Text().Sub(43, 287));
          double* const reals7 = layout4.fieldreals7[c][t][k];
          // The calls take the numbers in turn, so their order is that of the line: six reals, two
          // more, the scale, the offset and the flag.
          if (!values.Reals(layout3.fieldreals1[c][t][k], 6) || !values.Reals(reals7, 2) ||
              !values.Real(layout4.fieldscale[c][t][k]) || !values.Real(layout4.fieldoffset[c][t][k]) ||
              !values.Logical(layout4.fieldflag[c][t][k]))
            return kBadHeaderData;
        }
      }

      if (!in.Next(44))
        return 0;
      // Meeting the end marker exactly here confirms that the counts in the header matched the
      // number of its lines.
      return in.BeginsWith("*+*+*") ? 0 : kMarkerMissing;
    }

  }


  // Reads the header from the current position of the stream. irc becomes 0, the code of a failed
  // check or 10000 plus a read status. A read failure closes the stream and sets channel to -1,
  // while a failed check leaves both to the caller.
  void
  ciogetheaders(int& channel, const int& stream, const int& header1, int& irc)
  {
    cio20_c.activechannel = channel;
    if (channel < 1 || channel > kChannels) {
      irc = kBadHeaderData;
      return;
    }
    const int c = channel - 1;
    HeaderLines in(stream);
    const auto readFailure = [&]() {
      CloseStream(stream);
      irc = ReadFailure(in.Status());
      channel = -1;
    };

    if (header1 >= 0) {
      ciogetheader1(channel, stream, irc);
      // Codes -1, 0 and 1 let the reading go on, and irc is then overwritten by the result of
      // ReadLayout.
      if (abs(irc) > 1)
        return;
      if (!in.Next(17))
        return readFailure();
      if (!in.BeginsWith("*-*-*")) {
        irc = kBadHeaderData;
        return;
      }
    } else {
      // Without the first section being wanted, its lines are skipped up to the separator. A file
      // that has none ends the loop through the failed read.
      do
        if (!in.Next(5))
          return readFailure();
      while (!in.BeginsWith("*-*-*"));
    }

    irc = ReadLayout(in, c);
    if (in.Status() != 0)
      readFailure();
  }


  // Derives from a header what decoding needs. It shifts fieldstart and multiplies scales and
  // offsets in place, so it must run exactly once after each ciogetheaders; a second call would
  // apply both changes again.
  void
  cioinit2(const int& channel, const int& logbase)
  {
    if (channel < 1 || channel > kChannels)
      return;
    const int c = channel - 1;
    auto& layout = cio2file_c2;
    auto& layout3 = cio2file_c3;
    auto& layout4 = cio2file_c4;
    const int n = layout.lastrectype[c] + 1;
    for (int t = 0; t < n; ++t) {
      int* const groups = layout.fieldgroups[c][t];
      int* const starts = layout.fieldstart[c][t];
      // Counts the kind-1 groups beyond those that type 0 has. With 3 groups in type 0 and 5 in
      // this type, groups[0] is 2 and starts[0] is 3.
      groups[0] = groups[1] - layout.fieldgroups[c][0][1];
      starts[0] = layout.fieldgroups[c][0][1];
      layout3.hasvarlist[c][t] = layout3.varlist[c][t] > 0;
      layout.enclen[c][t] = 0;
      for (int j = 1; j <= kFieldKinds; ++j)
        layout.enclen[c][t] += kKindChars[j - 1] * groups[j];
      // The real values of a record come after the integers that a read
      // turns into reals: convspan + 1 of them.
      for (const int j : { 4, 5, 6 })
        starts[j] += layout3.convspan[c][t] + 1;
      // Types from 1 on list one integer fewer from their kind-1 groups than type 0, 2 * m - 1 in
      // place of 2 * m, so all later integer positions move down by one.
      if (t >= 1)
        for (const int j : { 1, 2, 3, 7 })
          starts[j] -= 1;
    }
    cio2file_c9.firstaltcode[c] = cio2file_c9.endcode[c] - layout.lastrectype[c];

    double factor = 1;
    // Turns natural logarithms into those of the given base: for base 10 the factor is 1 /
    // 2.302585, about 0.4343. A base below 2 leaves the values as they are.
    if (logbase >= 2) {
      cio2_lbc.lnlogbase[c] = log(double(logbase));
      factor = 1 / cio2_lbc.lnlogbase[c];
    } else
      cio2_lbc.lnlogbase[c] = 1;
    cio2_lbc.logbase[c] = logbase;

    for (int t = 0; t < n; ++t) {
      for (auto& flags : cio2file_c5.unsignedflag[c][t])
        fill(begin(flags), end(flags), 0);
      const int definitions = min(layout.nfielddefs[c][t], kMaxFieldDefs);
      int k = 0;
      // Definitions are stored kind after kind, with k running through all of them. One group of
      // kind 1 and two of kind 3 own definitions 0 and 1, then 2 and 3.
      for (int j = 1; j <= kFieldKinds && k < definitions; ++j) {
        const int owned = kKindDefinitions[j - 1] * max(0, layout.fieldgroups[c][t][j]);
        for (int i = 1; i <= owned && k < definitions; ++i, ++k) {
          const int flag = layout4.fieldflag[c][t][k];
          // The flag has two uses: for kinds 1 to 3 it selects the change of logarithm base, for
          // kinds 4 and 5 it is kept as the unsigned flag of the value.
          if (j <= 3 && flag) {
            layout4.fieldscale[c][t][k] *= factor;
            layout4.fieldoffset[c][t][k] *= factor;
          } else if ((j == 4 || j == 5) && i <= kMaxFieldDefs)
            cio2file_c5.unsignedflag[c][t][j - 4][i - 1] = flag;
        }
      }
    }
  }


  namespace {

    // Positions a read touches in one of its lists, counted from 1.
    class Span {
    public:
      /// count positions from first on.
      void
      Add(const int first, const int count)
      {
        // An empty piece touches nothing, so its start may hold any number.
        if (count <= 0)
          return;
        // One bad piece makes the whole span unsound for good. The bounds are tested before the
        // sum below is formed.
        fSound = fSound && first >= 1 && first <= kRoomLimit && count <= kRoomLimit;
        if (fSound)
          fLast = max(fLast, first + count - 1);
      }
      bool Sound() const { return fSound; }
      int Last() const { return fLast; }

    private:
      // far beyond any record's lists, so that sums cannot overflow
      static const int kRoomLimit = 1 << 20;
      bool fSound = true;
      int fLast = 0;
    };


    bool
    DefinitionsWithin(const int first, const int count)
    {
      return count <= 0 || (first >= 1 && first + count - 1 <= kMaxFieldDefs);
    }

  }


  // Checks that the layout keeps within the definitions, the record length and the value lists. It
  // also writes: the starts of kinds without groups and the list sizes in introom and realroom. It
  // relies on hasvarlist, enclen and the shifted starts, so cioinit2 has to come first.
  bool
  LayoutIsSound(const int channel)
  {
    if (channel < 1 || channel > kChannels)
      return false;
    const int c = channel - 1;
    const auto& layout = cio2file_c2;
    const auto& layout3 = cio2file_c3;
    const int typeZeroGroups = layout.fieldgroups[c][0][1];
    if (typeZeroGroups < 1 || layout.fieldgroups[c][0][6] != 0 || layout.fieldgroups[c][0][7] != 0)
      return false;
    for (int t = 0; t <= layout.lastrectype[c]; ++t) {
      const int* const groups = layout.fieldgroups[c][t];
      const int* const starts = layout.fieldstart[c][t];
      // every value a group holds has a definition
      int definitions = 0;
      for (int j = 1; j <= kFieldKinds; ++j) {
        if (groups[j] < 0 || groups[j] > kMaxFieldDefs)
          return false;
        definitions += kKindDefinitions[j - 1] * groups[j];
      }
      if (definitions > kMaxFieldDefs)
        return false;
      // Fewer kind-1 groups than type 0 has would make groups[0] negative.
      if (layout.reclen[c][t] < 1 || (t >= 1 && groups[1] < typeZeroGroups))
        return false;
      // Both ways through the records, reading and skipping, must agree
      // on where a record ends.
      if ((t == 0 || !layout3.hasvarlist[c][t]) && layout.reclen[c][t] < layout.enclen[c][t])
        return false;
      if (t == 0 && layout.reclen[c][t] != layout.enclen[c][t])
        return false;

      // a kind without groups is not placed anywhere
      int* const placed = cio2file_c2.fieldstart[c][t];
      // placed points at the same array as starts, so the positions read below already include
      // this change.
      for (int j = 1; j <= kFieldKinds; ++j)
        if (groups[j] == 0)
          placed[j] = 1;

      Span ints;
      Span reals;
      const int m = groups[1];
      if (t == 0) {
        ints.Add(1, m);
        ints.Add(starts[1], m);
      } else
        ints.Add(1, 2 * m - 1);
      // Kinds 2 and 4 hold two values in a group, kinds 3, 5 and 6 one.
      ints.Add(starts[2], 2 * groups[2]);
      ints.Add(starts[3], groups[3]);
      reals.Add(starts[4], 2 * groups[4]);
      reals.Add(starts[5], groups[5]);
      if (t >= 1)
        reals.Add(starts[6], groups[6]);

      const int f = layout3.convfirst[c][t];
      const int converted = max(0, layout3.convspan[c][t] + 1);
      const int rescaled = max(0, layout3.rescalecount[c][t]);
      const int span = layout3.convspan[c][t];
      // convfirst counts definitions, while the integers of types from 1 on sit one place lower: 5
      // means definition 5 but integer 4.
      const int intsFrom = t == 0 ? f : f - 1;
      ints.Add(intsFrom, converted);
      // Converted integers fill the reals from 1 on and rescaled ones follow. With convspan 2 and
      // rescalecount 4 these are reals 1 to 3 and 4 to 7.
      reals.Add(1, converted);
      reals.Add(span + 2, rescaled);
      if (!DefinitionsWithin(f, converted) || !DefinitionsWithin(f + span + 1, rescaled))
        return false;
      if (t >= 1) {
        // Each kind-7 group takes six integers, and a variable list one more after them. With
        // convfirst 5 and two groups these are integers 4 to 15, then 16.
        ints.Add(f - 1, 6 * groups[7]);
        if (layout3.hasvarlist[c][t]) {
          ints.Add(f - 1 + 6 * groups[7], 1);
          if (span + rescaled + 2 < 1 || !DefinitionsWithin(layout3.varfield[c][t], 1))
            return false;
        }
      }
      if (!ints.Sound() || !reals.Sound())
        return false;
      // The last position touched is also the size the list must have, as positions count from 1.
      cio2file_c3.introom[c][t] = ints.Last();
      cio2file_c3.realroom[c][t] = max(reals.Last(), layout3.hasvarlist[c][t] ? span + rescaled + 1 : 0);
    }
    return true;
  }

}
