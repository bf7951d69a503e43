// Text fields and the string routines of the AIRES library.

#include <io/AiresLibrary/Field.h>
#include <io/AiresLibrary/stringutils.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace aires;
using std::string;

namespace {

  // A line held in a field of its own, as the library's callers keep them.
  struct Line {
    // Keeps its own copy of the text, because the routines under test change their field in place
    // and could not work on a string literal.
    explicit Line(const string& text) : fText(text) { }
    // The field points into fText, so a routine's changes are read back from there. It is valid
    // only while this Line lives and fText keeps its size. An empty text gives a field of length
    // 0.
    Field F() { return Field(&fText[0], int(fText.size())); }
    string fText;
  };

}


TEST(AiresField, AssignCutsOrPadsAndWritesNothingOutside)
{
  char buffer[8] = { 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x' };
  // Covers the four middle characters; the two x on either side show any write outside. The const
  // applies to the view, not to the characters, so Assign and Set still work.
  const Field inner(buffer + 2, 4);
  inner.Assign("abcdefgh");
  EXPECT_EQ("xxabcdxx", string(buffer, 8));
  inner.Assign("z");
  EXPECT_EQ("xxz   xx", string(buffer, 8));
  // Positions count from 1, so 0 and 5 lie just outside the four columns and are ignored. Reading
  // outside gives a blank, and Sub clips its range: -3 to 2 becomes 1 to 2.
  inner.Set(0, '!');
  inner.Set(5, '!');
  EXPECT_EQ("xxz   xx", string(buffer, 8));
  EXPECT_EQ(' ', inner(9));
  EXPECT_EQ(0, inner.Sub(5, 9).Length());
  EXPECT_EQ("z ", inner.Sub(-3, 2).Str());
}


TEST(AiresField, ComparesAsBlankPaddedFieldsAndCountsOnlyPrintableAsText)
{
  EXPECT_TRUE(CField("m") == CField("m  "));
  EXPECT_FALSE(CField("M") == CField("m"));
  EXPECT_FALSE(CField(" m") == CField("m"));
  const string withControl = string("ab") + '\t' + '\x7f' + '\xe9' + ' ';
  // The tab, the delete character, the byte above ASCII and the final blank do not count as text,
  // so the used length ends after "ab".
  EXPECT_EQ(2, CField(withControl).UsedLength());
  EXPECT_TRUE(CField("\t \x01").IsBlank());
  Text<5> t(CField("abcdefg"));
  EXPECT_EQ("abcde", t.F().Str());
}


TEST(AiresStringUtils, NextWordFindsWordsAndSignalsTheirEnd)
{
  const CField line("  ab cde  ");
  // The search goes on behind last, so 0 starts it at column 1. "ab" is found in columns 3 to 4,
  // and the next call finds "cde" in 6 to 8.
  int first = 0, last = 0;
  nextword(line, 10, first, last);
  EXPECT_EQ(3, first); EXPECT_EQ(4, last);
  nextword(line, 10, first, last);
  EXPECT_EQ(6, first); EXPECT_EQ(8, last);
  for (int again = 0; again < 2; ++again) {
    nextword(line, 10, first, last);
    // The end is signalled by first = n + 1 and last = n. Repeating the call gives the same
    // answer, so a loop may test for it at any time.
    EXPECT_EQ(11, first); EXPECT_EQ(10, last);
  }
  first = last = 0;
  nextword(CField("      "), 6, first, last);
  EXPECT_EQ(7, first); EXPECT_EQ(6, last);
  // The scan stops at n even inside a word.
  first = 0; last = 0;
  nextword(line, 7, first, last);
  nextword(line, 7, first, last);
  // "cde" occupies columns 6 to 8, but with n = 7 just "cd" is reported.
  EXPECT_EQ(6, first); EXPECT_EQ(7, last);
}


TEST(AiresStringUtils, WordReadersFollowTheirModes)
{
  struct Case { const char* fLine; int fMode; int fValue; int fRc; };
  // Code 0 means a word was read. A missing word gives 2 and leaves the value alone in mode 0, but
  // takes the default with code 1 in mode 1. A bad word gives 4 in modes 0 and 1, and the default
  // with code 3 in mode 2. Case matters: "on" is a bad word.
  const Case switches[] = {
    { "On", 0, 1, 0 }, { "Off", 0, 0, 0 }, { "on", 1, -7, 4 }, { "on", 2, 5, 3 },
    { "On ", 0, 1, 0 }, { "   ", 1, 5, 1 }, { "   ", 0, -7, 2 }, { "ONN", 0, -7, 4 }
  };
  for (const Case& c : switches) {
    // -7 is neither a valid result nor the default, so finding it afterwards proves the value was
    // not written.
    int first = 0, last = 0, value = -7, rc = -1;
    getswitch(1, string(c.fLine), int(string(c.fLine).size()), first, last, c.fMode, 5, value, rc);
    EXPECT_EQ(c.fValue, value) << c.fLine << " mode " << c.fMode;
    EXPECT_EQ(c.fRc, rc) << c.fLine << " mode " << c.fMode;
  }

  // A single character such as "A" or "#" gives its code, 65 or 35, while "65" and "255" are read
  // as numbers. 300 and -1 fall outside 0 to 255 and 6.5 is not whole, so these count as bad
  // words.
  const Case chars[] = {
    { "A", 0, 65, 0 }, { "65", 0, 65, 0 }, { "300", 2, 9, 3 }, { "6.5", 1, -7, 4 },
    { "255", 0, 255, 0 }, { "-1", 2, 9, 3 }, { "", 1, 9, 1 }, { "", 0, -7, 2 }, { "#", 0, 35, 0 }
  };
  for (const Case& c : chars) {
    int first = 0, last = 0, value = -7, rc = -1;
    getsgchar(1, string(c.fLine), int(string(c.fLine).size()), first, last, c.fMode, 9, value, rc);
    EXPECT_EQ(c.fValue, value) << "'" << c.fLine << "'";
    EXPECT_EQ(c.fRc, rc) << "'" << c.fLine << "'";
  }
}


TEST(AiresStringUtils, GetNumberReadsFreeNumericFormOnly)
{
  struct Case { const char* fWord; bool fValid; double fValue; };
  // The exponent may be marked with e or d in either case, as in Fortran. Digits are needed in the
  // mantissa and after the exponent letter, the whole word must be used up, and a number too large
  // for a double is refused, as are the names for infinity and not-a-number.
  const Case cases[] = {
    { "1.5e3", true, 1500 }, { "1d3", true, 1000 }, { "1D-2", true, 0.01 }, { "-.5", true, -0.5 },
    { "+3.", true, 3 }, { "42", true, 42 }, { "2.5E+01", true, 25 },
    { "1e3e", false, 0 }, { "12a", false, 0 }, { ".", false, 0 }, { "e5", false, 0 },
    { "1e", false, 0 }, { "--1", false, 0 }, { "1.2.3", false, 0 }, { "1e999", false, 0 },
    { "1,5", false, 0 }, { "Inf", false, 0 }, { "nan", false, 0 }
  };
  for (const Case& c : cases) {
    const string line = string("  ") + c.fWord;
    int first = 0, last = 0, rc = -1;
    double value = -1;
    // Mode 2 turns a bad word into the default with code 3, so a refusal shows both in rc and as
    // 99.
    getnumber(1, line, int(line.size()), first, last, 2, 99.0, value, rc);
    if (c.fValid) {
      EXPECT_EQ(0, rc) << c.fWord;
      EXPECT_DOUBLE_EQ(c.fValue, value) << c.fWord;
    } else {
      EXPECT_EQ(3, rc) << c.fWord;
      EXPECT_EQ(99.0, value) << c.fWord;
    }
  }
  // Without advance the current word is read; without a default the value
  // stays.
  int first = 4, last = 6, rc = -1;
  double value = -1;
  getnumber(0, "ab 1.5 x", 8, first, last, 0, 99.0, value, rc);
  EXPECT_EQ(0, rc); EXPECT_EQ(1.5, value);
  first = 8; last = 8;
  getnumber(0, "ab 1.5 x", 8, first, last, 0, 99.0, value, rc);
  EXPECT_EQ(4, rc); EXPECT_EQ(1.5, value);
}


TEST(AiresStringUtils, TrimmingShiftsAndBlanks)
{
  Line six("  ab  ");
  int len = 0;
  // Mode -1 scans the whole field whatever len holds on entry. The text moves left, the freed
  // columns become blank, and len returns the trimmed length.
  strim(-1, six.F(), len);
  EXPECT_EQ("ab    ", six.fText); EXPECT_EQ(2, len);

  // Only the first len (mode 0) or mode characters are scanned.
  Line partial("  ab  cd");
  // The first four columns, "  ab", become "ab  "; the "  cd" behind them stays where it is.
  len = 4;
  strim(0, partial.F(), len);
  EXPECT_EQ("ab    cd", partial.fText); EXPECT_EQ(2, len);
  Line blanks("   x");
  len = 99;
  // The three scanned columns are blank, so the x in column 4 is neither moved nor counted, and
  // len drops from 99 to 0.
  strim(3, blanks.F(), len);
  EXPECT_EQ("   x", blanks.fText); EXPECT_EQ(0, len);
  // A scan length beyond the field stays inside it.
  Line small(" a");
  strim(50, small.F(), len);
  EXPECT_EQ("a ", small.fText); EXPECT_EQ(1, len);

  Line number(" .5");
  len = 3;
  // The blank before the point becomes the leading zero. In the next case no blank precedes the
  // point, so ".5" stays as it is with length 2.
  snumtrim(number.F(), len);
  EXPECT_EQ("0.5", number.fText); EXPECT_EQ(3, len);
  Line leading(".5 ");
  len = 3;
  snumtrim(leading.F(), len);
  EXPECT_EQ(".5 ", leading.fText); EXPECT_EQ(2, len);

  char dest[6];
  // A scan of five characters sees "  xy " and never reaches the z. Just the two copied characters
  // are compared, since dest starts uninitialised.
  strimcopy("  xy  z", 5, Field(dest), len);
  EXPECT_EQ(2, len);
  EXPECT_EQ("xy", string(dest, 2));
}


TEST(AiresStringUtils, CommentCleaning)
{
  struct Case { const char* fLine; int fLen; const char* fFront; };
  const Case cases[] = {
    { "  key value  # comment", 9, "key value" },
    { "key value", 9, "key value" },
    { "#all comment", 0, "" },
    { "   # only", 0, "" },
    { "", 0, "" }
  };
  for (const Case& c : cases) {
    Line line(c.fLine);
    int len = -1;
    scleancomm(int(line.fText.size()), line.F(), len);
    EXPECT_EQ(c.fLen, len) << c.fLine;
    // Compares the first len characters alone; what the cleaning leaves behind them is not laid
    // down here.
    EXPECT_EQ(c.fFront, line.fText.substr(0, len)) << c.fLine;
  }
}


TEST(AiresStringUtils, SeparatedListsAndAbbreviations)
{
  struct Item { int fIndex; const char* fWord; int fLen; };
  // Items count from 1, and two separators in a row enclose an empty item. An empty item and a
  // missing one both have length 0, but the missing one returns the separator as its word: item 2
  // is blank, items 4 and 0 give ",".
  const Item items[] = { { 1, "a", 1 }, { 2, "", 0 }, { 3, "b", 1 }, { 4, ",", 0 }, { 0, ",", 0 } };
  for (const Item& i : items) {
    char word[4];
    int len = -1;
    nthword(i.fIndex, "a,,b", ",", Field(word), len);
    EXPECT_EQ(i.fLen, len) << i.fIndex;
    EXPECT_EQ(string(i.fWord) + string(4 - string(i.fWord).size(), ' '), string(word, 4)) << i.fIndex;
  }
  char word[4];
  int len = -1;
  nthword(3, "a,b,", ",", Field(word), len);
  EXPECT_EQ(0, len);

  // At least three characters must be given and they must be a prefix of the full word. Trailing
  // blanks do not count, but "Dynamics" is longer than the word and fails.
  EXPECT_TRUE(smatch("Dyn", "Dynamic", 3));
  EXPECT_FALSE(smatch("Dy", "Dynamic", 3));
  EXPECT_FALSE(smatch("Dynamics", "Dynamic", 3));
  EXPECT_TRUE(smatch("Dynamic ", "Dynamic", 3));
  struct Locate { const char* fWord; int fMinLen; int fIndex; };
  // The result is the position in the list counted from 1, with 0 for no match. Abbreviations
  // follow the same minimum length as smatch, and case matters.
  const Locate locates[] = {
    { "Dyn", 3, 1 }, { "Stat", 3, 2 }, { "Dy", 3, 0 }, { "Static", 3, 2 }, { "stat", 3, 0 },
    { "Conditional", 3, 3 }, { "x", 1, 0 }
  };
  for (const Locate& l : locates)
    EXPECT_EQ(l.fIndex, wordlocate(string(l.fWord), "Dynamic,Static,Conditional", ",", l.fMinLen)) << l.fWord;
  EXPECT_EQ(0, wordlocate("a", "", ",", 1));
  EXPECT_EQ(2, wordlocate("b", "a,b,", ",", 1));
}


TEST(AiresStringUtils, SubsortOrdersByTheKeyColumnsAndReversesEqualKeys)
{
  const char keys[] = "dx" "ay" "cz" "ax" "bw";
  const CFieldArray table(keys, 5, 2);
  // Holds row numbers counted from 1; the sort rearranges these and leaves the table alone. By
  // column 1, rows 2 and 4 tie on "a" and come out as 4, 2, followed by "b", "c" and "d" in rows
  // 5, 3 and 1.
  int order[5] = { 1, 2, 3, 4, 5 };
  subsort(5, table, 1, 1, order);
  EXPECT_EQ((std::vector<int>{ 4, 2, 5, 3, 1 }), std::vector<int>(order, order + 5));
  int byBoth[5] = { 1, 2, 3, 4, 5 };
  subsort(5, table, 1, 2, byBoth);
  EXPECT_EQ((std::vector<int>{ 4, 2, 5, 3, 1 }), std::vector<int>(byBoth, byBoth + 5));
  int bySecond[5] = { 1, 2, 3, 4, 5 };
  // Column 2 reads x, y, z, x, w for rows 1 to 5: row 5 comes first, then the tied rows 4 and 1,
  // then 2 and 3.
  subsort(5, table, 2, 2, bySecond);
  EXPECT_EQ((std::vector<int>{ 5, 4, 1, 2, 3 }), std::vector<int>(bySecond, bySecond + 5));
  // An empty column range makes all keys equal: the order is reversed.
  int none[5] = { 1, 2, 3, 4, 5 };
  subsort(5, table, 2, 1, none);
  EXPECT_EQ((std::vector<int>{ 5, 4, 3, 2, 1 }), std::vector<int>(none, none + 5));
  // An index outside the table leaves the order alone.
  int bad[5] = { 1, 2, 9, 4, 5 };
  subsort(5, table, 1, 2, bad);
  EXPECT_EQ((std::vector<int>{ 1, 2, 9, 4, 5 }), std::vector<int>(bad, bad + 5));
}


TEST(AiresStringUtils, ScontainKeepsBothEndsAroundDots)
{
  char out[12];
  int outlen = 0;
  Field field(out);
  field.Assign("############");
  // Of ten columns the dots take three, leaving three for the front and four for the end. The two
  // # behind stay untouched, whereas a text that fits is padded with blanks over the whole field.
  scontain("abcdefghijklmnopqrst", 20, 10, field, outlen);
  EXPECT_EQ(10, outlen);
  EXPECT_EQ("abc...qrst##", string(out, 12));
  scontain("short", 5, 10, field, outlen);
  EXPECT_EQ(5, outlen);
  EXPECT_EQ("short       ", string(out, 12));
  // The eleventh column goes to the end part, which grows to five characters while the front keeps
  // three.
  scontain("abcdefghijklmnopqrst", 20, 11, field, outlen);
  EXPECT_EQ("abc...pqrst ", string(out, 12));
}


TEST(AiresStringUtils, NumbersPrintCompactly)
{
  struct Real { double fValue; int fAlt; const char* fText; };
  // Between 0.5 and 999999.9 the cases print in fixed form; 0.05 and 1e6 already take an exponent.
  // A three-digit exponent pushes out the E, as in Fortran. A negative value becomes a word if the
  // second argument asks for one, so -2 with 0 stays a number.
  const Real reals[] = {
    { 0.0005, 0, "5.000000E-04" }, { 2.5e6, 0, "2.500000E+06" }, { 123.456, 0, "123.4560" },
    { 0, 0, "0.000000" }, { 0.05, 0, "5.0000000E-02" }, { 0.5, 0, "0.5000000" },
    { -1, 1, "Infinite" }, { -2, 0, "-2.000000" }, { 10, 0, "10.00000" }, { 1, 0, "1.000000" },
    { 999999.9, 0, "999999.9" }, { 1e6, 0, "1.000000E+06" }, { 1e-120, 0, "1.000000-120" }
  };
  for (const Real& r : reals) {
    char text[20];
    int len = 0;
    fltnice(r.fValue, r.fAlt, Field(text), len);
    EXPECT_EQ(r.fText, string(text, len)) << r.fValue;
  }
  struct Integer { int fValue; int fAlt; const char* fText; };
  // The smallest int is written as a difference because 2147483648 does not fit an int. It has no
  // positive counterpart either, so printing it by flipping the sign would overflow.
  const Integer ints[] = { { 42, 0, "42" }, { -5, 1, "Infinite" }, { -5, 2, "Relative" },
                           { -5, 0, "-5" }, { -2147483647 - 1, 0, "-2147483648" } };
  for (const Integer& i : ints) {
    char text[12];
    int len = 0;
    intnice(i.fValue, i.fAlt, Field(text), len);
    EXPECT_EQ(i.fText, string(text, len)) << i.fValue;
  }
  char sw[4];
  int len = 0;
  swnice(7, Field(sw), len);
  EXPECT_EQ("On  ", string(sw, 4)); EXPECT_EQ(2, len);
  swnice(0, Field(sw), len);
  EXPECT_EQ("Off ", string(sw, 4)); EXPECT_EQ(3, len);

  char keep[12] = "untouched..";
  // For 3 there is no word: the length is 0 and the field, terminating null included, keeps its
  // content.
  altstring(3, Field(keep), len);
  EXPECT_EQ(0, len);
  EXPECT_EQ("untouched..", string(keep));
}


TEST(AiresStringUtils, FltscaleStepsInThrees)
{
  struct Case { double fValue; const char* fText; double fScale; };
  // The power is a multiple of three: 12345 becomes 12.345 with 10^3. Small values may scale to
  // thousands: 0.002 takes 10^-6 and becomes 2000, not 2 with 10^-3. Zero gets the neutral scale
  // 1.
  const Case cases[] = {
    { 12345, "10^3", 1e3 }, { 0.05, "10^-3", 1e-3 }, { 0, "10^0", 1 }, { 999, "10^0", 1 },
    { 1e7, "10^6", 1e6 }, { -2e-5, "10^-6", 1e-6 }, { 2e-6, "10^-9", 1e-9 }, { 0.002, "10^-6", 1e-6 }
  };
  for (const Case& c : cases) {
    char text[10];
    int len = 0;
    double factor = 0, scale = 0;
    fltscale(c.fValue, Field(text), len, factor, scale);
    EXPECT_EQ(c.fText, string(text, len)) << c.fValue;
    EXPECT_DOUBLE_EQ(c.fScale, scale) << c.fValue;
    // factor is the reciprocal of scale, so a caller multiplies by it to get the number to print
    // beside the power.
    EXPECT_DOUBLE_EQ(1 / c.fScale, factor) << c.fValue;
  }
}


TEST(AiresStringUtils, TexSpecialKinds)
{
  const std::pair<char, int> special[] = { { '_', 0 }, { '$', 1 }, { '%', 1 }, { '}', 1 },
                                            { '~', 2 }, { '\\', 2 }, { '^', 2 } };
  for (const auto& s : special) {
    int kind = -1;
    EXPECT_TRUE(texspecial(s.first, kind)) << s.first;
    EXPECT_EQ(s.second, kind) << s.first;
  }
  int kind = 7;
  EXPECT_FALSE(texspecial('a', kind));
  EXPECT_EQ(7, kind);
}
