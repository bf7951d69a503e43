// The AIRES library's particle codes, names, groups and nucleus codes.

#include <io/AiresLibrary/conversion.h>
#include <io/AiresLibrary/particles.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace aires;
using std::string;

namespace {

  // Tests change the library's global tables (one sets the special particle count to 1000), so
  // both calls run again before each test. ElementaryTable relies on this: it expects a count of 0
  // and a last code of 79, whichever test ran before it.
  class AiresParticles : public ::testing::Test {
  protected:
    void
    SetUp() override
    {
      setunits();
      inipcledata();
    }
  };


  struct Parsed {
    int fCode;
    int fGsize;
    int fIrc;
  };

  Parsed
  Parse(const string& text)
  {
    int wbeg = 0, wend = 0;
    // The start values show which outputs getpclecode wrote. "AZ 56" leaves the code at -12345,
    // while "ZA 26 100" is understood as a nucleus but has no valid code, so it comes back as 0
    // with the same return code 9.
    Parsed p = { -12345, -12345, -1 };
    getpclecode(1, text, int(text.size()), wbeg, wend, p.fGsize, p.fCode, p.fIrc);
    return p;
  }


  string
  Name(const int code, const int zn = 0)
  {
    char name[30];
    int len = -1;
    // The name is taken by its length, so pnice need not end it with a null character. The longest
    // one asked for here, "Fe^56 (Z=26, N=30)", takes 18 of the 30 characters.
    pnice(zn, code, Field(name), len);
    return string(name, len);
  }

}


TEST_F(AiresParticles, NucleusCodes)
{
  // The code is 31 Z + N + 108, so iron gives 806 + 30 + 108 = 944. Return code 3 means that Z is
  // in range but has no such N; 5 means that Z is outside 1 to 36 or N is negative. Both give code
  // 0.
  struct Case { int fZ; int fN; int fCode; int fIrc; };
  const Case cases[] = {
    { 26, 30, 944, 0 }, { 1, 0, 139, 0 }, { 36, 59, 1283, 0 }, { 2, 2, 172, 0 },
    { 2, 26, 0, 3 }, { 10, 1, 0, 3 }, { 0, 3, 0, 5 }, { 37, 40, 0, 5 }, { 8, -1, 0, 5 }
  };
  for (const Case& c : cases) {
    int irc = -1;
    EXPECT_EQ(c.fCode, nuclcode(c.fZ, c.fN, irc)) << c.fZ << " " << c.fN;
    EXPECT_EQ(c.fIrc, irc) << c.fZ << " " << c.fN;
  }
  int z = 0, n = 0, a = 0;
  nucldecode(944, z, n, a);
  EXPECT_EQ(26, z); EXPECT_EQ(30, n); EXPECT_EQ(56, a);
  // Code 164 lies in the nucleus range but belongs to no valid pair. nucldecode still answers,
  // with 164 - 108 - 62 = -6 neutrons, so a caller has to check for a negative N.
  nucldecode(164, z, n, a);
  EXPECT_EQ(2, z); EXPECT_EQ(-6, n);

  // Every valid pair codes and decodes back; the codes fill 139..1283.
  int valid = 0;
  for (int zz = 1; zz <= 36; ++zz)
    for (int nn = 0; nn <= 60; ++nn) {
      int irc = 0;
      const int code = nuclcode(zz, nn, irc);
      if (irc)
        continue;
      ++valid;
      EXPECT_EQ(code, 31 * zz + nn + 108);
      // Codes step by 31 from one Z to the next, so the formula gives 170 for both (1, 31) and (2,
      // 0). Decoding back to the same pair proves that the limits on N keep valid codes distinct.
      nucldecode(code, z, n, a);
      ASSERT_EQ(zz, z);
      ASSERT_EQ(nn, n);
      ASSERT_EQ(zz + nn, a);
      ASSERT_EQ(zz, nucdata0.z[code - kFirstNucleusCode]);
      // A nuclear mass is the plain sum of the proton and neutron masses, with no binding energy
      // taken off.
      ASSERT_DOUBLE_EQ(zz * 0.93827231 + nn * 0.93956563, nucdata0.mass[code - kFirstNucleusCode]);
    }
  // The range 139 to 1283 has 1145 places, so 21 of them belong to no nucleus. Such a place
  // carries the mass -999, as code 164 does.
  EXPECT_EQ(1124, valid);
  EXPECT_EQ(-999, nucdata0.mass[164 - kFirstNucleusCode]);
  EXPECT_EQ(172, dynpcodes);
}


TEST_F(AiresParticles, ElementaryTable)
{
  // The tables start at code -31, so codes -31 to 31 stand at places 0 to 62.
  const auto at = [](const int code) { return code + 31; };
  EXPECT_EQ("pi+", pcledata_c.name[at(11)].Trimmed());
  EXPECT_EQ(1, pcledata_c.charge[at(11)]);
  EXPECT_EQ(-1, pcledata_c.charge[at(-11)]);
  EXPECT_EQ(0.13956995, pcledata_c.mass[at(11)]);
  EXPECT_EQ(26.03 * 1e-9, pcledata_c.meanlife[at(11)]);
  EXPECT_EQ(12.371 * 1e-9, pcledata_c.meanlife[at(-14)]);
  EXPECT_EQ(2.19703e-6 * 299792458, pcledata_c.ctau[at(3)]);
  // A mean life of -1 marks a particle that does not decay. The marker goes through the product
  // with the speed of light too, which is why ctau is -299792458 for the photon and not -1.
  EXPECT_EQ(-1, pcledata_c.meanlife[at(31)]);
  EXPECT_EQ(-299792458, pcledata_c.ctau[at(1)]);
  EXPECT_EQ(-299792458, pcledata_c.ctau[at(5)]);
  EXPECT_EQ(0, pcledata_c.ctau[at(0)]);
  EXPECT_EQ("NOT_USED", pcledata_c.name[at(0)].Trimmed());
  EXPECT_EQ("NOT_USED", pcledata_c.name[at(-29)].Trimmed());
  EXPECT_EQ("Sigma-b", pcledata_c.name[at(23)].Trimmed());
  EXPECT_EQ(1, pcledata_c.charge[at(23)]);
  EXPECT_EQ(0.00051099907, pcledata_c.mass[at(2)]);
  // The electron mass is added for the mu+ and subtracted for the mu-.
  EXPECT_EQ(0.105658389 + 0.00051099907, pcledata_c.massplus[at(3)]);
  EXPECT_EQ(0.105658389 - 0.00051099907, pcledata_c.massplus[at(-3)]);
  for (const int zeroed : { -31, -2, 0, 30, 31 })
    EXPECT_EQ(0, pcledata_c.massplus[at(zeroed)]) << zeroed;
  EXPECT_EQ(1, pclesave_sw.save[at(-3)]);
  EXPECT_EQ(0, pclesave_sw.save[at(11)]);
  EXPECT_EQ(1, pclesta01_c.second[kParticleCodes - 1]);
  EXPECT_EQ(0, escpcles_c0.count);
  EXPECT_EQ(79, escpcles_c0.lastcode);
}


TEST_F(AiresParticles, WordsParseToCodes)
{
  // Return code 0 is an exact match and 1 a chemical element whose isotope was chosen by the
  // library: "P" gives 589 = 31 * 15 + 16 + 108, while "p" is the proton. With 3 the code is a
  // group number and fGsize its member count; 9 means not understood.
  struct Case { const char* fText; int fCode; int fGsize; int fIrc; };
  const Case cases[] = {
    { "pi0", -10, 0, 0 }, { "pi+", 11, 0, 0 }, { "pi-", -11, 0, 0 }, { "K0S", -12, 0, 0 },
    { "eta", -15, 0, 0 }, { "NOT_USED", -29, 0, 0 }, { "Proton", 31, 0, 0 },
    { "p", 31, 0, 0 }, { "P", 589, 0, 1 }, { "n", 30, 0, 0 }, { "N", 332, 0, 1 },
    { "gamma", 1, 0, 0 }, { "Electron", -2, 0, 0 }, { "Deuterium", 140, 0, 0 }, { "iron", 944, 0, 0 },
    { "Fe", 944, 0, 1 }, { "Fe^56", 944, 0, 0 }, { "He^3", 171, 0, 0 }, { "C^12", 300, 0, 0 },
    { "H^1", 139, 0, 0 }, { "ZA 26 56", 944, 0, 0 }, { "ZA 26", 944, 0, 1 }, { "AZ 56 26", 944, 0, 0 },
    { "ZN 26 30", 944, 0, 0 }, { "ZN 26", 944, 0, 1 }, { "NZ 30 26", 944, 0, 0 },
    { "NA 30 56", 944, 0, 0 }, { "AN 56 30", 944, 0, 0 },
    { "AZ 56", -12345, 0, 9 }, { "ZA 26.5 56", -12345, 0, 9 }, { "ZA 26 x", -12345, 0, 9 },
    { "ZA", -12345, 0, 9 }, { "ZA 40", -12345, 0, 9 }, { "ZA 26 100", 0, 0, 9 },
    { "Xx", -12345, 0, 9 }, { "Fe^", -12345, 0, 9 }, { "H^", -12345, 0, 9 }, { "Fe^x", -12345, 0, 9 },
    { "Fe56", -12345, 0, 9 }, { "He^300", 0, 0, 9 },
    { "All", 1, 1170, 3 }, { "all", 1, 1170, 3 }, { "AnyOther", -1, -1, 3 }, { "none", 0, 0, 3 },
    { "AllCharged", 2, 1146, 3 }, { "neutralmassive", 3, 16, 3 }, { "Nuclei", 4, 1124, 3 },
    { "hadrons", 5, 32, 3 }, { "Neutrinos", 6, 6, 3 }, { "GPion", 10, 3, 3 }, { "EM", 18, 3, 3 },
    { "Nucnucbr", 17, 4, 3 }
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(string("  ") + c.fText);
    EXPECT_EQ(c.fCode, p.fCode) << c.fText;
    EXPECT_EQ(c.fIrc, p.fIrc) << c.fText;
    // With return code 9 the group size is not part of what is checked.
    if (c.fIrc != 9) {
      EXPECT_EQ(c.fGsize, p.fGsize) << c.fText;
    }
  }
  const Parsed empty = Parse("   ");
  EXPECT_EQ(8, empty.fIrc);
  EXPECT_EQ(-12345, empty.fCode);
  EXPECT_EQ(-12345, empty.fGsize);
}


TEST_F(AiresParticles, NucleusNotationsConsumeTheirWords)
{
  const string text = "ZA 26 56 mu+";
  int wbeg = 0, wend = 0, gsize = 0, code = 0, irc = 0;
  // The word limits carry over between the calls. The first call has to leave them at "56", the
  // last word it used; otherwise the second would read "26" or "56" instead of "mu+".
  getpclecode(1, text, int(text.size()), wbeg, wend, gsize, code, irc);
  EXPECT_EQ(944, code);
  getpclecode(1, text, int(text.size()), wbeg, wend, gsize, code, irc);
  EXPECT_EQ(3, code);
  EXPECT_EQ(0, irc);
}


TEST_F(AiresParticles, SpecialParticlesFromTheTable)
{
  escpcles_c0.count = 2;
  // Special particles take the codes from 80 on, so the last code is 79 plus the count. The second
  // entry is 81 and also answers to -99998, as -99999 stands for code 80.
  escpcles_c0.lastcode = 81;
  escpcles_c0.name[0].F().Assign("MyNeutrino");
  escpcles_c0.name[1].F().Assign("Monopole");
  const Parsed p = Parse("Monopole");
  EXPECT_EQ(81, p.fCode);
  EXPECT_EQ(2, p.fIrc);
  EXPECT_EQ("MyNeutrino", Name(80));
  EXPECT_EQ("Monopole", Name(-99998));
  EXPECT_EQ("INVALID CODE", Name(82));
  // A damaged count never reaches beyond the table.
  escpcles_c0.count = 1000;
  escpcles_c0.lastcode = 2000;
  // Code 95 lies below the false last code of 2000, so comparing with that value alone would
  // accept it.
  EXPECT_EQ("INVALID CODE", Name(95));
  EXPECT_EQ(9, Parse("Nothing").fIrc);
}


TEST_F(AiresParticles, PrintableNames)
{
  // A nonzero fZn adds Z and N, padded to two columns. A code inside the nucleus range without a
  // valid pair, such as 164, has a message of its own; codes outside the known ranges get "INVALID
  // CODE".
  struct Case { int fZn; int fCode; const char* fName; };
  const Case cases[] = {
    { 0, 11, "pi+" }, { 0, -31, "pbar" }, { 0, 0, "NOT_USED" }, { 0, 944, "Fe^56" },
    { 1, 944, "Fe^56 (Z=26, N=30)" }, { 1, 172, "He^4 (Z= 2, N= 2)" }, { 0, 139, "H^1" },
    { 0, 1283, "Kr^95" }, { 0, 164, "INVALID NUC. CODE" }, { 0, 50, "INVALID CODE" },
    { 0, 1284, "INVALID CODE" }, { 0, -32, "INVALID CODE" }
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.fName, Name(c.fCode, c.fZn)) << c.fCode;
  char small[4];
  int len = -1;
  pnice(1, 944, Field(small), len);
  // A name too long for the field is cut, and the length returned is that of the cut text. No room
  // is left for a null character, so the string is built from exactly four characters.
  EXPECT_EQ("Fe^5", string(small, 4));
  EXPECT_EQ(4, len);
}


TEST_F(AiresParticles, GroupsExpandIntoTheirCodes)
{
  std::vector<int> codes(kMaxGroupSize, 0);
  int n = 0;
  pglist(10, n, codes.data());
  EXPECT_EQ(3, n);
  EXPECT_EQ((std::vector<int>{ 10, 11, -11 }), std::vector<int>(codes.begin(), codes.begin() + 3));
  pglist(17, n, codes.data());
  EXPECT_EQ(4, n);
  EXPECT_EQ((std::vector<int>{ 30, 31, -31, -30 }), std::vector<int>(codes.begin(), codes.begin() + 4));

  pglist(1, n, codes.data());
  ASSERT_EQ(1170, n);
  EXPECT_EQ(-31, codes[0]);
  EXPECT_EQ(1283, codes[1169]);
  // The whole vector is searched, not just the first n codes. A place left over after 1283 would
  // hold 0 and break both the order and the count of zeros, so this also requires kMaxGroupSize to
  // be exactly 1170.
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(0, std::count(codes.begin(), codes.end(), 0));
  EXPECT_EQ(1, std::count(codes.begin(), codes.end(), -1));

  pglist(6, n, codes.data());
  EXPECT_EQ(6, n);
  EXPECT_EQ((std::vector<int>{ -8, -7, -6, 6, 7, 8 }), std::vector<int>(codes.begin(), codes.begin() + 6));
  pglist(3, n, codes.data());
  ASSERT_EQ(16, n);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(0, pcledata_c.charge[codes[i] + 31]) << codes[i];
    EXPECT_GT(pcledata_c.mass[codes[i] + 31], 0) << codes[i];
  }

  int untouched[3] = { 7, 7, 7 };
  pglist(0, n, untouched);
  EXPECT_EQ(0, n);
  pglist(19, n, untouched);
  // An unknown group gives -1, unlike the empty group 0, which gives 0. Neither writes to the
  // list.
  EXPECT_EQ(-1, n);
  pglist(-1, n, untouched);
  EXPECT_EQ(-1, n);
  EXPECT_EQ(7, untouched[0]);
  // The room the caller gives bounds what is written.
  pglist(4, n, untouched, 3);
  // The count is the full size of the group even when fewer codes were written, so a caller must
  // not read n entries without comparing n with its room.
  EXPECT_EQ(1124, n);
  EXPECT_EQ((std::vector<int>{ 139, 140, 141 }), std::vector<int>(untouched, untouched + 3));
}
