// Input parameters by their directive's name, and the global variables:
// set from directive lines, read, deleted, and as numbers; with the
// entry points that take NUL-terminated texts.

#include "CompressedFileFixture.h"

#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/initutils2.h>
#include <io/AiresLibrary/initutilsc.h>
#include <io/AiresLibrary/cioh1infoc.h>
#include <io/AiresLibrary/stringutils.h>
#include <io/AiresLibrary/sysutils.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace aires;
using namespace testdata;
using namespace std;

namespace {

  // Fixture that gives each test an empty variable store. The store globar_c is process-wide, so
  // without the reset the names, counts and pool usage of one test would show up in the next.
  class GlobalVariables : public CompressedFileTest {
  protected:
    void
    SetUp() override
    {
      CompressedFileTest::SetUp();
      globar_c = globar_c_t();
      // At verbosity 0 a refused name is turned down without a message. BracketCharacters raises
      // the level to 2 when it wants to see the report.
      outputcontrol_c.verbosity = 0;
    }

    /// The value of a variable; "(undefined)" when there is none.
    string
    Value(const string& name)
    {
      // Kind 0 is what marks a variable as undefined. The length is needed as well because the
      // text field is padded with blanks: cutting at length keeps a defined but empty value, "",
      // apart from "(undefined)".
      int kind = 0;
      Text<kMaxGlobalValue> value;
      int length = 0;
      getglobal(name, kind, value, length);
      return kind == 0 ? "(undefined)" : value.F().Sub(1, length).Str();
    }

    /// A directive line processed from its first word.
    int
    Directive(const string& line, const int mode = 0)
    {
      // nextword supplies the bounds of the first word, and setglobalvar starts from there with
      // the whole line. The mode selects where the value comes from: 0 takes the text of the line,
      // 1 the environment and 2 the output of a command.
      int first = 0;
      int last = 0;
      nextword(line, int(line.size()), first, last);
      // The code starts at -1, so a call that never sets it cannot pass for success, which is 0.
      int rc = -1;
      setglobalvar(mode, line, int(line.size()), first, last, rc);
      return rc;
    }

    // Sets a variable through setglobal, which makes it dynamic (kind 1). Directive is the way to
    // a static one.
    int
    Set(const string& name, const string& value)
    {
      int rc = -1;
      setglobal(name, value, rc);
      return rc;
    }
  };


  // X lies between A and B and first grows from 3 to 6 characters, then shrinks to 1. Its
  // neighbours must keep their texts both times, so a replacement has to move what is stored
  // behind it or otherwise keep it reachable.
  TEST_F(GlobalVariables, ValuesReplacedInPlace)
  {
    EXPECT_EQ(Set("A", "first"), 0);
    EXPECT_EQ(Set("X", "abc"), 0);
    EXPECT_EQ(Set("B", "last"), 0);
    EXPECT_EQ(Set("X", "abcdef"), 0);
    EXPECT_EQ(Value("X"), "abcdef");
    EXPECT_EQ(Set("X", "a"), 0);
    EXPECT_EQ(Value("X"), "a");
    EXPECT_EQ(Value("A"), "first");
    EXPECT_EQ(Value("B"), "last");
    // The pool holds just the current texts: "first" 5, "a" 1 and "last" 4, which makes 10. If
    // replaced values stayed behind, the sum would be 5 + 3 + 4 + 6 + 1 = 19.
    EXPECT_EQ(globar_c.used[0], 5 + 1 + 4);
    EXPECT_EQ(globar_c.count[0], 3);
    EXPECT_EQ(globar_c.anydefined, 1);
  }


  TEST_F(GlobalVariables, KindsDoNotMix)
  {
    EXPECT_EQ(Directive("Static Y static value"), 0);
    // A static variable cannot be overwritten by a dynamic one: the call gives 26 and the old
    // value stays.
    EXPECT_EQ(Set("Y", "dynamic"), 26);
    EXPECT_EQ(Value("Y"), "static value");
    int kind = 0;
    Text<4> shortField;
    int length = 0;
    // Leading blanks of the name are skipped. The length reported is that of the stored value, 12
    // for "static value", although the field of 4 takes no more than "stat"; a caller can compare
    // the two to notice a cut value.
    getglobal("  Y", kind, shortField, length);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(length, 12);
    EXPECT_EQ(shortField.F().Str(), "stat");
    // "Dyn" abbreviates the kind; two letters do not
    EXPECT_EQ(Directive("Dyn Z 1"), 0);
    EXPECT_EQ(Value("Z"), "1");
    // Since "Dy" is too short for a kind, it becomes the name of the variable and the rest of the
    // line, "Z 2", its value.
    EXPECT_EQ(Directive("Dy Z 2"), 0);
    EXPECT_EQ(Value("Dy"), "Z 2");
    // A kind without a name after it is refused with the same code, 13, as an empty line.
    EXPECT_EQ(Directive("Static"), 13);
    EXPECT_EQ(Directive(""), 13);
  }


  // Each value is a condition, then the text for true, then Else and the text for false. With no
  // text at all the result is the word True or False; with a false condition and no Else it is
  // empty but defined. EQ and its like compare numbers, so "a EQ 1" is an error, while EQS and NES
  // compare texts.
  TEST_F(GlobalVariables, ConditionalValues)
  {
    struct Case {
      const char* value;
      int rc;
      const char* result;
    };
    // Blanks inside a chosen text are kept ("no   more", "a  b"), but the one before Else is
    // dropped. "Co" is too short to stand for Conditional, so that line is stored literally.
    const Case cases[] = {
      { "Conditional 3 GT 2 yes Else no", 0, "yes" },
      { "Conditional 1 GT 2 yes Else no   more", 0, "no   more" },
      { "Conditional 1 GT 2 yes", 0, "" },
      { "Conditional 1 EQ 1", 0, "True" },
      { "Conditional 2 LE 1", 0, "False" },
      { "Cond a EQS a", 0, "True" },
      { "Cond a NES a", 0, "False" },
      { "Conditional 1.5e0 GE 1.5 a  b Else", 0, "a  b" },
      { "Conditional a EQ 1", 15, "(undefined)" },
      { "Conditional 1 XX 2", 9, "(undefined)" },
      { "Conditional 1 EQ", 11, "(undefined)" },
      { "Co 1 EQ 1", 0, "Co 1 EQ 1" },
    };
    for (const Case& k : cases) {
      // Emptied for each case, so that a refused condition shows "(undefined)" and not the value
      // of the case before it.
      globar_c = globar_c_t();
      EXPECT_EQ(Set("C", k.value), k.rc) << k.value;
      EXPECT_EQ(Value("C"), k.result) << k.value;
    }
    TakeOutput();
  }


  TEST_F(GlobalVariables, UndefinedAndEmptyValues)
  {
    // Undefined is kind 0 with length -1, and a blank name counts as undefined too. A variable set
    // to nothing is kind 1 with length 0, so the kind has to be tested before the length is used.
    int kind = -1;
    Text<8> value;
    int length = 0;
    getglobal("Nothing", kind, value, length);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(length, -1);
    getglobal("   ", kind, value, length);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(Set("E", ""), 0);
    // Filled with x first, to prove that reading an empty value blanks the field and does not
    // leave the caller's old text in it.
    value.F().Assign("xxxxxxxx");
    getglobal("E", kind, value, length);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(value.F().IsBlank());
  }


  TEST_F(GlobalVariables, Numbers)
  {
    int rc = -1;
    for (const double x : { 1.5, 1e100, -2.5e-7, 0.0, 123456789.0123456, -1e-300 }) {
      setrealglobal("R", x, rc);
      EXPECT_EQ(rc, 0);
      // The number passes through text and back, so the bound is relative, 1e-15 of x; for 0 that
      // leaves no tolerance at all. The default -1 is none of the values tried, so a failed read
      // cannot be taken for a good one.
      EXPECT_NEAR(getrealfromglobal("R", -1.0, rc), x, fabs(x) * 1e-15) << Value("R");
      EXPECT_EQ(rc, 0);
    }
    // The smallest int is written as a difference because 2147483648 does not fit an int, and the
    // minus sign would be applied to that wider literal.
    setintglobal("I", -2147483647 - 1, rc);
    EXPECT_EQ(getintfromglobal("I", 0, rc), -2147483647 - 1);
    // A number that is not whole gives the default 9 with code 0, so the code alone does not tell
    // that the default was used. Text that is no number gives 3, and an undefined name gives 1.
    EXPECT_EQ(Set("I", "2.5"), 0);
    EXPECT_EQ(getintfromglobal("I", 9, rc), 9);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Set("I", "7"), 0);
    EXPECT_EQ(getintfromglobal("I", 9, rc), 7);
    EXPECT_EQ(Set("I", "abc"), 0);
    EXPECT_EQ(getintfromglobal("I", 9, rc), 9);
    EXPECT_EQ(rc, 3);
    EXPECT_EQ(getrealfromglobal("Undefined", 4.5, rc), 4.5);
    EXPECT_EQ(rc, 1);
    // A value beyond the range of int gives the default as well and is not cut down to some
    // integer.
    EXPECT_EQ(Set("I", "1e99"), 0);
    EXPECT_EQ(getintfromglobal("I", 9, rc), 9);
  }


  // A is the first of the three, so its removal is the case in which the entries after it must
  // stay readable. The flag anydefined falls back to 0 once the last variable is gone.
  TEST_F(GlobalVariables, Deleting)
  {
    Set("A", "one");
    Set("B", "two");
    Set("C", "three");
    const string line = "A";
    int rc = -1;
    // The name is given by its position in the line: length 1, first character 1, last character
    // 1, with positions counted from 1.
    delglobalvar(line, 1, 1, 1, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Value("A"), "(undefined)");
    EXPECT_EQ(Value("B"), "two");
    EXPECT_EQ(Value("C"), "three");
    EXPECT_EQ(globar_c.count[0], 2);
    delglobalvar("B", 1, 1, 1, rc);
    delglobalvar("C", 1, 1, 1, rc);
    EXPECT_EQ(globar_c.anydefined, 0);
    // Deleting a variable that is already gone gives 2 and leaves a warning, even at verbosity 0.
    delglobalvar("C", 1, 1, 1, rc);
    EXPECT_EQ(rc, 2);
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out[2], "wwww  Global variable is undefined.");
  }


  TEST_F(GlobalVariables, BracketCharacters)
  {
    // From here on a name with any of these three characters is refused with 8, and nothing is
    // stored under it.
    globar_c.brackets.F().Assign("{}$");
    EXPECT_EQ(Set("a{b", "x"), 8);
    EXPECT_EQ(Value("a{b"), "(undefined)");
    EXPECT_TRUE(TakeOutput().empty());
    outputcontrol_c.verbosity = 2;
    EXPECT_EQ(Set("c}", "x"), 8);
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[2], "wwww  Global variable name contains bracket character(s).");
    int rc = -1;
    // With an empty name the check goes over the variables already stored. None has a bracket yet,
    // so the code is 0; once "d=" is stored and "=" is made a bracket, the same call gives 8.
    glovarbracheck("", 0, 0, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Set("d=", "x"), 0);
    globar_c.brackets.F().Assign("=");
    glovarbracheck("", 0, 0, rc);
    EXPECT_EQ(rc, 8);
  }


  TEST_F(GlobalVariables, FromTheEnvironmentAndFromCommands)
  {
    setenv("NORIX_AIRES_VAR", "from the environment", 1);
    // In mode 1 the line holds a name alone, which serves both for the environment entry and for
    // the variable.
    EXPECT_EQ(Directive("NORIX_AIRES_VAR", 1), 0);
    EXPECT_EQ(Value("NORIX_AIRES_VAR"), "from the environment");
    // Taken out again, because the environment outlives the test.
    unsetenv("NORIX_AIRES_VAR");

    // The shell's printf gets the backslashes and writes two lines, "one" with two trailing blanks
    // and "two". They are joined with a single blank, so neither trailing blanks nor line ends
    // reach the value.
    EXPECT_EQ(Directive("Dynamic Out printf 'one  \\ntwo\\n'", 2), 0);
    EXPECT_EQ(Value("Out"), "one two");
    // the command's output went to the private file, which is gone
    EXPECT_FALSE(access(auxfi_c2.tmpfile.Trimmed().c_str(), F_OK) == 0);
    // A command that ends with a failure status is an error, not an empty value.
    EXPECT_NE(Directive("Dynamic Failed false", 2), 0);
  }


  TEST_F(GlobalVariables, FullStoreIsFatal)
  {
    // The table takes exactly kMaxGlobals names. One more is a fatal report that leaves the count
    // at the limit.
    for (int i = 0; i < kMaxGlobals; ++i)
      ASSERT_EQ(Set("V" + to_string(i), "v"), 0);
    const string text = FatalText([&]() { Set("One more", "v"); });
    EXPECT_NE(text.find("No more space available to store global variable data."), string::npos) << text;
    EXPECT_EQ(globar_c.count[0], kMaxGlobals);

    // Started afresh, since a full table would stop the next part before the pool of texts is
    // tested. Here a few long values must use up the pool, and the used length may not pass its
    // end.
    globar_c = globar_c_t();
    Set("P", string(kMaxGlobalValue, 'p'));
    const string pool = FatalText([&]() {
      for (int i = 0; i < 50; ++i)
        Set("Q" + to_string(i), string(kMaxGlobalValue - 10, 'q'));
    });
    EXPECT_NE(pool.find("FATAL message from setglobalvar"), string::npos);
    EXPECT_LE(globar_c.used[0], kGlobalPoolLength);
  }


  TEST_F(GlobalVariables, EntryPointsWithNulTerminatedTexts)
  {
    int rc = -1;
    setglobalc("Name", "some value", rc);
    EXPECT_EQ(rc, 0);
    // The entry points ending in c return terminated text instead of a padded field. An undefined
    // name gives an empty string, so the length of -1 is needed to tell it from an empty value.
    char value[513];
    int kind = 0;
    int length = 0;
    getglobalc("Name", kind, value, length);
    EXPECT_STREQ(value, "some value");
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(length, 10);
    getglobalc("Unknown", kind, value, length);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(length, -1);
    setrealglobalc("Real", 2.25, rc);
    EXPECT_EQ(getrealfromglobalc("Real", 0, rc), 2.25);
    setintglobalc("Int", 42, rc);
    EXPECT_EQ(getintfromglobalc("Int", 0, rc), 42);
    // names are taken up to 19 characters, of which 16 name a variable
    setglobalc("A_very_long_name_beyond", "v", rc);
    EXPECT_EQ(Value("A_very_long_name"), "v");
    // Values have a limit too: of these 400 characters, 255 are stored and the rest is dropped
    // without failing the read.
    const string longValue(400, 'w');
    setglobalc("Long", longValue.c_str(), rc);
    EXPECT_EQ(Value("Long"), string(255, 'w'));
  }


  // The parameters come from the file opened here. The file is opened if it exists, so that a
  // machine without it reaches the skip in each test and does not fail in SetUp.
  class InputParameters : public CompressedFileTest {
  protected:
    void
    SetUp() override
    {
      CompressedFileTest::SetUp();
      if (Exists(RealFile()))
        OpenOk(RealFile());
    }
  };


  TEST_F(InputParameters, RealFileParameters)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    EXPECT_EQ(getinpreal("ResamplingRatio"), 10);
    // Blanks around the name are ignored, and an abbreviation will do as long as it reaches the
    // directive's minimum length.
    EXPECT_EQ(getinpreal("  ResamplingR  "), 10);
    EXPECT_EQ(getinpint("SPMaxFieldsToAdd"), 16);
    EXPECT_TRUE(getinpswitch("ZHAireS"));
    EXPECT_FALSE(getinpswitch("IncludeHadrons"));
    Text<20> value;
    int length = 0;
    getinpstring("PerShowerData", value, length);
    // The field of 20 holds 5 characters and 15 blanks, which is why the length is returned
    // separately.
    EXPECT_EQ(value.F().Str(), "Brief" + string(15, ' '));
    EXPECT_EQ(length, 5);
    getinpstring("MFPHadronic", value, length);
    EXPECT_EQ(value.Trimmed(), "SIBYLL");
    // a directive of another kind among the program's own gives what its
    // index holds; no report
    EXPECT_EQ(getinpreal("TaskName"), 0);

    EXPECT_EQ(getinprealc("ResamplingRatio"), 10);
    EXPECT_EQ(getinpintc("SPMaxFieldsToAdd"), 16);
    EXPECT_TRUE(getinpswitchc("ZHAireS"));
    char text[257];
    int slen = 0;
    getinpstringc("PerShowerData", text, slen);
    EXPECT_STREQ(text, "Brief");
    EXPECT_EQ(slen, 5);
  }


  // Two mistakes end in a fatal report: a name that matches no directive, and a known directive
  // asked for as the wrong kind, here a real number read as a switch.
  TEST_F(InputParameters, UnknownParametersAreFatal)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    // an abbreviation shorter than the directive's own minimum
    string text = FatalText([]() { getinpreal("Resa"); });
    EXPECT_NE(text.find("FATAL message from getinpreal"), string::npos) << text;
    EXPECT_NE(text.find("Invalid input data directive."), string::npos);
    // the library goes on after a fatal report
    text = FatalText([]() { getinpswitch("ResamplingRatio"); });
    EXPECT_NE(text.find("FATAL message from getinpswitch"), string::npos) << text;
  }


  TEST_F(InputParameters, DirectiveCategories)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    struct Case {
      const char* name;
      int category;
    };
    // Categories 4, 6, 8 and 10 are the directives read by getinpreal, getinpint, getinpswitch and
    // getinpstring. 0 means no match, and "exit" shows that case matters.
    const Case cases[] = {
      { "Exit", 1 }, { "TaskName", 2 }, { "ResamplingRatio", 4 }, { "SPMaxFieldsToAdd", 6 },
      { "ZHAireS", 8 }, { "PerShowerData", 10 }, { "Nothing", 0 }, { "Resa", 0 }, { "exit", 0 }
    };
    for (const Case& k : cases) {
      EXPECT_EQ(idlcheck(CField(string(k.name))), k.category) << k.name;
      EXPECT_EQ(idlcheckc(k.name), k.category) << k.name;
    }
    // commandcode also returns the directive's place in command_c, counted from 1, hence the index
    // - 1 below. Without a match the place is kNoDirective and must not be used as an index.
    int index = 0;
    EXPECT_EQ(commandcode("ResamplingR", 11, index), 810);
    EXPECT_EQ(command_c.name[index - 1].Trimmed(), "ResamplingRatio");
    EXPECT_EQ(commandcode("Resa", 4, index), 0);
    EXPECT_EQ(index, kNoDirective);
    // the entry point takes 23 characters
    EXPECT_EQ(idlcheckc("ResamplingRatio         x"), 4);
  }

}
