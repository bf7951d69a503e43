// Moving through the records of compressed files without decoding them,
// reading the current record again, field positions by name, the record
// structure and the printed listings.

#include "CompressedFileFixture.h"

#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/cio2utilsc.h>
#include <io/AiresLibrary/ciodecode.h>

using namespace aires;
using namespace testdata;
using namespace std;

namespace {

  /// Showers of the ground-particle layout with the given particle counts.
  AiresFileWriter
  Showers(const vector<int>& particles, const AiresHeader& header = AiresHeader())
  {
    // A shower of n particles takes n + 2 records, a beginning and an end around the particles, so
    // { 5, 0, 3 } gives 7 + 2 + 5 = 14 records. Showers are numbered from 1 in the order of the
    // list.
    AiresFileWriter w(header);
    for (size_t i = 0; i < particles.size(); ++i)
      AddGroundShower(w, int(i) + 1, particles[i], unsigned(i) + 7);
    return w;
  }


  /// The ground-particle layout with the special primary trailer, whose
  /// records end with a variable list.
  AiresHeader
  WithTrailer()
  {
    AiresHeader header;
    const AiresRecordType trailer = SpecialPrimaryTrailerType();
    // The trailer goes behind the default layout's types 0 to 2 and so becomes type 3, the number
    // Trailer() writes. Complete() is called only once the list of types is final.
    header.layout.types.push_back(trailer);
    header.layout.Complete();
    return header;
  }


  AiresRecord
  Trailer(const int version, const int added)
  {
    AiresRecord r;
    // Type 3 exists only in a file written with the WithTrailer() header. Only the version is
    // given as an integer; the length of the list comes back as the second integer when the record
    // is read.
    r.type = 3;
    r.ints = { version };
    r.reals = { 1, 2, 3 };
    for (int i = 0; i < added; ++i)
      r.extra.push_back(i + 0.5);
    return r;
  }


  /// text right-justified in width columns.
  string
  Right(const string& text, const int width)
  {
    // The text must not be longer than width: the difference is unsigned and would wrap round to a
    // huge count. Right("350", 15) puts 12 blanks in front.
    return string(width - text.size(), ' ') + text;
  }


  class RecordNavigation : public CompressedFileTest {
  protected:
    int
    Number(const int channel)
    {
      // Starting from -1 shows that the call itself sets irc to 0. Use this only on an open
      // channel, since on a closed one irc is 3 and the check fails.
      int irc = -1;
      const int n = crorecnumber(channel, 0, irc);
      EXPECT_EQ(irc, 0);
      return n;
    }

    // Gives the number of the record found, or -1 if there is none. In that case rectype tells
    // why: -1 at the end of the file, or the code of a damaged record. The first field is dropped;
    // tests that need it call crorecfind themselves.
    int
    Find(const int channel, const int type, int& rectype)
    {
      int infield1 = -7;
      return crorecfind(channel, type, 0, infield1, rectype) ? Number(channel) : -1;
    }

    // Goes through the entry point for C strings, which takes names of any length. A name padded
    // to the full 42 characters is passed to crofieldindex directly instead.
    int
    Index(const int channel, const int type, const char* name, int& datype, int& irc)
    {
      return crofieldindexc(channel, type, name, 0, datype, irc);
    }
  };


  TEST_F(RecordNavigation, RealFileRecordCounts)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const int channel = OpenOk(RealFile());
    int nrtype = -1;
    int nrec[kRecordTypes];
    int irc = -1;
    croreccount(channel, 1, nrtype, nrec, irc);
    EXPECT_EQ(irc, 0);
    // This is the highest type number, not how many types there are: 4 stands for the five types 0
    // to 4.
    EXPECT_EQ(nrtype, 4);
    const int expected[5] = { 350, 1, 1, 0, 0 };
    EXPECT_TRUE(equal(expected, expected + 5, nrec));
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[2], "Info  AIRES compressed data file successfully scanned.");
    // the count leaves the channel at the end of the file
    EXPECT_FALSE(Read(channel));
    // The failed read adds nothing to the count, which stays at 350 + 1 + 1 = 352.
    EXPECT_EQ(Number(channel), 352);

    crorewind(channel, 0, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(Number(channel), 0);
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fIrc, 1);
    EXPECT_EQ(Number(channel), 1);
  }


  TEST_F(RecordNavigation, FindingRecordsOfAType)
  {
    // records 1-7, 8-9, 10-14
    const int channel = OpenOk(Put("showers", Showers({ 5, 0, 3 })));
    int rectype = -1;
    // The search starts behind the current record, so repeated calls walk from one beginning to
    // the next: 1, 8, 10. The fourth runs off the end and leaves the count at the last record, 14.
    EXPECT_EQ(Find(channel, 1, rectype), 1);
    EXPECT_EQ(rectype, 1);
    EXPECT_EQ(Find(channel, 1, rectype), 8);
    EXPECT_EQ(Find(channel, 1, rectype), 10);
    EXPECT_EQ(Find(channel, 1, rectype), -1);
    EXPECT_EQ(rectype, -1);
    EXPECT_EQ(Number(channel), 14);

    int irc = -1;
    crorewind(channel, 0, irc);
    int infield1 = 0;
    // Type 0 is a real type, the particles, and not a wildcard: record 1, the beginning of the
    // shower, is passed over.
    ASSERT_TRUE(crorecfind(channel, 0, 0, infield1, rectype));
    EXPECT_EQ(Number(channel), 2);
    EXPECT_EQ(rectype, 0);
    // the particle's code, in the coding in effect
    ASSERT_TRUE(regetcrorecord(channel, fInts, fReals, fAltrec, 0, fIrc, kFieldRoom, kFieldRoom));
    EXPECT_EQ(infield1, fInts[0]);
    EXPECT_EQ(Number(channel), 2);
    ASSERT_TRUE(crorecfind(channel, 2, 0, infield1, rectype));
    // The particle code left in infield1 by the search before is overwritten, here with 0 for an
    // end record.
    EXPECT_EQ(infield1, 0);
    EXPECT_EQ(Number(channel), 7);
  }


  TEST_F(RecordNavigation, GoingToARecordByNumber)
  {
    const int channel = OpenOk(Put("showers", Showers({ 5, 0, 3 })));
    // the records read one after another, for comparison
    vector<vector<int>> records;
    while (Read(channel))
      records.push_back(vector<int>(fInts, fInts + 3));
    ASSERT_EQ(records.size(), 14u);

    int irc = -1;
    // Going to record 5 makes it the current one, so the next read gives record 6, which is
    // records[5] as the vector counts from 0. irc is the type of the record reached, 0 for a
    // particle.
    EXPECT_TRUE(crogotorec(channel, 5, 0, irc));
    EXPECT_EQ(irc, 0);
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(vector<int>(fInts, fInts + 3), records[5]);
    EXPECT_EQ(Number(channel), 6);
    // backwards: rewound, then five records skipped
    EXPECT_TRUE(crogotorec(channel, 5, 1, irc));
    EXPECT_EQ(Number(channel), 5);
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[2], "Info  File successfully positioned after given record number.");
    // the current record: nothing moves, irc its type
    EXPECT_TRUE(crogotorec(channel, 7, 0, irc));
    EXPECT_EQ(irc, 2);
    EXPECT_TRUE(crogotorec(channel, 7, 0, irc));
    EXPECT_EQ(irc, 2);
    EXPECT_EQ(Number(channel), 7);
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(vector<int>(fInts, fInts + 3), records[7]);

    // A number past the end fails, but the channel has moved all the same and stands behind the
    // last record, 14.
    EXPECT_FALSE(crogotorec(channel, 20, 0, irc));
    EXPECT_EQ(Number(channel), 14);
    // a negative number leaves the channel rewound
    EXPECT_TRUE(crogotorec(channel, -3, 0, irc));
    EXPECT_EQ(Number(channel), 0);
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(vector<int>(fInts, fInts + 3), records[0]);
  }


  TEST_F(RecordNavigation, ReadingTheCurrentRecordAgain)
  {
    const int channel = OpenOk(Put("showers", Showers({ 5 })));
    int rectype = -1;
    // Record 7 is the beginning, five particles and then the end. The search has only skipped to
    // it, and reading it again delivers its fields, as often as wanted, without moving on.
    EXPECT_EQ(Find(channel, 2, rectype), 7);
    ASSERT_TRUE(regetcrorecord(channel, fInts, fReals, fAltrec, 0, fIrc, kFieldRoom, kFieldRoom));
    EXPECT_EQ(fIrc, 2);
    EXPECT_EQ(fInts[0], 1);
    EXPECT_EQ(Number(channel), 7);
    ASSERT_TRUE(regetcrorecord(channel, fInts, fReals, fAltrec, 0, fIrc, kFieldRoom, kFieldRoom));
    EXPECT_EQ(Number(channel), 7);
    // after the end: the record count stays where the file ended
    EXPECT_FALSE(Read(channel));
    EXPECT_FALSE(regetcrorecord(channel, fInts, fReals, fAltrec, 0, fIrc, kFieldRoom, kFieldRoom));
    EXPECT_EQ(fIrc, -1);
    EXPECT_EQ(Number(channel), 7);
  }


  TEST_F(RecordNavigation, VariableListsAreSkippedWhole)
  {
    AiresFileWriter w(WithTrailer());
    vector<int> types;
    // Every third record is a trailer, with lists of 0 to 30 values in changing order: 0 for i =
    // 0, 15 for 3, 30 for 6, 10 for 9. A skip that took a fixed length would soon lose its place.
    for (int i = 0; i < 40; ++i) {
      if (i % 3 == 0) {
        w.Add(Trailer(i, i % 7 * 5));
        types.push_back(3);
      } else {
        AddGroundParticle(w, AiresGroundParticle());
        types.push_back(0);
      }
    }
    const int channel = OpenOk(Put("lists", w));
    int infield1 = 0;
    int rectype = 0;
    vector<int> skipped;
    // Each call moves on by one record and gives only its type and first field. The loop ends with
    // rectype -1, the plain end of the file, and not with an error code.
    while (getcrorectype(channel, 0, infield1, rectype))
      skipped.push_back(rectype);
    EXPECT_EQ(skipped, types);
    EXPECT_EQ(rectype, -1);

    // positioned by skipping, the next read is the right record
    for (const int n : { 12, 3, 30, 0 }) {
      int irc = -1;
      // The targets go forward, back, forward and back to the start, and all are multiples of 3,
      // hence trailers. For n = 12 the next read is the 13th record, with version 12 and 12 % 7 *
      // 5 = 25 added values.
      ASSERT_TRUE(crogotorec(channel, n, 0, irc));
      ASSERT_TRUE(Read(channel));
      EXPECT_EQ(fIrc, types[n]) << n;
      if (types[n] == 3) {
        EXPECT_EQ(fInts[0], n);
        EXPECT_EQ(fInts[1], n % 7 * 5);
      }
    }
  }


  TEST_F(RecordNavigation, DamageStopsTheSkipping)
  {
    AiresFileWriter w = Showers({ 20 });
    string bytes = w.Bytes();
    // One byte behind the header is overwritten. The counts below show where it takes effect: the
    // beginning and four of the twenty particles are still counted, and the fifth particle stops
    // the scan.
    bytes[w.Header().size() + 36 + 18 * 4 + 1] = '\x7f';
    const int channel = OpenOk(Put("damaged", bytes));
    int nrtype = 0;
    int nrec[kRecordTypes];
    int irc = 0;
    croreccount(channel, 0, nrtype, nrec, irc);
    EXPECT_EQ(irc, kDamagedRecord);
    EXPECT_EQ(nrec[1], 1);
    EXPECT_EQ(nrec[0], 4);
    int rectype = 0;
    // The count has left the channel at the damage, so the search has to start again from the
    // first record. It cannot get past the damage to the end record, and rectype carries the error
    // code instead of the -1 for the end of the file.
    crorewind(channel, 0, irc);
    EXPECT_EQ(Find(channel, 2, rectype), -1);
    EXPECT_EQ(rectype, kDamagedRecord);
  }


  TEST_F(RecordNavigation, RewindGoesBackToTheData)
  {
    // a remark that reads like the end of the header
    AiresHeader header;
    header.input.remarksflag = true;
    header.input.remarks = { "*+*+* not the end of the header" };
    const int channel = OpenOk(Put("remark", Showers({ 2 }, header)));
    ASSERT_TRUE(Read(channel));
    ASSERT_TRUE(Read(channel));
    int irc = -1;
    // Rewinding has to land on the first record even though a line in the header looks like its
    // end marker. The type 1 and shower number 1 read next show that it did.
    crorewind(channel, 0, irc);
    EXPECT_EQ(irc, 0);
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fIrc, 1);
    EXPECT_EQ(fInts[1], 1);
  }


  TEST_F(RecordNavigation, ChannelsThatAreNotOpen)
  {
    int irc = -1;
    // Nothing is opened in this test, so channel 3 is closed. The calls report that differently:
    // irc is 3 from crorewind and crorecnumber, but 12 from the count, field and structure calls,
    // while crofileversion has no irc and returns -1.
    crorewind(3, 1, irc);
    EXPECT_EQ(irc, 3);
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 4u);
    EXPECT_NE(out[1].find("Warning message from crorewind"), string::npos);
    EXPECT_EQ(out[3], "wwww  File is not open.");
    EXPECT_EQ(crorecnumber(3, 0, irc), -1);
    EXPECT_EQ(irc, 3);
    int nrtype = 0;
    int nrec[kRecordTypes];
    croreccount(3, 0, nrtype, nrec, irc);
    EXPECT_EQ(irc, 12);
    int datype = 0;
    EXPECT_EQ(crofieldindex(3, 0, "x", 0, datype, irc), 0);
    EXPECT_EQ(irc, 12);
    int nints[kRecordTypes];
    int nreals[kRecordTypes];
    crorecstruct(3, nrtype, nints, nreals, irc);
    EXPECT_EQ(irc, 12);
    EXPECT_EQ(crofileversion(3), -1);
    EXPECT_EQ(crofileversion(-1), -1);
    // The library's own version needs no channel. It is the same number that the real file reports
    // in the RecordStructure test.
    EXPECT_EQ(thisairesversion(), 2080401);
    EXPECT_FALSE(crogotorec(3, 1, 0, irc));
  }


  TEST_F(RecordNavigation, FieldPositionsByName)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const int channel = OpenOk(RealFile());
    int datype = -1;
    int irc = -1;
    // Positions count from 1, separately for integers and reals. datype is 1 for an integer, 2 for
    // a date, 3 for a real and 4 for an added field. irc is 0 when found, 7 when the name fits
    // several fields, 8 when it fits none and 10 for a type that does not exist.
    struct Case {
      int type;
      const char* name;
      int position;
      int datype;
      int irc;
    };
    // The start of a name is enough if only one field has it: "Direction of motion (y" is found,
    // while "Direction of motion" or an empty name fits several. Dates are counted among the
    // integers, and added fields follow the reals, so the first one is at 3 + 1 = 4.
    const Case cases[] = {
      { 0, "Particle code", 1, 1, 0 },
      { 0, "Energy", 1, 3, 0 },
      { 0, "Distance from the core", 2, 3, 0 },
      { 0, "Direction of motion", 0, 0, 7 },
      { 0, "Direction of motion (y", 5, 3, 0 },
      { 0, "Particle", 0, 0, 7 },
      { 0, "Particle weight", 7, 3, 0 },
      { 0, "", 0, 0, 7 },
      { 0, "Nothing like it", 0, 0, 8 },
      { 1, "Primary particle code", 1, 1, 0 },
      { 1, "Shower number", 2, 1, 0 },
      { 1, "Primary zenith", 2, 3, 0 },
      { 1, "Starting date", 3, 2, 0 },
      { 1, "RESERVED", 0, 0, 8 },
      { 2, "Xmax fit return code", 2, 1, 0 },
      { 2, "Ending date and time", 3, 2, 0 },
      { 4, "Number of added fields", 2, 1, 0 },
      { 4, "First added field", 4, 4, 0 },
      { 4, "Total energy", 3, 3, 0 },
      { -1, "Energy", 0, 0, 10 },
      { 5, "Energy", 0, 0, 10 },
    };
    for (const Case& k : cases) {
      EXPECT_EQ(Index(channel, k.type, k.name, datype, irc), k.position) << k.type << " " << k.name;
      // For a type out of range datype is left unchecked; after the other failures it must be 0.
      if (k.irc != 10) {
        EXPECT_EQ(datype, k.irc == 0 ? k.datype : 0) << k.name;
      }
      EXPECT_EQ(irc, k.irc) << k.type << " " << k.name;
    }
    // the entry point takes 41 characters, up to a byte above 127
    EXPECT_EQ(Index(channel, 0, "Direction of motion (y component)                          extra", datype, irc), 5);
    // The name is cut at the byte above 127. The "Particle w" that is left still fits only the
    // weight, at position 7.
    EXPECT_EQ(Index(channel, 0, "Particle w\xe9ight", datype, irc), 7);
    EXPECT_EQ(irc, 0);
    // a full 42-character name must match exactly
    EXPECT_EQ(crofieldindex(channel, 0, "Particle weight                           ", 0, datype, irc), 7);
    // With all 42 places used the x counts as part of the name, so the match that the shorter
    // beginning would have given is refused.
    EXPECT_EQ(crofieldindex(channel, 0, "Particle weight                          x", 0, datype, irc), 0);
    EXPECT_EQ(irc, 8);
  }


  TEST_F(RecordNavigation, DatesSixPositionsApart)
  {
    AiresHeader header;
    // A reference, so the changes go into the header itself. The second date needs both the larger
    // group count and a name of its own, before Complete() is called.
    AiresRecordType& end = header.layout.types[2];
    end.groups[6] = 2;
    end.fields.push_back({ "Second date" });
    header.layout.Complete();
    // No record is written: the positions come from the header alone.
    const int channel = OpenOk(Put("dates", AiresFileWriter(header)));
    int datype = 0;
    int irc = 0;
    EXPECT_EQ(Index(channel, 2, "Ending date", datype, irc), 3);
    EXPECT_EQ(datype, 2);
    // A date takes six integers. The first one fills positions 3 to 8, so the second starts at 3 +
    // 6 = 9.
    EXPECT_EQ(Index(channel, 2, "Second date", datype, irc), 9);
    EXPECT_EQ(datype, 2);
  }


  TEST_F(RecordNavigation, RecordStructure)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const int channel = OpenOk(RealFile());
    int nrtype = 0;
    int nints[kRecordTypes];
    int nreals[kRecordTypes];
    int irc = -1;
    crorecstruct(channel, nrtype, nints, nreals, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(nrtype, 4);
    // The 8 integers of types 1 and 2 are two single ones and a date of six. The trailer, type 4,
    // shows 1 although its number of added fields is found at position 2: that count is not
    // included here.
    const int ints[5] = { 1, 8, 8, 1, 1 };
    const int reals[5] = { 7, 7, 21, 10, 3 };
    EXPECT_TRUE(equal(ints, ints + 5, nints));
    EXPECT_TRUE(equal(reals, reals + 5, nreals));
    EXPECT_EQ(crofileversion(channel), 2080401);
  }


  TEST_F(RecordNavigation, ListingOfTheRecordCounts)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const int channel = OpenOk(RealFile());
    // Moves off the start, so that the last check can tell a restored position from a rewound one.
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(Read(channel));
    int irc = -1;
    crorecninfo(channel, 2, 4, 0, irc);
    EXPECT_EQ(irc, 0);
    const vector<string> out = TakeOutput();
    // "(5x, a, t53, a)", "(i6, 2x, a42, i15)", "(5x, a, t51, i15)"
    const auto row = [](const int type, const string& name, const int count) {
      return Right(to_string(type), 6) + "  " + name + string(42 - name.size(), ' ') + Right(to_string(count), 15);
    };
    const vector<string> expected = {
      "",
      ">>>> FILE: Standard ground particle file",
      "",
      "     Record type and name" + string(52 - 25, ' ') + "Number of records",
      "",
      row(0, "Ground particle record", 350),
      row(1, "Beginning of shower record", 1),
      row(2, "End of shower record", 1),
      row(3, "External primary particle", 0),
      row(4, "Special primary trailer record", 0),
      "",
      "     TOTAL" + string(50 - 10, ' ') + Right("352", 15),
      "",
    };
    ASSERT_EQ(out.size(), expected.size());
    // Trailing blanks are cut before comparing. For a line with nothing but blanks
    // find_last_not_of gives npos, and npos + 1 is 0, which leaves an empty string.
    for (size_t i = 0; i < out.size(); ++i)
      EXPECT_EQ(out[i].substr(0, out[i].find_last_not_of(' ') + 1), expected[i]) << i;
    // back where it was
    EXPECT_EQ(Number(channel), 3);
  }


  TEST_F(RecordNavigation, ListingOfTheRecordStructure)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const int channel = OpenOk(RealFile());
    int irc = -1;
    crofileinfo(channel, 4, 0, irc);
    EXPECT_EQ(irc, 0);
    vector<string> out = TakeOutput();
    for (string& l : out)
      l.erase(l.find_last_not_of(' ') + 1);
    const auto has = [&out](const string& line) { return find(out.begin(), out.end(), line) != out.end(); };
    EXPECT_TRUE(has(">>>> RECORD STRUCTURE:"));
    EXPECT_TRUE(has("     Number of defined record types: 5"));
    EXPECT_TRUE(has("     RECORD TYPE 0: Ground particle record"));
    EXPECT_TRUE(has("               ( 1)   Particle code"));
    EXPECT_TRUE(has("               ( 7)   Particle weight"));
    EXPECT_TRUE(has("            ( 3- 8)   Starting date and time"));
    EXPECT_TRUE(has("               (21)   CPU time (sec)"));
    // The version line is left out when the file and the library have the same version.
    EXPECT_FALSE(has("     ***** File written using AIRES version 2.8.4a"));

    // another version is named
    AiresHeader header;
    header.version = "2.6.9";
    const int other = OpenOk(Put("old", AiresFileWriter(header)));
    crofileinfo(other, 4, 0, irc);
    out = TakeOutput();
    // This output is not trimmed, so the line must match without any blanks behind it.
    EXPECT_NE(find(out.begin(), out.end(), "     ***** File written using AIRES version 2.6.9"), out.end());
  }


  TEST_F(RecordNavigation, ListingOfTheHeader)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    int irc = -1;
    // There is no channel argument, and before any file is opened the call fails with 12. Its
    // messages are then taken away, so the indices below count only the lines of the real listing.
    croheaderinfo(4, 1, irc);
    EXPECT_EQ(irc, 12);
    TakeOutput();
    OpenOk(RealFile());
    croheaderinfo(4, 0, irc);
    EXPECT_EQ(irc, 0);
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 6u);
    // Trailing blanks count here: the 29 characters of the title are filled up to 64.
    EXPECT_EQ(out[1], ">>>> FILE: Standard ground particle file" + string(64 - 29, ' '));
    // "(a25, ': ', 3a)"
    EXPECT_EQ(out[3], Right("Created by", 25) + ": austin@austin-ThinkPad-P1-Gen-5");
    EXPECT_EQ(out[4], Right("Creation date", 25) + ": 23/Oct/2023 19:30:23");
  }

}
