// Reading the data lines of compressed files: the decoders of the field
// kinds, the particle codings, records of every kind and layout, and the
// refusal of damaged lines and records.

#include "CompressedFileFixture.h"

#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/particles.h>

#include <cerrno>
#include <cmath>

using namespace aires;
using namespace testdata;
using namespace std;

namespace {

  /// The built-in character of a digit value.
  char
  DigitChar(const int v)
  {
    // Digits run from 0 to 224 and become the characters 31 to 255. Digit 96 would fall on 127,
    // the delete character, so 30 stands in for it. That leaves 127 and the characters below 30
    // outside the alphabet, which the damage tests use.
    return static_cast<char>(v == 96 ? 30 : v + 31);
  }


  string
  Digits(const vector<int>& values)
  {
    string s;
    for (const int v : values)
      s += DigitChar(v);
    return s;
  }


  /// A layout with every field kind: a particle record of kinds 1 to 5 and
  /// another record of all seven kinds with a variable list.
  AiresHeader
  EveryKind()
  {
    AiresHeader header;
    AiresLayout& layout = header.layout;
    layout.types.resize(2);
    AiresRecordType& p = layout.types[0];
    // Counts of groups by kind. Kinds 1 and 2 hold two integers, kind 3 one integer, kind 4 one
    // real and kind 5 two reals: five integers and three reals, matching the eight fields below.
    // In characters that is 4 + 5 + 2 + 2 + 5 = 18.
    const int g0[kAiresKinds] = { 1, 1, 1, 1, 1, 0, 0 };
    copy(g0, g0 + kAiresKinds, p.groups);
    // The first two integer fields are returned as integers. The later ones, A, B and C, are
    // scaled and returned among the reals.
    p.intcount = 2;
    p.fields = { { "Particle code" }, { "Pure integer" }, { "A", 2, 1 }, { "B", 0.5, -1 }, { "C", 3, 0 },
                 { "X", 10, 0 }, { "Y", 1, 0.25, true }, { "Z", -1, 5 } };
    AiresRecordType& q = layout.types[1];
    q.name = "Every kind";
    // Seven integers, five reals (kind 6 holds one real in five characters) and a date. With the
    // list, that makes the 14 fields named below, and their order has to follow the kinds.
    const int g1[kAiresKinds] = { 2, 1, 1, 1, 1, 2, 1 };
    copy(g1, g1 + kAiresKinds, q.groups);
    q.intcount = 3;
    q.varlist = 16;
    q.fields = { { "RESERVED" }, { "P code" }, { "Q" }, { "R" }, { "S", 2, 0 }, { "U", 1, 0 }, { "V", 1, 1 },
                 { "W1", 1, 0 }, { "W2", 1, 0, true }, { "W3", 2, 0 }, { "W4", 1, 0 }, { "W5", 1, -1 },
                 { "Date" }, { "List", 3, 1 } };
    layout.Complete();
    return header;
  }


  /// A record of EveryKind's second type with a variable list.
  AiresRecord
  EveryKindRecord(const vector<double>& list)
  {
    AiresRecord r;
    r.type = 1;
    // Six integers for seven integer fields: the RESERVED one at the front is not given here.
    r.ints = { 31, 5, 6, 700, 800, 90 };
    r.reals = { 4.2, 1e10, 1.2, 1.0, -2.5 };
    r.dates = { { 2023, 10, 23, 19, 30, 23 } };
    r.extra = list;
    return r;
  }


  typedef CompressedFileTest RecordDecoding;


  TEST_F(RecordDecoding, DecodersOfTheBuiltInAlphabet)
  {
    OpenOk(Put("any", AiresFileWriter()));
    int p = 0;
    int ints[6] = { };
    EXPECT_TRUE(intdecode2(1, CField(Digits({ 0, 0 })), p, ints));
    EXPECT_EQ(ints[0], 0);
    EXPECT_EQ(p, 2);
    const string top = "\xff\xff";
    p = 0;
    EXPECT_TRUE(intdecode2(1, CField(top), p, ints));
    // Character 255 is digit 224, and 224 + 225 * 224 = 50624 is the largest value two digits can
    // hold.
    EXPECT_EQ(ints[0], 50624);

    // first = d0 + 225 lo(d3), second = d1 + 225 d2 + 50625 hi(d3)
    p = 0;
    int firsts[1];
    int seconds[1];
    // The fourth digit is shared: 3 + 15 * 4 = 63 splits into 3 for the first integer and 4 for
    // the second. The results are 682 and 204533. A first value can therefore not exceed 224 + 225
    // * 14 = 3374.
    EXPECT_TRUE(intintdecode4(1, CField(Digits({ 7, 8, 9, 3 + 15 * 4 })), p, firsts, seconds));
    EXPECT_EQ(firsts[0], 7 + 225 * 3);
    EXPECT_EQ(seconds[0], 8 + 225 * 9 + 50625 * 4);
    p = 0;
    EXPECT_TRUE(intintdecode5(1, CField(Digits({ 1, 2, 3, 4, 5 + 15 * 6 })), p, ints));
    EXPECT_EQ(ints[0], 1 + 225 * 2 + 50625 * 5);
    EXPECT_EQ(ints[1], 3 + 225 * 4 + 50625 * 6);

    struct Real {
      vector<int> digits;
      int flag;
      double value;
    };
    // The second digit is m + 15 x and the value is (d0 + m / 15) * 15^(x - 2). Without the flag,
    // x of 8 or more means a negative number with x lowered by 8, so x = 10 gives -1. With the
    // flag there is no sign and x = 10 gives 15^8 = 2562890625.
    const Real fives[] = {
      { { 1, 0 + 15 * 2 }, 0, 1.0 }, { { 1, 0 + 15 * 10 }, 0, -1.0 }, { { 1, 0 + 15 * 10 }, 1, 2562890625.0 },
      { { 3, 5 + 15 * 3 }, 0, (3 + 5 / 15.0) * 15 }, { { 0, 15 * 9 }, 0, -0.0 }
    };
    for (const Real& r : fives) {
      p = 0;
      // The value 99 is no expected result, so a decoder that returned true without writing would
      // be noticed.
      double v = 99;
      EXPECT_TRUE(fltdecode2(1, &r.flag, CField(Digits(r.digits)), p, &v));
      EXPECT_DOUBLE_EQ(v, r.value);
    }
    // Here the last digit is the exponent plus 2, with 113 added for a negative number: 115 - 113
    // = 2 gives -1. Digit 224 stands for a large negative exponent, but a zero mantissa still has
    // to give exactly zero, as the tolerance is then zero too.
    const Real sixes[] = {
      { { 1, 0, 0, 0, 2 }, 0, 1.0 }, { { 1, 0, 0, 0, 115 }, 0, -1.0 }, { { 2, 45, 0, 0, 3 }, 0, (2 + 45 / 225.0) * 15 },
      { { 0, 0, 0, 0, 224 }, 0, -0.0 }
    };
    for (const Real& r : sixes) {
      p = 0;
      double v = 99;
      EXPECT_TRUE(fltdecode5(1, CField(Digits(r.digits)), p, &v));
      EXPECT_NEAR(v, r.value, 1e-12 * fabs(r.value));
    }
    p = 0;
    double pair[2];
    const int flags[2] = { 0, 0 };
    // The last digit holds both exponents, 2 for the first real and 9 for the second. The first is
    // (4 + 45 / 225) * 15^0 = 4.2. For the second, 9 - 8 = 1 gives a negative sign and 15^-1, so
    // -2 / 15.
    EXPECT_TRUE(fltfltdecode5(1, flags, CField(Digits({ 4, 45, 2, 0, 2 + 15 * 9 })), p, pair));
    EXPECT_DOUBLE_EQ(pair[0], 4.2);
    EXPECT_DOUBLE_EQ(pair[1], -2.0 / 15);

    p = 0;
    // The year is counted from 1960, so digit 50 is 2010. The other five digits are stored as they
    // are.
    EXPECT_TRUE(datidecode(CField(Digits({ 50, 12, 31, 23, 59, 59 })), p, ints));
    const int date[6] = { 2010, 12, 31, 23, 59, 59 };
    EXPECT_TRUE(equal(date, date + 6, ints));

    // groups beyond the line are not decoded
    p = 1;
    ints[0] = -5;
    // One character is left after position 1 and the group needs two. The decoder must refuse it
    // before touching the position or the output, so that a caller can still tell where the line
    // ended.
    EXPECT_FALSE(intdecode2(1, CField(Digits({ 0, 0 })), p, ints));
    EXPECT_EQ(p, 1);
    EXPECT_EQ(ints[0], -5);
    EXPECT_FALSE(datidecode(CField(Digits({ 1, 2, 3 })), p, ints));
  }


  TEST_F(RecordDecoding, ParticleCodings)
  {
    int irc = -1;
    int z = 0;
    // The third argument receives the return code of nuclcode, so z is just a place to put it and
    // never a charge here.
    const int iron = nuclcode(26, 30, z);
    const int helium = nuclcode(2, 2, z);
    const auto coded = [](const int code) { return cio2_pdc.code[code + 31]; };
    ciosetpclecoding(0, 0, irc);
    EXPECT_EQ(coded(-31), -31);
    EXPECT_EQ(coded(1283), 1283);
    // Under coding 5 a nucleus is 100000 Z + A, which gives 2600056 for iron, and the special
    // particles 80 to 89 become -99999 to -99990. A code with no counterpart becomes -999999.
    ciosetpclecoding(5, 0, irc);
    EXPECT_EQ(coded(31), 2212);
    EXPECT_EQ(coded(-31), -2212);
    EXPECT_EQ(coded(1), 22);
    EXPECT_EQ(coded(iron), 2600056);
    EXPECT_EQ(coded(80), -99999);
    EXPECT_EQ(coded(89), -99990);
    EXPECT_EQ(coded(90), -999999);
    EXPECT_EQ(coded(5), -999999);
    ciosetpclecoding(6, 0, irc);
    EXPECT_EQ(coded(helium), 47);
    EXPECT_EQ(coded(iron), 87);
    EXPECT_EQ(coded(nuclcode(1, 1, z)), 45);
    EXPECT_EQ(coded(nuclcode(3, 4, z)), 62);
    EXPECT_EQ(coded(28), -999999);
    // Coding 1 writes a nucleus as 100 Z + A, so iron is 2656. Codes that are neither particles
    // nor nuclei, such as 100, pass unchanged, while coding 5 turns an unused code like 90 into
    // -999999.
    ciosetpclecoding(1, 0, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(coded(iron), 2656);
    EXPECT_EQ(coded(100), 100);
    EXPECT_EQ(coded(80), 80);
    // a code whose neutron number would be negative is no nucleus
    EXPECT_EQ(coded(164), -999999);
  }


  TEST_F(RecordDecoding, RealFileShowerAndParticles)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const int channel = OpenOk(RealFile());
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fIrc, 1);
    EXPECT_EQ(fAltrec, 1);
    EXPECT_EQ(fInts[0], 31);                       // proton
    EXPECT_EQ(fInts[1], 1);                        // shower number
    EXPECT_NEAR(fReals[0], 9, 1e-5);               // 1 EeV in GeV, decimal logarithm
    EXPECT_NEAR(fReals[1], 80, 1e-3);              // zenith
    EXPECT_NEAR(fReals[2], 0, 1e-3);               // azimuth
    EXPECT_NEAR(fReals[3], 1e5, 10);               // thinning energy 1e-4 relative
    EXPECT_NEAR(fReals[4], 7.631, 1e-3);           // first interaction, vertical depth
    const int start[6] = { 2023, 10, 23, 19, 30, 24 };
    EXPECT_TRUE(equal(start, start + 6, fInts + 2));

    int particles = 0;
    int muons = 0;
    // fIrc is the record type after a successful read, and 0 is a particle. The loop therefore
    // ends with the end-of-shower record, type 2, already read into the buffers, and the checks
    // below use it without another read.
    while (Read(channel) && fIrc == 0) {
      ++particles;
      const int code = fInts[0];
      ASSERT_TRUE(code == 1 || code == 2 || code == -2 || code == 3 || code == -3) << code;
      muons += abs(code) == 3;
      // Distances are stored as logarithms, and this channel was opened with the decimal base, so
      // the power of ten gives them back.
      const double distance = pow(10, fReals[1]);
      EXPECT_GT(distance, 100);
      EXPECT_LT(distance, 12100);
      // the direction cosines, then the time and the weight after them
      EXPECT_LE(hypot(fReals[3], fReals[4]), 1.0001);
      EXPECT_GE(fReals[6], 1);
    }
    EXPECT_EQ(particles, 350);
    EXPECT_EQ(muons, 258);
    EXPECT_EQ(fIrc, 2);
    EXPECT_EQ(fInts[0], 1);
    const int end[6] = { 2023, 10, 23, 19, 31, 49 };
    EXPECT_TRUE(equal(end, end + 4, fInts + 2));
    EXPECT_FALSE(Read(channel));
    EXPECT_EQ(fIrc, -1);
    // the end of the file was met where the filler of the last line begins
    EXPECT_EQ(cio20_c.linepos[channel - 1], 4086);
    EXPECT_EQ(cio20_c.recordstart[channel - 1], 2376);
    // The end of the file is a lasting state: a further read gives -1 again.
    EXPECT_FALSE(Read(channel));
    EXPECT_EQ(fIrc, -1);
  }


  TEST_F(RecordDecoding, LogarithmsOfTheBaseAsked)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    // The last argument is the base of the logarithms. Both 0 and 1 choose natural ones, since ln
    // 1 = 0 could not serve as a divisor. The same file is open on three channels at once, so the
    // base has to be kept for each channel.
    const int decimal = OpenOk(RealFile(), 0, 10);
    const int natural = OpenOk(RealFile(), 0, 0);
    const int one = OpenOk(RealFile(), 0, 1);
    double energy[3];
    int channels[3] = { decimal, natural, one };
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Read(channels[i]));
      energy[i] = fReals[0];
    }
    EXPECT_NEAR(energy[1], energy[0] * log(10.0), 1e-9);
    EXPECT_EQ(energy[2], energy[1]);
    EXPECT_DOUBLE_EQ(cio2_lbc.lnlogbase[decimal - 1], log(10.0));
    EXPECT_EQ(cio2_lbc.lnlogbase[natural - 1], 1);
  }


  TEST_F(RecordDecoding, EveryKindOfField)
  {
    AiresFileWriter w(EveryKind());
    // The particle code is given apart, so 777 is the second integer field and 1000, 2000 and 300
    // go to A, B and C.
    w.AddParticle(-14, { 777, 1000, 2000, 300 }, { 3.6, 1.2, 4.2 });
    const AiresRecord r = EveryKindRecord({ 1.0, 2.0, -3.0 });
    w.Add(r);
    w.AddParticle(944, { 1, 2, 3, 4 }, { 0, 0, 0 });
    const int channel = OpenOk(Put("every", w));

    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fIrc, 0);
    EXPECT_EQ(fAltrec, 0);
    EXPECT_EQ(fInts[0], -14);
    EXPECT_EQ(fInts[1], 777);
    // converted: value * scale + offset
    EXPECT_EQ(fReals[0], 1000 * 2 + 1);
    EXPECT_EQ(fReals[1], 2000 * 0.5 - 1);
    EXPECT_EQ(fReals[2], 300 * 3);
    // rescaled reals
    EXPECT_DOUBLE_EQ(fReals[3], 3.6 * 10);
    EXPECT_DOUBLE_EQ(fReals[4], 1.2 + 0.25);
    // The scale is applied before the offset: -1 * 4.2 + 5 = 0.8.
    EXPECT_NEAR(fReals[5], -4.2 + 5, 0.01);

    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fIrc, 1);
    EXPECT_EQ(fAltrec, 1);
    EXPECT_EQ(fInts[0], 31);
    EXPECT_EQ(fInts[1], 5);
    EXPECT_EQ(fInts[2], 6);
    const int date[6] = { 2023, 10, 23, 19, 30, 23 };
    EXPECT_TRUE(equal(date, date + 6, fInts + 3));
    // The integers come first, then six numbers for the date, then the length of the list, which
    // puts it at 3 + 6 = 9. The list values themselves follow the eight other reals.
    EXPECT_EQ(fInts[9], 3);                         // the list's length
    EXPECT_EQ(fReals[0], 700 * 2);
    EXPECT_EQ(fReals[1], 800);
    EXPECT_EQ(fReals[2], 91);
    EXPECT_DOUBLE_EQ(fReals[3], 4.2);
    // With a sign the exponent goes up to 15^5, so values stay below 15^6 = 11390625. The flag of
    // W2 gives up the sign for a wider exponent, and 1e10 needs it.
    EXPECT_NEAR(fReals[4], 1e10, 1e10 * 1e-4);     // unsigned, beyond the signed range
    EXPECT_NEAR(fReals[5], 2.4, 0.02);
    EXPECT_DOUBLE_EQ(fReals[6], 1.0);
    EXPECT_NEAR(fReals[7], -3.5, 1e-8);
    EXPECT_DOUBLE_EQ(fReals[8], 4);
    EXPECT_DOUBLE_EQ(fReals[9], 7);
    EXPECT_DOUBLE_EQ(fReals[10], -8);
    // the record fills whole units of the particle record's length
    EXPECT_EQ(cio20_c.linepos[channel - 1] % 18, 0);

    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fInts[0], 944);
    EXPECT_EQ(cio20_c.recordcount[channel - 1], 3);
  }


  TEST_F(RecordDecoding, OneFirstGroupIsNoParticleCode)
  {
    // Coding 5 turns 31 into 2212. All three records below begin with 31, so the result shows
    // which first values are translated as particle codes. The end record is written ahead of the
    // begin record, which the reader has to accept.
    ciorinit(2, 5, 0, fIrc);
    AiresFileWriter w;
    AiresRecord end;
    end.type = 2;
    end.ints = { 31, 0 };
    end.reals = { 1, 2, 3 };
    end.dates = { { 2023, 1, 1, 0, 0, 0 } };
    w.Add(end);
    AiresRecord begin;
    begin.type = 1;
    begin.ints = { 31, 1, 0, 0, 0 };
    begin.reals = { 0, 0, 0, 0 };
    begin.dates = { { 2023, 1, 1, 0, 0, 0 } };
    w.Add(begin);
    w.AddParticle(31, { 0, 0, 0, 0, 0 }, { 0, 1 });
    const int channel = OpenOk(Put("codes", w));
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fInts[0], 31);      // the shower number, as it is
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fInts[0], 2212);    // the primary's code
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fInts[0], 2212);
  }


  TEST_F(RecordDecoding, FillerSkipsTheRestOfTheLine)
  {
    AiresFileWriter w;
    w.AddParticle(3, { 1, 2, 3, 4, 5 }, { 6, 7 });
    const string bytes = w.Bytes();
    const string header = w.Header();
    // a line holding nothing but filler before the data
    string filler(4086, DigitChar(0));
    // 3374 is the largest first value a kind 1 group can hold, 224 + 225 * 14. As the first value
    // of a record it tells the reader to give up the rest of the line and go on with the next one.
    filler.replace(0, 4, Digits(AiresDigitCoder::Kind1(3374, 0)));
    const int channel = OpenOk(Put("filler", header + filler + "\n" + bytes.substr(header.size())));
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fInts[0], 3);
    // The place is counted from the start of the data line, not from that of the skipped line, and
    // the filler is not counted as a record.
    EXPECT_EQ(cio20_c.recordstart[channel - 1], 0);
    EXPECT_EQ(cio20_c.recordcount[channel - 1], 1);
  }


  TEST_F(RecordDecoding, DamagedLinesAndRecords)
  {
    AiresFileWriter w;
    // A line takes 227 particles of 18 characters, 4086 in all, so 300 of them spread over two
    // lines.
    for (int i = 0; i < 300; ++i)
      w.AddParticle(1 + i % 3, { i, 2, 3, 4, 5 }, { 6, 7 });
    const string bytes = w.Bytes();
    const size_t data = w.Header().size();

    struct Case {
      const char* what;
      string bytes;
      int records;
    };
    string badChar = bytes;
    // Character 6 of the eleventh particle: the ten before it are whole and must still be
    // delivered. In the next case the sixth particle is damaged in its first character, leaving
    // five.
    badChar[data + 18 * 10 + 6] = '\x7f';
    string outside = bytes;
    outside[data + 18 * 5] = '\x10';
    // Cutting 100 bytes shortens the second line. A line of the wrong length is refused as a
    // whole, so none of its 73 particles is given, not even those ahead of the cut, and the count
    // stops at 227.
    const Case cases[] = {
      { "line cut short", bytes.substr(0, bytes.size() - 100), 227 },
      { "character outside the alphabet", badChar, 10 },
      { "control character", outside, 5 },
    };
    for (const Case& k : cases) {
      const int channel = OpenOk(Put("damaged", k.bytes));
      int n = 0;
      while (Read(channel))
        ++n;
      EXPECT_EQ(n, k.records) << k.what;
      EXPECT_EQ(fIrc, kDamagedRecord) << k.what;
      // the damage stays where it is: no later record is taken for it
      EXPECT_FALSE(Read(channel));
      EXPECT_EQ(cio20_c.recordcount[channel - 1], k.records) << k.what;
      cioclose1(channel);
    }
  }


  TEST_F(RecordDecoding, RecordsRunningPastTheirLine)
  {
    // a line limit beyond the line lets a record begin where it cannot end
    AiresHeader header;
    // After 227 particles the position is 4086, still below this limit of 4096, yet the next
    // particle would end at 4104. The reader has to check the end of a record against the line
    // itself and not rely on the limit in the header.
    header.layout.types[0].linelimit = 4096;
    AiresFileWriter w(header);
    for (int i = 0; i < 230; ++i)
      w.AddParticle(1, { i, 2, 3, 4, 5 }, { 6, 7 });
    const int channel = OpenOk(Put("past", w));
    int n = 0;
    while (Read(channel))
      ++n;
    EXPECT_EQ(n, 227);
    EXPECT_EQ(fIrc, kDamagedRecord);

    // a variable list longer than its line
    AiresFileWriter list(EveryKind());
    const AiresRecord r = EveryKindRecord({ 1.0 });
    list.Add(r);
    string bytes = list.Bytes();
    // the length of the list: 900 values
    const size_t count = list.Header().size() + list.Layout().types[1].EncodedLength();
    bytes.replace(count, 2, Digits(AiresDigitCoder::Kind3(900)));
    const int other = OpenOk(Put("list", bytes));
    EXPECT_FALSE(Read(other));
    EXPECT_EQ(fIrc, kDamagedRecord);
  }


  TEST_F(RecordDecoding, ListsLargerThanTheCallersRoom)
  {
    AiresFileWriter w(EveryKind());
    const AiresRecord r = EveryKindRecord(vector<double>(40, 1.0));
    w.Add(r);
    w.AddParticle(1, { 1, 2, 3, 4 }, { 0, 0, 0 });
    const int channel = OpenOk(Put("room", w));
    int ints[10];
    double reals[40];
    int altrec = 0;
    int irc = 0;
    // ten integers hold this record, but the list needs 8 + 40 reals
    EXPECT_FALSE(getcrorecord(channel, ints, reals, altrec, 0, irc, 10, 40));
    EXPECT_EQ(irc, kRecordTooLarge);
    EXPECT_FALSE(getcrorecord(channel, ints, reals, altrec, 0, irc, 9, 40));
    EXPECT_EQ(irc, kRecordTooLarge);
    // A refusal for lack of room leaves the channel where it was. The next read, with enough room,
    // gets the same record, so a caller can enlarge its buffers and try again.
    EXPECT_EQ(cio20_c.recordcount[channel - 1], 0);
    ASSERT_TRUE(Read(channel));
    EXPECT_EQ(fIrc, 1);
    EXPECT_EQ(fInts[9], 40);
  }


  TEST_F(RecordDecoding, DamageInsideARecordComesBeforeItsRoom)
  {
    // a character outside the alphabet past a record's first value: in a
    // particle, in a value of another record and in its last character
    AiresFileWriter particles;
    particles.AddParticle(1, { 1, 2, 3, 4, 5 }, { 6, 7 });
    AiresFileWriter other(EveryKind());
    other.Add(EveryKindRecord({ 1.0 }));
    const int length = other.Layout().types[1].EncodedLength();
    struct Case {
      const AiresFileWriter& file;
      int at;
    };
    for (const Case& k : { Case{ particles, 6 }, Case{ other, 5 }, Case{ other, length - 1 } }) {
      string bytes = k.file.Bytes();
      bytes[k.file.Header().size() + k.at] = '\x7f';
      const int channel = OpenOk(Put("inside", bytes));
      // room for one value only
      EXPECT_FALSE(getcrorecord(channel, fInts, fReals, fAltrec, 0, fIrc, 1, 1));
      EXPECT_EQ(fIrc, kDamagedRecord) << k.at;
      // Repeating the read with full room gives the same answer, and the place and count stay at
      // 0, so nothing of the damaged record was consumed.
      EXPECT_FALSE(Read(channel));
      EXPECT_EQ(fIrc, kDamagedRecord) << k.at;
      EXPECT_EQ(cio20_c.recordstart[channel - 1], 0) << k.at;
      EXPECT_EQ(cio20_c.recordcount[channel - 1], 0) << k.at;
      cioclose1(channel);
    }
  }


  /// A record as read, with the place of the channel after it.
  struct ReadRecord {
    bool ok;
    int altrec;
    int irc;
    int count;
    int start;
    int pos;
    vector<int> ints;
    vector<double> reals;

    bool
    operator==(const ReadRecord& o) const
    {
      // The reals are compared exactly, because both ways of reading have to give the same bits
      // and not just close values.
      return ok == o.ok && altrec == o.altrec && irc == o.irc && count == o.count && start == o.start &&
        pos == o.pos && ints == o.ints && reals == o.reals;
    }
  };


  /// The values of a record of the type that a read gave (as much as its
  /// layout fills) and the place of the channel.
  ReadRecord
  Recorded(const int channel, const bool ok, const int altrec, const int irc, const int* const ints,
           const double* const reals)
  {
    // Channels are numbered from 1, but the library's tables start at 0.
    const int c = channel - 1;
    // altrec has no meaning after a failed read, so it is set to 0 to keep a leftover value from
    // spoiling the comparison.
    ReadRecord r{ ok, ok ? altrec : 0, irc, cio20_c.recordcount[c], cio20_c.recordstart[c], cio20_c.linepos[c],
                  { }, { } };
    if (ok) {
      // The return code is the record type only for records other than particles; a particle uses
      // type 0 of the tables.
      const int t = altrec ? irc : 0;
      r.ints.assign(ints, ints + cio2file_c3.introom[c][t]);
      r.reals.assign(reals, reals + cio2file_c3.realroom[c][t]);
    }
    return r;
  }


  TEST_F(RecordDecoding, RunsOfRecordsAreTheRecordsReadOneByOne)
  {
    AiresFileWriter particles;
    for (int i = 0; i < 300; ++i)
      particles.AddParticle(1 + i % 3, { i, 2 * i, 3, 40 * i, 5 }, { 6.0 - i, 0.5 + 7.5 * i });
    const string bytes = particles.Bytes();
    const size_t data = particles.Header().size();
    string inside = bytes;
    inside[data + 18 * 10 + 6] = '\x7f';
    string first = bytes;
    first[data + 18 * 5 + 1] = '\x10';
    string last = bytes;
    last[data + 18 * 7 + 17] = '\x7f';
    // a layout of other group counts, with another record among particles
    AiresFileWriter mixed(EveryKind());
    for (int i = 0; i < 250; ++i) {
      mixed.AddParticle(-14 + i % 5, { 777, i, 2 * i, 300 }, { 3.6, 1.2, -4.2 });
      // Seven of these records (after i = 7, 47 and so on up to 247) break up the particles, so
      // runs are cut at different places for different row counts.
      if (i % 40 == 7)
        mixed.Add(EveryKindRecord({ 1.0, 2.0 * i }));
    }
    struct Case {
      const char* what;
      string bytes;
    };
    const Case cases[] = {
      { "particles over two lines", bytes },
      { "damage inside a particle", inside },
      { "damage in a first value", first },
      { "damage in a last character", last },
      { "line cut short", bytes.substr(0, bytes.size() - 100) },
      { "other records among particles", mixed.Bytes() },
    };
    for (const Case& k : cases) {
      const string path = Put("runs", k.bytes);
      vector<ReadRecord> one;
      {
        const int channel = OpenOk(path);
        // The failing read at the end is recorded too. The list therefore has one entry more than
        // there are records, and the runs are checked for ending in the same way, with the same
        // code and place.
        for (bool ok = true; ok;) {
          ok = Read(channel);
          one.push_back(Recorded(channel, ok, fAltrec, fIrc, fInts, fReals));
        }
        cioclose1(channel);
      }
      for (const int rows : { 1, 3, 64 }) {
        const int channel = OpenOk(path);
        // A record has kFieldRoom places in both arrays whatever its real length, so record i
        // begins at i * kFieldRoom.
        vector<int> ints(rows * kFieldRoom);
        vector<double> reals(rows * kFieldRoom);
        size_t next = 0;
        for (;;) {
          int altrec = 0;
          int irc = 0;
          const int n = getcrorecords(channel, rows, ints.data(), reals.data(), altrec, 0, irc, kFieldRoom,
                                      kFieldRoom);
          ASSERT_LE(n, rows);
          // This stops the test before one[next] could go beyond the list. A run of n records
          // needs entries up to next + n - 1, and a failed read, with n = 0, still needs one.
          ASSERT_LT(next + max(n, 1) - 1, one.size()) << k.what;
          if (n == 0) {
            EXPECT_EQ(Recorded(channel, false, altrec, irc, nullptr, nullptr), one[next]) << k.what << " " << next;
            break;
          }
          for (int i = 0; i < n; ++i, ++next) {
            // getcrorecords gives a single altrec and irc, which describe the last record of the
            // run. The earlier ones are taken as particles, so the comparison fails if another
            // record stands anywhere but at the end of a run.
            ReadRecord r = Recorded(channel, true, i == n - 1 ? altrec : 0, i == n - 1 ? irc : 0,
                                    &ints[i * kFieldRoom], &reals[i * kFieldRoom]);
            // the channel's place is that after the run's last record
            r.count = one[next].count;
            r.start = one[next].start;
            r.pos = one[next].pos;
            EXPECT_EQ(r, one[next]) << k.what << " rows " << rows << " record " << next;
          }
          // n is at least 1 here and the loop has moved next on, so next - 1 is the last record of
          // the run. The channel must stand just after it, even if the library decoded ahead.
          const ReadRecord& after = one[next - 1];
          EXPECT_EQ(cio20_c.recordcount[channel - 1], after.count) << k.what << " " << next;
          EXPECT_EQ(cio20_c.recordstart[channel - 1], after.start) << k.what << " " << next;
          EXPECT_EQ(cio20_c.linepos[channel - 1], after.pos) << k.what << " " << next;
        }
        // next stays on the entry of the failed read when the loop is left, so this equality holds
        // only if the runs gave all the records.
        EXPECT_EQ(next + 1, one.size()) << k.what << " rows " << rows;
        cioclose1(channel);
      }
    }
  }


  // The ground-particle layout is decoded in a form of its own: a file
  // whose layout has its groups but other signs must keep its own.
  TEST_F(RecordDecoding, SignsOfAGroundLayoutComeFromTheFile)
  {
    AiresHeader header;
    vector<AiresFieldDef>& fields = header.layout.types[0].fields;
    // The first real loses its sign and the second gains one. The values written below match: i is
    // never negative and -(i % 7) never positive, so decoding with the signs swapped would give
    // wrong numbers.
    fields[6].flag = true;
    fields[7].flag = false;
    AiresFileWriter w(header);
    const int n = 100;
    for (int i = 0; i < n; ++i)
      w.AddParticle(1, { i, i, i, i, i }, { double(i), -double(i % 7) });
    const string path = Put("signs", w);
    for (const int rows : { 1, 64 }) {
      const int channel = OpenOk(path);
      const int c = channel - 1;
      const double* const scale = cio2file_c4.fieldscale[c][0];
      const double* const offset = cio2file_c4.fieldoffset[c][0];
      vector<int> ints(rows * kFieldRoom);
      vector<double> reals(rows * kFieldRoom);
      int next = 0;
      while (next < n) {
        int altrec = 0;
        int irc = 0;
        const int read = getcrorecords(channel, rows, ints.data(), reals.data(), altrec, 0, irc, kFieldRoom,
                                       kFieldRoom);
        // A read that gives nothing would leave next unchanged and the loop endless, so the test
        // stops here.
        ASSERT_GT(read, 0) << next;
        for (int k = 0; k < read && next < n; ++k, ++next) {
          // (the reals' definitions begin after the particle code's)
          EXPECT_EQ(reals[k * kFieldRoom + 5], scale[6] * next + offset[6]) << rows << " " << next;
          EXPECT_EQ(reals[k * kFieldRoom + 6], scale[7] * -(next % 7) + offset[7]) << rows << " " << next;
        }
      }
      cioclose1(channel);
    }
  }


  TEST_F(RecordDecoding, ReadsOfAClosedChannel)
  {
    const int channel = OpenOk(Put("closed", AiresFileWriter()));
    cioclose1(channel);
    EXPECT_FALSE(Read(channel));
    // Errors of the operating system are returned as errno plus 10000, which keeps them apart from
    // the library's own codes and from the record types.
    EXPECT_EQ(fIrc, 10000 + EBADF);
    EXPECT_FALSE(Read(0));
    // Channels 0 and 11 are out of range. They have to be refused before the tables are read at
    // channel - 1, which would be -1 for channel 0.
    EXPECT_FALSE(Read(11));
    EXPECT_FALSE(ciorebuffer(11, 0, fIrc));
  }


  TEST_F(RecordDecoding, EndOfFileIsReportedAsAWarning)
  {
    const int channel = OpenOk(Put("empty", AiresFileWriter()));
    // The fifth argument is 1 here and 0 in the other direct calls; it asks for the message as
    // well as the return code.
    EXPECT_FALSE(getcrorecord(channel, fInts, fReals, fAltrec, 1, fIrc, kFieldRoom, kFieldRoom));
    EXPECT_EQ(fIrc, -1);
    const vector<string> out = TakeOutput();
    // The lines are taken by index below, so the test has to stop here if fewer than five were
    // printed.
    ASSERT_GE(out.size(), 5u);
    EXPECT_NE(out[1].find("Warning message from ciorebuffer"), string::npos);
    EXPECT_EQ(out[3], "wwww  End of file reached.");
    EXPECT_EQ(out[4], "wwww  >Test ground particle file                                       <");
  }

}
