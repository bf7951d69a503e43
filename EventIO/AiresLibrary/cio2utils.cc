/*
 * Positions, scans and describes compressed data files that are open on numbered channels. The
 * scanning routines share the state in cio20_c: a line buffer, the position in it, the number of
 * records consumed and the start of the current one. crorewind resets that state and SkipRecord
 * advances it by one record, and finding, counting and positioning are loops over SkipRecord.
 * Field lookup and the structure listing work from the layout tables alone and leave the file's
 * position as it is.
 */
#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/cioh1info.h>
#include <io/AiresLibrary/ciomgr2.h>
#include <io/AiresLibrary/numformat.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/versioncheck.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <string>
#include <vector>

using namespace std;

namespace aires {

  namespace {

    // crorewind, crogotorec and crorecnumber report a closed channel with 3 where others use 12,
    // and SkipRecord gives 10000 + EBADF, so callers must compare with the code of the routine
    // they called.
    const int kNotOpen3 = 3;
    const int kNotOpen = 12;
    const int kAmbiguous = 7;
    const int kNotFound = 8;
    const int kNoSuchType = 10;
    const int kNameLength = 42;

    // Channels count from 1 while the arrays count from 0. The range is tested first, so a wild
    // number never becomes an index.
    bool
    IsOpen(const int channel)
    {
      return channel >= 1 && channel <= kChannels && cio20_c.channelopen[channel - 1];
    }


    void
    NotOpen(const char* const routine, const int severity, const int vrb)
    {
      if (vrb > 0)
        errprint(0, "$CI3", severity, CField(string(routine)), "File is not open.", 0, nullptr, 0, nullptr, " ");
    }


    /// The raw first code of the record at position p of the channel's
    /// line; false when its characters are not those of a record.
    bool
    LeadingCode(const int channel, int p, int& code)
    {
      if (!LineCharactersValid(channel, p, p + 4))
        return false;
      const int c = channel - 1;
      int second = 0;
      return intintdecode4(1, cio20_c.linebuffer[c], p, &code, &second);
    }


    /// One record skipped: its type and its particle code (0 for another
    /// record). On failure rectype is the reason and recordstart where it
    /// failed.
    bool
    SkipRecord(const int channel, const int vrb, int& infield1, int& rectype)
    {
      if (!IsOpen(channel)) {
        rectype = 10000 + EBADF;
        return false;
      }
      const int c = channel - 1;
      cio20_c.activechannel = channel;
      const auto& layout = cio2file_c2;
      int& linepos = cio20_c.linepos[c];
      // A line that is used up is replaced by the next one. If there is none, ciorebuffer has put
      // the reason in rectype, and a negative one is the ordinary end of the data.
      if (linepos >= layout.linelimit[c][0] && !ciorebuffer(channel, vrb, rectype))
        return false;
      // Runs again only when a code at or above endcode is met. Such a code is no record, so the
      // next line is loaded and the test repeated there.
      for (;;) {
        int code = 0;
        if (!LeadingCode(channel, linepos, code)) {
          cio20_c.recordstart[c] = linepos;
          rectype = kDamagedRecord;
          return false;
        }
        if (code < cio2file_c9.endcode[c]) {
          // Codes below firstaltcode are default records, type 0, and the code itself leads to the
          // particle. The alternative types count down from endcode: if that were 100, code 99
          // would be type 1 and code 97 type 3.
          const int t = code < cio2file_c9.firstaltcode[c] ? 0 : cio2file_c9.endcode[c] - code;
          int length = layout.reclen[c][t];
          // the record's characters are checked as a read checks them, so
          // that skipping stops where reading would
          int end = linepos + layout.enclen[c][t];
          bool sound = LineCharactersValid(channel, linepos, end);
          if (sound && t != 0 && cio2file_c3.hasvarlist[c][t]) {
            // the list's length follows the fixed groups; the record fills
            // whole units of the default record's length
            int n = 0;
            // The list starts with a count of two characters and has five for each field. The
            // count is decoded only after its own characters have passed, and the list is checked
            // only once the count is known.
            sound = LineCharactersValid(channel, end, end + 2) && intdecode2(1, cio20_c.linebuffer[c], end, &n) &&
              LineCharactersValid(channel, end, end + 5 * n);
            const int R = layout.reclen[c][0];
            // Rounds up to whole default records. With 20 fixed characters, 3 list fields and R =
            // 16, the record needs 20 + 2 + 15 = 37 characters, and (36 / 16 + 1) * 16 gives 48.
            length = ((layout.enclen[c][t] + 2 + 5 * n - 1) / R + 1) * R;
          }
          if (!sound) {
            cio20_c.recordstart[c] = linepos;
            rectype = kDamagedRecord;
            return false;
          }
          // Reached by sound records alone: a damaged one sets recordstart but is not counted, and
          // linepos stays on it.
          ++cio20_c.recordcount[c];
          infield1 = t == 0 ? cio2_pdc.code[code] : 0;
          rectype = t;
          // Noted before the position moves on, so that regetcrorecord can go back and read this
          // record in full.
          cio20_c.recordstart[c] = linepos;
          linepos += length;
          return true;
        }
        if (!ciorebuffer(channel, vrb, rectype))
          return false;
      }
    }


    // Level 1 asks for a message of success, which the outer routine gives itself. Inner calls get
    // 0 instead, and other levels pass unchanged.
    int
    InnerVerbosity(const int vrb)
    {
      return vrb == 1 ? 0 : vrb;
    }


    /// "(i2)" and the like: an integer right-justified in width columns.
    string
    I(const int value, const int width)
    {
      return FormatInteger(value, width);
    }


    /// Text padded with blanks up to column column - 1, as the T edit
    /// descriptor goes on there (or back there over a longer text).
    string
    Tab(string text, const int column)
    {
      // resize pads a short text and cuts a long one, so for column 53 the result has exactly 52
      // characters and whatever is appended starts in column 53.
      text.resize(column - 1, ' ');
      return text;
    }


    /// The title the listings show for a channel: that of the channel
    /// whose header is current, or the channel's own when there is none.
    CField
    ListedTitle(const int channel)
    {
      const int h = cio20_c.headerchannel;
      return cio2file_c1.filetitle[(h >= 1 && h <= kChannels ? h : channel) - 1].F();
    }


    /// The version text of a version number, as "2.6.9" or "2.8.4a".
    string
    VersionText(const int v)
    {
      // The digits are grouped in pairs from the right: 2080401 gives major 2, minor 208 - 200 =
      // 8, patch 20804 - 20800 = 4 and letter 1, which is "2.8.4a".
      const int major = v / 1000000;
      const int minor = v / 10000 - 100 * major;
      const int patch = v / 100 - 100 * (v / 10000);
      string text = I(major, 2) + "." + I(minor, 2) + "." + I(patch, 2);
      text.erase(remove(text.begin(), text.end(), ' '), text.end());
      const int letter = v % 100;
      if (letter > 0)
        text += letter <= 26 ? char('a' + letter - 1) : '?';
      return text;
    }


    // The fields of a record type as crofieldindex and crofileinfo see
    // them: definitions from 1, positions in the returned lists from 1.
    struct FieldRanges {
      int skipped;        // the tag of an alternative type
      int ints;           // definitions of the integer fields
      int dates;
      int reals;
      int firstDate;      // first definition of the dates
      int firstReal;
    };


    // Definitions are ordered tag, integers, reals, dates, and the reals are whatever the others
    // leave. An alternative type with 10 definitions, 3 integers and 1 date has its integers at 2
    // to 4, reals at 5 to 9 and the date at 10. The counts are limited so that names are not
    // looked up beyond the table.
    FieldRanges
    Ranges(const int c, const int t)
    {
      FieldRanges r;
      const int definitions = min(cio2file_c2.nfielddefs[c][t], kMaxFieldDefs);
      r.skipped = min(t, 1);
      r.ints = max(0, min(cio2file_c3.intcount[c][t], definitions - r.skipped));
      r.dates = max(0, min(cio2file_c2.fieldgroups[c][t][7], definitions - r.skipped - r.ints));
      r.firstReal = r.skipped + r.ints + 1;
      r.reals = definitions - r.skipped - r.ints - r.dates;
      r.firstDate = definitions - r.dates + 1;
      return r;
    }

  }


  void
  crorewind(const int& channel, const int& vrb, int& irc)
  {
    if (!IsOpen(channel)) {
      irc = kNotOpen3;
      return NotOpen("crorewind", 2, vrb);
    }
    const int c = channel - 1;
    // Straight back to where the open found the data: a remark of the
    // header beginning like its end marker cannot be taken for it.
    const int status = SeekStream(channel + kChannelStreamBase, cio20_c.datastart[c]);
    if (status != 0) {
      irc = status + 10000;
      // A failed seek also closes the channel, so the caller has to open the file again before
      // using it.
      cioclose1(channel);
      if (vrb > 0)
        errprint(0, "$CI3", max(vrb, 3), "crorewind", "System return code is listed:", 1, &status, 0, nullptr,
                 cio2file_c1.fullpath[c]);
      return;
    }
    cio20_c.recordcount[c] = 0;
    // The position is set to the line's limit, which makes the next read find the line used up and
    // load the first line of data.
    cio20_c.recordstart[c] = cio20_c.linepos[c] = cio2file_c2.linelimit[c][0];
    irc = 0;
  }


  // Makes recnumber the count of records consumed. On success irc is not an error code but the
  // type of the record last passed, 0 for a default one; the return value alone tells success from
  // failure.
  bool
  crogotorec(const int& channel, const int& recnumber, const int& vrb, int& irc)
  {
    irc = 0;
    if (!IsOpen(channel)) {
      irc = kNotOpen3;
      return false;
    }
    const int c = channel - 1;
    const int inner = InnerVerbosity(vrb);
    // The file is already there, so nothing moves and the type is worked out again from the
    // current record's leading code.
    if (recnumber == cio20_c.recordcount[c]) {
      // nothing consumed yet: there is no current record to tell
      int code = 0;
      if (recnumber > 0 && LeadingCode(channel, cio20_c.recordstart[c], code) &&
          code >= cio2file_c9.firstaltcode[c] && code < cio2file_c9.endcode[c])
        irc = cio2file_c9.endcode[c] - code;
      return true;
    }
    // Records can be skipped forwards only, so going back from 10 to 7 means rewinding and
    // skipping 7 records.
    if (recnumber < cio20_c.recordcount[c]) {
      crorewind(channel, inner, irc);
      if (irc != 0)
        return false;
    }
    int infield1 = 0;
    // A failure, the end of the file included, leaves its reason in irc and the file where the
    // skipping stopped.
    while (cio20_c.recordcount[c] < recnumber)
      if (!SkipRecord(channel, inner, infield1, irc))
        return false;
    // With a target below 1 nothing was skipped, so there is no type to report.
    if (recnumber < 1)
      irc = 0;
    if (vrb == 1)
      errprint(0, "*", 1, "crogotorec", "File successfully positioned after given record number.", 1,
               &recnumber, 0, nullptr, cio2file_c1.fullpath[c]);
    return true;
  }


  bool
  getcrorectype(const int& channel, const int& vrb, int& infield1, int& rectype)
  {
    return SkipRecord(channel, vrb, infield1, rectype);
  }


  // Searches from the current position onwards. The record found has been consumed, so its fields
  // are obtained with regetcrorecord. infield1 is set only on a match; after a failure rectype
  // holds the reason.
  bool
  crorecfind(const int& channel, const int& intype, const int& vrb, int& infield1, int& rectype)
  {
    int code = 0;
    while (SkipRecord(channel, vrb, code, rectype))
      if (rectype == intype) {
        infield1 = code;
        return true;
      }
    return false;
  }


  int
  crorecnumber(const int& channel, const int& vrb, int& irc)
  {
    if (!IsOpen(channel)) {
      irc = kNotOpen3;
      NotOpen("crorecnumber", 2, vrb);
      return -1;
    }
    irc = 0;
    return cio20_c.recordcount[channel - 1];
  }


  // Counts from the current position to the end and stays there. Records already passed are not
  // included, so a caller who wants the whole file rewinds first, as crorecninfo does.
  void
  croreccount(const int& channel, const int& vrb, int& nrtype, int (&nrec)[kRecordTypes], int& irc)
  {
    if (!IsOpen(channel)) {
      irc = kNotOpen;
      return NotOpen("croreccount", max(vrb, 3), vrb);
    }
    nrtype = cio2file_c2.lastrectype[channel - 1];
    fill(begin(nrec), end(nrec), 0);
    int infield1 = 0;
    int rectype = 0;
    while (getcrorectype(channel, 0, infield1, rectype))
      ++nrec[rectype];
    // The loop always ends in a failure, and a negative reason is just the end of the file.
    if (rectype < 0) {
      irc = 0;
      if (vrb == 1)
        errprint(0, "*", 1, "croreccount", "AIRES compressed data file successfully scanned.", 0, nullptr, 0,
                 nullptr, " ");
    } else {
      irc = rectype;
      if (vrb > 0)
        errprint(0, "$CI3", max(vrb, 3), "croreccount", "(Error getting record type).", 0, nullptr, 0, nullptr,
                 " ");
    }
  }


  // Moves the position and the count back by one record and reads forward again, so after success
  // the count is what it was. On a closed channel the call goes straight to getcrorecord, which
  // leaves the reporting to it.
  bool
  regetcrorecord(const int& channel, int* const intfields, double* const realfields, int& altrec,
                 const int& vrb, int& irc, const int& introom, const int& realroom)
  {
    if (!IsOpen(channel))
      return getcrorecord(channel, intfields, realfields, altrec, vrb, irc, introom, realroom);
    const int c = channel - 1;
    const int count = cio20_c.recordcount[c];
    cio20_c.linepos[c] = cio20_c.recordstart[c];
    cio20_c.recordcount[c] = count - 1;
    const bool read = getcrorecord(channel, intfields, realfields, altrec, vrb, irc, introom, realroom);
    // a record that could not be read again is still the current one
    if (!read)
      cio20_c.recordcount[c] = count;
    return read;
  }


  // Returns the place, from 1, of a field in the integer or real list a read fills, or 0 on
  // failure. datype tells the kind: 1 an integer, 2 a date, 3 a real, 4 the first added field.
  int
  crofieldindex(const int& channel, const int& rectype, const CField& fieldname, const int& vrb, int& datype,
                int& irc)
  {
    if (!IsOpen(channel)) {
      irc = kNotOpen;
      NotOpen("crofieldindex", max(vrb, 3), vrb);
      return 0;
    }
    const int c = channel - 1;
    if (rectype < 0 || rectype > cio2file_c2.lastrectype[c]) {
      irc = kNoSuchType;
      if (vrb > 0)
        errprint(0, "*", max(vrb, 3), "crofieldindex", "The listed record type is not defined.", 1, &rectype, 0,
                 nullptr, cio2file_c1.filetitle[c]);
      return 0;
    }
    // Names are compared over the key's length only, so the beginning of a name is enough. If it
    // begins several names the search counts them all and ends in kAmbiguous.
    const int L = min(fieldname.Length(), kNameLength);
    const CField key = fieldname.Sub(1, L);
    int matches = 0;
    int position = 0;
    int type = 0;
    const auto tryName = [&](const CField& name, const int pos, const int kind) {
      if (Text<kNameLength>(name).F().Sub(1, L) == key) {
        ++matches;
        position = pos;
        type = kind;
      }
    };
    const FieldRanges r = Ranges(c, rectype);
    const auto& names = cio2file_c4.fieldname[c][rectype];
    for (int k = 1; k <= r.ints; ++k)
      tryName(names[r.skipped + k - 1].F(), k, 1);
    // Both firstReal and k count from 1 while the array counts from 0, hence the 2 taken off.
    for (int k = 1; k <= r.reals; ++k)
      tryName(names[r.firstReal + k - 2].F(), k, 3);
    // Dates follow the integers in the integer list and take six places each: after 3 integers the
    // first date starts at 4 and the second at 10.
    for (int k = 1; k <= r.dates; ++k)
      tryName(names[r.firstDate + k - 2].F(), r.ints + 1 + 6 * (k - 1), 2);
    if (cio2file_c3.hasvarlist[c][rectype]) {
      // These two fields have no definition in the table: the count of added fields comes after
      // the integers and dates, and the fields themselves after the fixed reals.
      tryName("Number of added fields", r.ints + 6 * r.dates + 1, 1);
      tryName("First added field", r.reals + 1, 4);
    }

    if (matches == 1) {
      irc = 0;
      datype = type;
      if (vrb == 1)
        errprint(0, "*", 1, "crofieldindex", "Field index successfully assigned.", 1, &position, 0, nullptr,
                 fieldname);
      return position;
    }
    datype = 0;
    irc = matches == 0 ? kNotFound : kAmbiguous;
    if (vrb > 0)
      errprint(0, "*", max(vrb, 3), "crofieldindex",
               matches == 0 ? CField("Field not found") : CField("Ambiguous field name"), 0, nullptr, 0,
               nullptr, fieldname);
    return 0;
  }


  void
  crorecstruct(const int& channel, int& nrtype, int (&nintfields)[kRecordTypes],
               int (&nrealfields)[kRecordTypes], int& irc)
  {
    if (!IsOpen(channel)) {
      irc = kNotOpen;
      return;
    }
    const int c = channel - 1;
    nrtype = cio2file_c2.lastrectype[c];
    for (int t = 0; t <= nrtype; ++t) {
      // A date is one definition but six integers. With 10 definitions, 3 integers, 1 date and a
      // tag, the lists have 3 + 6 = 9 integers and 10 - 3 - 1 - 1 = 5 reals.
      const int dates = cio2file_c2.fieldgroups[c][t][7];
      nintfields[t] = cio2file_c3.intcount[c][t] + 6 * dates;
      nrealfields[t] = cio2file_c2.nfielddefs[c][t] - cio2file_c3.intcount[c][t] - dates - min(t, 1);
    }
    irc = 0;
  }


  int
  crofileversion(const int& channel)
  {
    return IsOpen(channel) ? cio2file_c1.fileversion[channel - 1] : -1;
  }


  int
  thisairesversion()
  {
    return kAiresVersion;
  }


  // Lists how many records of each type the whole file has, which takes a rewind and a full scan.
  // Afterwards a poskey of 1 leaves the file at its beginning, a larger one returns it to where it
  // was, and any other leaves it at the end.
  void
  crorecninfo(const int& channel, const int& poskey, const int& ouflag, const int& vrb, int& irc)
  {
    if (!IsOpen(channel)) {
      irc = kNotOpen;
      return NotOpen("crorecninfo", max(vrb, 3), vrb);
    }
    const int c = channel - 1;
    // Must be taken before the rewind sets the count to 0.
    const int kept = cio20_c.recordcount[c];
    const int inner = InnerVerbosity(vrb);
    crorewind(channel, inner, irc);
    if (irc != 0)
      return;
    int nrtype = 0;
    int nrec[kRecordTypes] = { };
    croreccount(channel, vrb, nrtype, nrec, irc);
    if (irc != 0)
      return;
    // Types run from 0 to nrtype inclusive, so the range ends one past nrtype.
    const int total = accumulate(nrec, nrec + nrtype + 1, 0);
    vector<string> lines = {
      "", ">>>> FILE: " + ListedTitle(channel).Str(), "",
      Tab("     Record type and name", 53) + "Number of records", ""
    };
    for (int t = 0; t <= nrtype; ++t)
      lines.push_back(I(t, 6) + "  " + cio2file_c4.rectypename[c][t].F().Str() + I(nrec[t], 15));
    lines.push_back("");
    lines.push_back(Tab("     TOTAL", 51) + I(total, 15));
    lines.push_back("");
    WriteToSelector(ouflag, lines);

    if (poskey == 1)
      crorewind(channel, inner, irc);
    else if (poskey > 1)
      crogotorec(channel, kept, inner, irc);
    else
      irc = 0;
  }


  void
  crofileinfo(const int& channel, const int& ouflag, const int& vrb, int& irc)
  {
    if (!IsOpen(channel)) {
      irc = kNotOpen;
      return NotOpen("crofileinfo", max(vrb, 3), vrb);
    }
    const int c = channel - 1;
    vector<string> lines = { "", ">>>> FILE: " + cio2file_c1.filetitle[c].F().Str() };
    if (cio2file_c1.fileversion[c] != kAiresVersion) {
      lines.push_back("");
      lines.push_back("     ***** File written using AIRES version " + VersionText(cio2file_c1.fileversion[c]));
    }
    lines.insert(lines.end(), { "", ">>>> RECORD STRUCTURE:", "",
                                "     Number of defined record types:" + I(cio2file_c2.lastrectype[c] + 1, 2) });
    for (int t = 0; t <= cio2file_c2.lastrectype[c]; ++t) {
      const auto& names = cio2file_c4.fieldname[c][t];
      const FieldRanges r = Ranges(c, t);
      lines.insert(lines.end(), { "", "     RECORD TYPE" + I(t, 2) + ": " + cio2file_c4.rectypename[c][t].F().Str(),
                                  "", "     Integer fields" });
      for (int k = 1; k <= r.ints; ++k)
        lines.push_back("               (" + I(k, 2) + ")   " + names[r.skipped + k - 1].F().Str());
      for (int k = 1; k <= r.dates; ++k) {
        // The range shown is the date's six places in the integer list: after 3 integers the first
        // date appears as 4 to 9, the numbers crofieldindex counts by.
        const int first = r.ints + 1 + 6 * (k - 1);
        lines.push_back("            (" + I(first, 2) + "-" + I(first + 5, 2) + ")   " +
                        names[r.firstDate + k - 2].F().Str());
      }
      if (r.ints + r.dates == 0)
        lines.push_back("               NONE");
      lines.insert(lines.end(), { "", "     Real fields" });
      for (int k = 1; k <= r.reals; ++k)
        lines.push_back("               (" + I(k, 2) + ")   " + names[r.firstReal + k - 2].F().Str());
      if (r.reals <= 0)
        lines.push_back("               NONE");
    }
    lines.push_back("");
    WriteToSelector(ouflag, lines);
    irc = 0;
  }


  // Takes no channel: it describes the one whose header is current, as recorded in headerchannel,
  // and fails with kNotOpen when that names no valid channel.
  void
  croheaderinfo(const int& ouflag, const int& vrb, int& irc)
  {
    const int h = cio20_c.headerchannel;
    if (h < 1 || h > kChannels) {
      irc = kNotOpen;
      if (vrb > 0)
        errprint(0, "$CU1", max(vrb, 3), "croheaderinfo", " ", 0, nullptr, 0, nullptr, " ");
      return;
    }
    WriteToSelector(ouflag, { "", ">>>> FILE: " + cio2file_c1.filetitle[h - 1].F().Str(), "" });
    croheader1info(ouflag);
    irc = 0;
  }

}
