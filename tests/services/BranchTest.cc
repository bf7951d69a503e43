/*
 * Checks how XML configuration text is loaded into CentralConfig and read back through Branch
 * objects. GetTopBranch finds a branch by name, GetChild descends from it, and GetData converts
 * the text to the type of the variable passed in, scaled by the unit attribute. Reading from a
 * missing branch or an unreadable value leaves the variable as it was, so the tests start from
 * recognisable values. CentralConfig is a single shared instance: the fixture loads its text
 * before each test and clears it afterwards, and the last test does its own clearing.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"

#include <fwk/CentralConfig.h>
#include <utl/Branch.h>
#include <utl/IOFailureException.h>
#include <utl/XMLParseException.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using fwk::CentralConfig;
using utl::Branch;

namespace {

  // The blanks around values such as " 2 " and " True " are deliberate, as conversions have to
  // ignore them. "4O00" contains the letter O, not a zero.
  const char* const kConfig =
    "<?xml version=\"1.0\"?>\n"
    "<NorixConfig>\n"
    "  <EventFileReader>\n"
    "    <CorsikaObservationLevel> 2 </CorsikaObservationLevel>\n"
    "  </EventFileReader>\n"
    "  <ArtificialShowerFile>\n"
    "    <PrimaryEnergy unit=\"EeV\"> 10 </PrimaryEnergy>\n"
    "    <PrimaryZenith unit=\"deg\">45</PrimaryZenith>\n"
    "    <ShowerRadius unit=\"km\">1.5</ShowerRadius>\n"
    "    <MuonDensity unit=\"1/m^2\">3</MuonDensity>\n"
    "    <RandomParticleAzimuth> True </RandomParticleAzimuth>\n"
    "  </ArtificialShowerFile>\n"
    "  <Values>\n"
    "    <Five unit=\"2.7\">5</Five>\n"
    "    <Depth unit=\"g/cm^2\">1000</Depth>\n"
    "    <DepthBare unit=\"g/cm2\">1000</DepthBare>\n"
    "    <Speed unit=\"m/ns\">0.3</Speed>\n"
    "    <Files>a.root  b.root</Files>\n"
    "    <Empty></Empty>\n"
    "    <Text>  some words  </Text>\n"
    "    <Abc>abc</Abc>\n"
    "    <Negative>-3</Negative>\n"
    "    <Typo>4O00</Typo>\n"
    "    <Huge>4294967296</Huge>\n"
    "    <Big unit=\"km\">5000000</Big>\n"
    "    <BadUnit unit=\"furlong\">3</BadUnit>\n"
    "    <Maybe>perhaps</Maybe>\n"
    "    <Utf8>d\xc3\xa9j\xc3\xa0</Utf8>\n"
    "  </Values>\n"
    "</NorixConfig>\n";

  class Config : public ::testing::Test {
  protected:
    void SetUp() override { CentralConfig::GetInstance()->LoadText(kConfig); }
    void TearDown() override { CentralConfig::GetInstance()->Clear(); }

    static Branch Values() { return CentralConfig::GetInstance()->GetTopBranch("Values"); }
  };

  // One gram in units of eV, ns and m: 1e-3 kg times 6.2415e18 eV per joule times 1e18 ns^2 per
  // s^2.
  const double kGram = 6.241509744511525e33;

}


TEST_F(Config, TopBranchesAndChildren)
{
  CentralConfig& config = *CentralConfig::GetInstance();
  // The text is kept character for character, not written out again from the parsed tree.
  EXPECT_EQ(config.GetConfig(), kConfig);
  const Branch reader = config.GetTopBranch("EventFileReader");
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader.GetName(), "EventFileReader");
  // Starts at a value other than the configured 2, so a read that did nothing would be noticed.
  unsigned int level = 7;
  reader.GetChild("CorsikaObservationLevel").GetData(level);
  EXPECT_EQ(level, 2u);

  EXPECT_FALSE(config.GetTopBranch("NoSuchBranch"));
  // The root element can be asked for by its own name too.
  EXPECT_TRUE(config.GetTopBranch("NorixConfig"));
  // nested names are not top-level branches
  EXPECT_FALSE(config.GetTopBranch("PrimaryEnergy"));

  // children of a missing branch are missing; reading leaves values alone
  const Branch missing = config.GetTopBranch("NoSuchBranch").GetChild("Anything");
  EXPECT_FALSE(missing);
  // None of these is a value that a conversion would produce from empty text, so an unwanted write
  // would show.
  double d = 1.25;
  unsigned int u = 9;
  bool b = true;
  std::string s = "keep";
  std::vector<std::string> v(1, "x");
  missing.GetData(d);
  missing.GetData(u);
  missing.GetData(b);
  missing.GetData(s);
  missing.GetData(v);
  EXPECT_EQ(d, 1.25);
  EXPECT_EQ(u, 9u);
  EXPECT_TRUE(b);
  EXPECT_EQ(s, "keep");
  EXPECT_EQ(v.size(), 1u);
  // A missing branch has the neutral factor 1.
  EXPECT_EQ(missing.GetUnit(), 1);
  EXPECT_EQ(missing.GetDataString(), "");
}


TEST_F(Config, UnitsScaleValues)
{
  const Branch shower = CentralConfig::GetInstance()->GetTopBranch("ArtificialShowerFile");
  struct Case { const char* name; double expected; };
  // Results are in eV, radians and metres: 10 EeV is 10 * 1e18, 45 deg is pi / 4 and 1.5 km is
  // 1500.
  const Case cases[] = {
    { "PrimaryEnergy", 1e19 }, { "PrimaryZenith", 3.14159265358979323846 / 4 },
    { "ShowerRadius", 1500 }, { "MuonDensity", 3 }
  };
  for (const Case& c : cases) {
    double value = -1;
    shower.GetChild(c.name).GetData(value);
    EXPECT_DOUBLE_EQ(value, c.expected) << c.name;
  }
  double depth = 0;
  Values().GetChild("Depth").GetData(depth);
  // A square centimetre is 1e-4 square metres, hence the division.
  EXPECT_DOUBLE_EQ(depth, 1000 * kGram / 1e-4);
  double bare = 0;
  Values().GetChild("DepthBare").GetData(bare);
  // The spellings g/cm^2 and g/cm2 must give the same factor.
  EXPECT_DOUBLE_EQ(bare, depth);
  double speed = 0;
  Values().GetChild("Speed").GetData(speed);
  // Metre and nanosecond are both base units, so m/ns leaves the number unchanged.
  EXPECT_DOUBLE_EQ(speed, 0.3);
  EXPECT_DOUBLE_EQ(Values().GetChild("Depth").GetUnit(), kGram / 1e-4);
  bool random = false;
  shower.GetChild("RandomParticleAzimuth").GetData(random);
  EXPECT_TRUE(random);
}


TEST_F(Config, IntegersUseTheTruncatedUnitFactor)
{
  unsigned int five = 0;
  // A unit may be a plain number. For integers the factor 2.7 is cut to 2 before multiplying,
  // giving 5 * 2 = 10; cutting the product 13.5 would give 13.
  Values().GetChild("Five").GetData(five);
  EXPECT_EQ(five, 10u);
  int signedFive = 0;
  Values().GetChild("Five").GetData(signedFive);
  EXPECT_EQ(signedFive, 10);
  double real = 0;
  Values().GetChild("Five").GetData(real);
  EXPECT_DOUBLE_EQ(real, 13.5);
  unsigned int raw = 0;
  // CastData leaves the unit out and returns the bare 5.
  EXPECT_TRUE(Values().GetChild("Five").CastData(raw));
  EXPECT_EQ(raw, 5u);
}


TEST_F(Config, WordsAreAppended)
{
  // The existing entry stays in front and the words are added behind it. The two blanks between
  // the file names do not create an empty word.
  std::vector<std::string> files(1, "first");
  Values().GetChild("Files").CastData(files);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1], "a.root");
  EXPECT_EQ(files[2], "b.root");
  std::vector<std::string> none;
  // For a vector an empty element simply means no words, while the same element read as a number
  // is an error.
  Values().GetChild("Empty").GetData(none);
  EXPECT_TRUE(none.empty());

  std::string text;
  // GetData strips the outer blanks from a string; GetDataString returns the element's text as it
  // stands.
  Values().GetChild("Text").GetData(text);
  EXPECT_EQ(text, "some words");
  EXPECT_EQ(Values().GetChild("Text").GetDataString(), "  some words  ");
  Values().GetChild("Utf8").GetData(text);
  EXPECT_EQ(text, "d\xc3\xa9j\xc3\xa0");
}


TEST_F(Config, UnreadableValuesAreLoggedAndLeftAlone)
{
  struct Case { const char* name; const char* logged; };
  // "Huge" is 2^32, one more than a 32-bit unsigned integer holds. "Big" fits as written, but in
  // km it becomes 5000000 * 1000 = 5e9, which does not. "Negative" must be refused, not wrapped
  // round to a large positive number.
  const Case unsignedCases[] = {
    { "Abc", "cannot read \"abc\" as an unsigned integer" },
    { "Negative", "cannot read \"-3\" as an unsigned integer" },
    { "Typo", "cannot read \"4O00\" as an unsigned integer" },
    { "Huge", "cannot read \"4294967296\" as an unsigned integer" },
    { "Empty", "cannot read \"\" as an unsigned integer" },
    { "Big", "\"Big\": cannot read \"5000000\"" },
    { "BadUnit", "unknown unit \"furlong\"" }
  };
  for (const Case& c : unsignedCases) {
    // A new capture for each case, so a message logged for an earlier one cannot satisfy the
    // check.
    testdata::LogCapture log;
    unsigned int value = 42;
    Values().GetChild(c.name).GetData(value);
    EXPECT_EQ(value, 42u) << c.name;
    EXPECT_TRUE(log.Contains("ERROR")) << log.Text();
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
  }
  {
    testdata::LogCapture log;
    double value = 0.5;
    Values().GetChild("Typo").GetData(value);
    Values().GetChild("Abc").GetData(value);
    Values().GetChild("BadUnit").GetData(value);
    // Checked after all three reads, so none of them may have touched the value.
    EXPECT_EQ(value, 0.5);
    EXPECT_TRUE(log.Contains("cannot read \"4O00\" as a number"));
    int i = 3;
    // The text refused as unsigned above is a valid signed integer.
    Values().GetChild("Negative").GetData(i);
    EXPECT_EQ(i, -3);
    long l = 8;
    // With its unit, 1000 g/cm^2 comes to about 6e40, far beyond the range of a long, so the value
    // stays 8.
    Values().GetChild("Depth").GetData(l);
    EXPECT_EQ(l, 8);
    EXPECT_TRUE(log.Contains("\"Depth\": cannot read \"1000\" as an integer of this type with a unit"));
    bool b = false;
    Values().GetChild("Maybe").GetData(b);
    EXPECT_FALSE(b);
    EXPECT_TRUE(log.Contains("cannot read \"perhaps\" as a boolean"));
  }
  // GetUnit has no variable to leave alone, so an unknown unit is thrown here, whereas GetData
  // logs it.
  EXPECT_THROW(Values().GetChild("BadUnit").GetUnit(), utl::XMLParseException);
}


TEST(CentralConfig, LoadingFromFilesAndFailures)
{
  CentralConfig& config = *CentralConfig::GetInstance();
  // This test does not use the fixture, so it empties the shared instance itself.
  config.Clear();
  EXPECT_EQ(config.GetConfig(), "");
  EXPECT_FALSE(config.GetTopBranch("EventFileReader"));

  const std::string name = testing::TempDir() + "norix_config_test.xml";
  const std::string text = "<Top><EventFileReader><CorsikaObservationLevel>3</CorsikaObservationLevel></EventFileReader></Top>";
  {
    // The inner block closes the stream, so the whole text is on disk before LoadFile reads it.
    std::ofstream out(name.c_str());
    out << text;
  }
  config.LoadFile(name);
  // Removing the file shows that nothing more is read from it after loading, and makes the second
  // LoadFile below fail.
  std::remove(name.c_str());
  EXPECT_EQ(config.GetConfig(), text);
  unsigned int level = 0;
  config.GetTopBranch("EventFileReader").GetChild("CorsikaObservationLevel").GetData(level);
  EXPECT_EQ(level, 3u);

  // a branch keeps its document alive after the configuration changed
  const Branch kept = config.GetTopBranch("EventFileReader");
  EXPECT_THROW(config.LoadFile(name), utl::IOFailureException);
  EXPECT_THROW(config.LoadText("<Top><Unclosed></Top>"), utl::XMLParseException);
  EXPECT_THROW(config.LoadText(""), utl::XMLParseException);
  EXPECT_EQ(config.GetConfig(), text);  // failed loads keep the old one
  // A successful load replaces the whole configuration; nothing is merged.
  config.LoadText("<Other/>");
  EXPECT_FALSE(config.GetTopBranch("EventFileReader"));
  EXPECT_TRUE(config.GetTopBranch("Other"));
  // Reset first, so that the 3 below has to come from the kept branch and its old document.
  level = 0;
  kept.GetChild("CorsikaObservationLevel").GetData(level);
  EXPECT_EQ(level, 3u);

  // entities are neither fetched from outside nor expanded without bound
  const std::string external =
    "<!DOCTYPE Top [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Top><A>&x;</A></Top>";
  // Two outcomes pass: the text is rejected, or it loads without the content of the named file,
  // recognised by the word "root".
  try {
    config.LoadText(external);
    EXPECT_EQ(config.GetTopBranch("A").GetDataString().find("root"), std::string::npos);
  } catch (const utl::XMLParseException&) {
  }
  // each entity expands to ten of the one before: 10^8 characters
  std::string bomb = "<!DOCTYPE Top [<!ENTITY a \"aaaaaaaaaa\">";
  // Entity b refers to a ten times, c to b, and so on up to h, so a document of a few hundred
  // bytes stands for a huge text.
  for (char c = 'b'; c <= 'h'; ++c) {
    bomb += std::string("<!ENTITY ") + c + " \"";
    for (int i = 0; i < 10; ++i)
      bomb += std::string("&") + char(c - 1) + ";";
    bomb += "\">";
  }
  bomb += "]><Top><A>&h;</A></Top>";
  // The loader has to stop with a parse error instead of building the expanded text.
  EXPECT_THROW(config.LoadText(bomb), utl::XMLParseException);
  // Leaves the shared instance empty for whichever test runs next.
  config.Clear();
}
