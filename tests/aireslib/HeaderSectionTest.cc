// The header section of compressed files: extensions, title, field
// kinds, particle codes and the layout of every record type, and the
// checks that refuse a header.

#include "CompressedFileFixture.h"

#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/streams.h>

#include <fcntl.h>

using namespace aires;
using namespace testdata;
using namespace std;

namespace {

  /// The lines of a file's bytes.
  vector<string>
  Lines(const string& bytes)
  {
    // Splits at line ends, so a final newline yields no empty extra line. Joined puts a newline
    // after each line, and the two together give back a text that ended with one.
    vector<string> lines;
    istringstream in(bytes);
    for (string line; getline(in, line); )
      lines.push_back(line);
    return lines;
  }


  string
  Joined(const vector<string>& lines)
  {
    string out;
    for (const string& l : lines)
      out += l + "\n";
    return out;
  }


  /// The index of the section marker "*-*-*".
  size_t
  Marker(const vector<string>& lines)
  {
    // The search begins at the second line. If the marker is missing, at() throws at the end of
    // the lines, so a broken test file stops the test and does not run past the vector.
    size_t i = 1;
    while (lines.at(i).compare(0, 5, "*-*-*") != 0)
      ++i;
    return i;
  }


  // Lines after the section marker, counted from 1: the extension count,
  // the extensions, the title, the kinds (4), the kinds' characters (5),
  // codes (6), values (7), the particle codes (8), the line length and
  // last type (9), then one line per table of the types.
  const int kKindsLine = 4;
  const int kCharsLine = 5;
  const int kCodesLine = 6;
  const int kValuesLine = 7;
  const int kParticleLine = 8;
  const int kSizesLine = 9;
  const int kReclenLine = 10;
  const int kDefinitionsLine = 12;


  // Headers are tested in two ways. HeaderCode calls ciogetheaders directly and sees its own code
  // for each check, while Open goes through the whole opening, where these refusals all come out
  // as 10.
  class HeaderSection : public CompressedFileTest {
  protected:
    /// The code of the header section of a file, read by ciogetheaders as
    /// an open does (input data skipped).
    int
    HeaderCode(const string& bytes, int& channel)
    {
      const string path = Put("header", bytes);
      // the last channel, which the tests leave free
      const int stream = kChannels + kChannelStreamBase;
      EXPECT_EQ(OpenStream(stream, path, O_RDONLY), 0);
      // The first line is read here because ciogetheaders goes on from the line after it.
      string first;
      ReadLine(stream, first);
      // Channels count from 1 but the arrays from 0. The next lines fill in what ciogetheaders
      // needs from an opening: the active channel, the character translation, the version and the
      // file's extension, which is looked up in the header's list.
      const int c = kChannels - 1;
      cio20_c.activechannel = kChannels;
      cio2_c0.identitytransl[c] = 1;
      cio2file_c1.fileversion[c] = 2080401;
      cio2file_c1.extension[c].F().Assign(".grdpcles");
      channel = kChannels;
      int irc = -1;
      // The -1 makes it skip the input data up to the section marker. The channel is passed by
      // reference and comes back as -1 when the file ends too early.
      ciogetheaders(channel, stream, -1, irc);
      // Closed after failures too, because each call opens the same stream again.
      CloseStream(stream);
      return irc;
    }

    int
    HeaderCode(const string& bytes)
    {
      int channel = 0;
      return HeaderCode(bytes, channel);
    }

    /// The file with the k-th line after the section marker replaced.
    static string
    WithLayoutLine(const string& bytes, const int k, const string& line)
    {
      vector<string> lines = Lines(bytes);
      lines.at(Marker(lines) + k) = line;
      return Joined(lines);
    }

    static string
    Standard()
    {
      AiresFileWriter w;
      w.AddParticle(1, { 1, 2, 3, 4, 5 }, { 1, 1 });
      return w.Bytes();
    }
  };


  TEST_F(HeaderSection, ChecksOfTheKindsAndCodes)
  {
    const string bytes = Standard();
    // The unchanged header must pass first; otherwise the refusals below would prove nothing about
    // the changed lines.
    EXPECT_EQ(HeaderCode(bytes), 0);
    struct Case {
      const char* what;
      int line;
      string text;
      int irc;
    };
    const auto ints = [](const vector<int>& v) { return AiresText::Ints(v); };
    // The code tells which check refused: 14 the sizes, 16 the mark, 18 the kinds' characters, 20
    // their codes, 22 the values per group and 24 the particle codes. A line that cannot be read,
    // is short of a value or holds a size out of range gives 10. Several cases are off by one,
    // such as 4097 for a limit of 4096 or 140 for 139, to test the exact bound.
    const Case cases[] = {
      { "length limit", kKindsLine, ints({ 4097, 7, 5 }), 14 },
      { "eight kinds", kKindsLine, ints({ 4096, 8, 5 }), 14 },
      { "no kind", kKindsLine, ints({ 4096, 0, 5 }), 14 },
      { "mark", kKindsLine, ints({ 4096, 7, 6 }), 16 },
      { "end code", kCharsLine, ints({ 3375, 3, 6, 4, 5, 2, 5, 2, 5, 6 }), 18 },
      { "kind characters", kCharsLine, ints({ 3374, 3, 6, 4, 5, 2, 5, 2, 5, 7 }), 18 },
      { "second mark", kCharsLine, ints({ 3374, 4, 6, 4, 5, 2, 5, 2, 5, 6 }), 18 },
      { "kind codes", kCodesLine, ints({ 10001, 10002, 10003, 20001, 20002, 20003, 50002 }), 20 },
      { "values per group", kValuesLine, ints({ 2, 2, 1, 2, 1, 2, 1 }), 22 },
      { "first particle code", kParticleLine, ints({ 0, 139, 1283 }), 24 },
      { "nucleus code", kParticleLine, ints({ 31, 140, 1283 }), 24 },
      { "last code", kParticleLine, ints({ 31, 139, 1284 }), 24 },
      { "unreadable", kParticleLine, ints({ 31, 139 }) + "       12x4", 10 },
      { "missing value", kParticleLine, ints({ 31, 139 }), 10 },
      { "line too long", kSizesLine, ints({ 4097, 2 }), 10 },
      { "nine types", kSizesLine, ints({ 4086, 9 }), 10 },
      { "definitions", kDefinitionsLine, ints({ 31, 11, 7 }), 14 },
    };
    for (const Case& k : cases)
      EXPECT_EQ(HeaderCode(WithLayoutLine(bytes, k.line, k.text)), k.irc) << k.what;
  }


  TEST_F(HeaderSection, ExtensionsOfTheTask)
  {
    AiresHeader header;
    // The file's extension stands in the list twice, at places 2 and 3, and the number kept is 3.
    header.layout.extensions = { ".lgtpcles", ".grdpcles", ".grdpcles" };
    AiresFileWriter w(header);
    const int c = OpenOk(Put("listed", w)) - 1;
    // the last of two
    EXPECT_EQ(cio2file_c1.filenumber[c], 3);
    EXPECT_EQ(cio2file_c1.nextensions[c], 3);

    // A list without the file's own extension is refused. ciogetheaders calls it 12 and Open 10.
    // Open still returns the channel it tried, 2, because the first file holds channel 1.
    header.layout.extensions = { ".lgtpcles" };
    int irc = -1;
    EXPECT_EQ(Open(Put("unlisted", AiresFileWriter(header)), irc), 2);
    EXPECT_EQ(irc, 10);
    EXPECT_EQ(HeaderCode(AiresFileWriter(header).Bytes()), 12);

    // a header without extensions names no file kind
    header.layout.extensions.clear();
    const int d = OpenOk(Put("none", AiresFileWriter(header))) - 1;
    EXPECT_EQ(cio2file_c1.filenumber[d], -99);
  }


  TEST_F(HeaderSection, VariableListLinesFromVersion2610)
  {
    // As texts, "2.6.10" would sort before "2.6.9", so this pair also shows that versions are
    // compared by their numbers.
    for (const char* version : { "2.6.9", "2.6.10" }) {
      AiresHeader header;
      header.version = version;
      const string bytes = AiresFileWriter(header).Bytes();
      const int c = OpenOk(Put(version, bytes)) - 1;
      for (int t = 0; t < 3; ++t) {
        // Both versions must end in the same state: no variable list, and a list field equal to
        // the number of defined fields, whether that was read from the two lines or filled in for
        // their absence.
        EXPECT_EQ(cio2file_c3.varlist[c][t], 0) << version;
        EXPECT_EQ(cio2file_c3.varfield[c][t], cio2file_c2.nfielddefs[c][t]) << version;
      }
      cioclose1(c + 1);
    }
    // the two lines are not in a file of 2.6.9, and are in one of 2.6.10
    AiresHeader old;
    old.version = "2.6.9";
    AiresHeader newer;
    newer.version = "2.6.10";
    // Proves that the loop above did read two different layouts; with equal line counts it would
    // have tested one of them twice.
    EXPECT_EQ(Lines(AiresFileWriter(newer).Bytes()).size(), Lines(AiresFileWriter(old).Bytes()).size() + 2);
  }


  TEST_F(HeaderSection, FewerKindsThanTheReader)
  {
    AiresHeader header;
    AiresLayout& layout = header.layout;
    // The reader knows seven kinds and this file declares five. The record types are cut to two,
    // and the groups of kinds six and seven are 0.
    layout.kinds = 5;
    layout.types.resize(2);
    // a beginning-of-shower record of the first five kinds only
    AiresRecordType& begin = layout.types[1];
    const int groups[kAiresKinds] = { 2, 1, 0, 1, 0, 0, 0 };
    copy(groups, groups + kAiresKinds, begin.groups);
    begin.fields.assign(8, AiresFieldDef());
    layout.Complete();
    AiresFileWriter w(header);
    AiresRecord r;
    r.type = 1;
    r.ints = { 31, 7, 11, 12, 13 };
    r.reals = { 3.6, 1.2 };
    w.Add(r);
    const int channel = OpenOk(Put("five", w));
    const int c = channel - 1;
    // Indices 6 and 7 are the two kinds the file lacks. They must be 0, or the reader would look
    // for values the record does not contain.
    EXPECT_EQ(cio2file_c2.fieldgroups[c][1][6], 0);
    EXPECT_EQ(cio2file_c2.fieldgroups[c][1][7], 0);
    int ints[20] = { };
    double reals[20] = { };
    int altrec = 0;
    int irc = 0;
    // Asserted, since the checks below make no sense without a record. The code is then 1, the
    // type the record was written with, and the two reals arrive at places 3 and 4 of the output,
    // not at its start.
    ASSERT_TRUE(getcrorecord(channel, ints, reals, altrec, 0, irc, 20, 20));
    EXPECT_EQ(irc, 1);
    EXPECT_EQ(ints[1], 7);
    EXPECT_DOUBLE_EQ(reals[3], 3.6);
    EXPECT_DOUBLE_EQ(reals[4], 1.2);
  }


  TEST_F(HeaderSection, VariableListFieldBeyondTheDefinitions)
  {
    AiresHeader header;
    AiresRecordType trailer = SpecialPrimaryTrailerType();
    // A scale and an offset are given to the last field so that it can be recognised after
    // reading.
    trailer.fields.back().scale = 2;
    trailer.fields.back().offset = 1;
    header.layout.types.push_back(trailer);
    header.layout.Complete();
    const int c = OpenOk(Put("trailer", AiresFileWriter(header))) - 1;
    // The added type has index 3. It has 5 defined fields, and its variable list is field 6, one
    // past them, so its name and scale are found at index 5. Code that stops at nfielddefs would
    // miss this field.
    EXPECT_EQ(cio2file_c2.nfielddefs[c][3], 5);
    EXPECT_EQ(cio2file_c3.varfield[c][3], 6);
    EXPECT_EQ(cio2file_c3.hasvarlist[c][3], 1);
    EXPECT_EQ(cio2file_c4.fieldname[c][3][5].Trimmed(), "Field 0006");
    EXPECT_EQ(cio2file_c4.fieldscale[c][3][5], 2);
  }


  TEST_F(HeaderSection, InputDataSkippedUpToTheMarker)
  {
    const string bytes = Standard();
    // Inserted after the first line, which has to stay in front because it is read separately.
    vector<string> lines = Lines(bytes);
    // any number of lines before the marker
    lines.insert(lines.begin() + 1, 500, "whatever stands here");
    const int c = OpenOk(Put("skipped", Joined(lines)), -1) - 1;
    // This length stands behind the marker, so the right value shows that reading resumed at the
    // proper line after the 500 skipped ones.
    EXPECT_EQ(cio2file_c2.linelength[c], 4086);
    cioclose1(c + 1);

    // without the marker the file ends inside the header
    lines = Lines(bytes);
    // Removes the marker and all that follows, so the skipping runs into the end of the file. That
    // gives 9999 and channel -1, and Open returns -1 too, unlike other refusals that give back a
    // channel number.
    lines.erase(lines.begin() + Marker(lines), lines.end());
    int channel = 0;
    EXPECT_EQ(HeaderCode(Joined(lines), channel), 9999);
    EXPECT_EQ(channel, -1);
    int irc = -1;
    EXPECT_EQ(Open(Put("nomarker", Joined(lines)), irc, -1), -1);
    EXPECT_EQ(irc, 10);
  }


  TEST_F(HeaderSection, EndMarkerAndSectionMarker)
  {
    vector<string> lines = Lines(Standard());
    // Finds the line that starts with the end marker. Damaging it gives code 2 from ciogetheaders
    // and 10 from Open.
    size_t end = 0;
    while (lines.at(end).compare(0, 5, "*+*+*") != 0)
      ++end;
    lines[end] = "*+*+- broken";
    EXPECT_EQ(HeaderCode(Joined(lines)), 2);
    int irc = -1;
    Open(Put("noend", Joined(lines)), irc);
    EXPECT_EQ(irc, 10);

    // after the input data, the section marker must follow
    lines = Lines(Standard());
    lines[Marker(lines)] = "*-*-x";
    // Opened without the -1, so the input data is read and the marker is expected right behind it.
    // HeaderCode would not do here, as it skips lines in search of a marker.
    Open(Put("nosection", Joined(lines)), irc);
    EXPECT_EQ(irc, 10);
  }


  TEST_F(HeaderSection, LayoutsThatCannotBeReadAreRefused)
  {
    struct Case {
      const char* what;
      // A plain function pointer is enough because the lambdas below capture nothing.
      void (*change)(AiresLayout&);
    };
    const Case cases[] = {
      { "empty default record", [](AiresLayout& l) { l.types[0].reclen = 0; } },
      { "default record longer than its groups", [](AiresLayout& l) { l.types[0].reclen = 36; } },
      { "record shorter than its groups", [](AiresLayout& l) { l.types[2].reclen = 18; } },
      { "start before the first value", [](AiresLayout& l) { l.types[0].starts[1] = 0; } },
      { "fewer first groups than a particle", [](AiresLayout& l) { l.types[2].groups[0] = 0; } },
      { "negative groups", [](AiresLayout& l) { l.types[1].groups[2] = -1; } },
      { "dates in a particle record", [](AiresLayout& l) { l.types[0].groups[6] = 1; } },
      { "scale beyond the definitions", [](AiresLayout& l) { l.types[0].rescalecount = 40; } },
      { "conversion before the first value", [](AiresLayout& l) { l.types[1].convfirst = 1; } },
      { "more groups than definitions", [](AiresLayout& l) { l.types[2].groups[5] = 30; } },
    };
    for (const Case& k : cases) {
      // A new header for each case, so that it carries one change and not those of the cases
      // before it.
      AiresHeader header;
      k.change(header.layout);
      int irc = -1;
      const int channel = Open(Put("layout", AiresFileWriter(header)), irc);
      EXPECT_EQ(irc, 10) << k.what;
      // A refused file still reports channel 1, but the channel is not left open. That is why each
      // case gets number 1 again; a channel that stayed taken would push the next case to 2.
      EXPECT_EQ(channel, 1) << k.what;
      EXPECT_EQ(cio20_c.channelopen[0], 0) << k.what;
    }
  }


  TEST_F(HeaderSection, RecordTypeNamesOfEachChannel)
  {
    AiresHeader other;
    other.layout.types[1].name = "Another beginning";
    // Both files stay open together. The second one names its type 1 differently, and reading it
    // must not replace the name kept for the first channel.
    const int a = OpenOk(Put("a", AiresFileWriter()));
    const int b = OpenOk(Put("b", AiresFileWriter(other)));
    EXPECT_EQ(cio2file_c4.rectypename[a - 1][1].Trimmed(), "Beginning of shower record");
    EXPECT_EQ(cio2file_c4.rectypename[b - 1][1].Trimmed(), "Another beginning");
  }

}
