#include <gtest/gtest.h>

#include "chain/ChainTestHelpers.h"
#include "common/LogCapture.h"
#include "seneca/SenecaFileWriter.h"

#include <io/EventFileChain.h>

#include <evt/Event.h>
#include <fwk/CentralConfig.h>
#include <utl/Branch.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using io::EventFileChain;
using testchain::ListOf;
using testchain::Raised;
using Names = std::vector<std::string>;

namespace {

  // The factory refuses this kind for every name, so each entry of the
  // list shows up in its own skip line and no file is touched.
  const io::Type kNoFiles = io::eUnknownType;

  const std::string kUnmatched = "unmatched closing backtick ` in file list";

  bool
  Exists(const std::string& path)
  {
    struct stat s;
    return stat(path.c_str(), &s) == 0;
  }

}


TEST(FileListEntities, ReplacedKeyByKeyInOrder)
{
  const struct {
    const char* fEntry;
    const char* fExpected;
  } cases[] = {
    { "a&lt;&lt;b", "a<<b" },
    { "&amp;lt;", "<" },               // text made by an earlier key is seen by a later one
    { "&lt;&amp;", "<&" },             // ... but not by an earlier one
    { "&amp;amp;", "&amp;" },          // the search resumes after the replacement
    { "&quot;x&apos;y&gt;", "\"x'y>" },
    { "&lt", "&lt" },
    { "&&lt;;", "&<;" },
    { "&LT;", "&LT;" },
    { "&#60;", "&#60;" },              // only the five named entities
    { "plain.root", "plain.root" },
  };
  for (const auto& c : cases) {
    EventFileChain chain(Names{ c.fEntry }, kNoFiles);
    EXPECT_EQ(chain.GetCurrentFilename(), c.fExpected) << c.fEntry;
  }
}


TEST(FileListEntities, InEveryEntryOfTheText)
{
  EventFileChain chain("x&lt;1  y&gt;2\t&amp;z\n", kNoFiles);
  EXPECT_EQ(ListOf(chain), (Names{ "x<1", "y>2", "&z" }));
}


TEST(FileListCommands, GroupWithBlanksExpandsInPlace)
{
  const struct {
    const char* fText;
    Names fExpected;
  } cases[] = {
    { "first `printf '%s\\n' one two` last", { "first", "one", "two", "last" } },
    { "`echo   a     b`", { "a", "b" } },
    { "a `echo b` c `echo d e` f", { "a", "b", "c", "d", "e", "f" } },
    { "` echo a b `", { "a", "b" } },               // lone backticks around the command
    { "a `true` b", { "a", "b" } },                 // prints nothing: adds nothing
    { "`printf '\\040\\011x\\n\\ny\\040'`", { "x", "y" } },  // any whitespace separates
  };
  for (const auto& c : cases) {
    EventFileChain chain(c.fText, kNoFiles);
    EXPECT_EQ(ListOf(chain), c.fExpected) << c.fText;
  }
}


TEST(FileListCommands, OutputIsNotParsedAgain)
{
  // the command text itself must not hold the entity or a backtick, so
  // they are put together by printf
  EventFileChain chain("`printf '&%s;\\040\\140echo\\040y\\140' lt`", kNoFiles);
  EXPECT_EQ(ListOf(chain), (Names{ "&lt;", "`echo", "y`" }));
}


TEST(FileListCommands, EntitiesAreReplacedBeforeTheCommandRuns)
{
  EventFileChain chain("`echo a&amp;&amp;echo b`", kNoFiles);
  EXPECT_EQ(ListOf(chain), (Names{ "a", "b" }));
}


TEST(FileListCommands, UnclosedGroupRaises)
{
  for (const char* const text : { "a `echo b c", "`echo", "`", "a b `" }) {
    EXPECT_EQ(Raised([&] { EventFileChain chain(text, kNoFiles); }), kUnmatched) << text;
  }

  // a failed replacement leaves the chain with its list
  EventFileChain chain(Names{ "kept" }, kNoFiles);
  EXPECT_EQ(Raised([&] { chain.SetFileList({ "new", "`echo x" }); }), kUnmatched);
  EXPECT_EQ(chain.GetCurrentFilename(), "kept");
}


TEST(FileListCommands, BacktickInsideAnEntryIsPlain)
{
  // only the first character opens a group and the last closes it
  EventFileChain chain("a`b c`d", kNoFiles);
  EXPECT_EQ(ListOf(chain), (Names{ "a`b", "c`d" }));
}


TEST(FileListCommands, NonZeroExitStatusWarnsAndKeepsTheWords)
{
  testdata::LogCapture log;
  EventFileChain chain("`echo a.sen; exit 3` b.sen", kNoFiles);
  EXPECT_TRUE(log.Contains("WARNING")) << log.Text();
  EXPECT_TRUE(log.Contains("command 'echo a.sen; exit 3' in file list exited with status 3"))
    << log.Text();
  EXPECT_EQ(ListOf(chain), (Names{ "a.sen", "b.sen" }));

  log.Clear();
  EventFileChain quiet("`echo a.sen`", kNoFiles);
  EXPECT_FALSE(log.Contains("command")) << log.Text();
}


TEST(FileListCommands, LongWordsAreCutIntoPieces)
{
  EventFileChain chain("`head -c 70000 /dev/zero | tr '\\000' x; echo; echo end`", kNoFiles);
  const Names names = ListOf(chain);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], std::string(32768, 'x'));
  EXPECT_EQ(names[1], std::string(32768, 'x'));
  EXPECT_EQ(names[2], std::string(70000 - 2 * 32768, 'x'));
  EXPECT_EQ(names[3], "end");

  EventFileChain exact("`head -c 32768 /dev/zero | tr '\\000' y`", kNoFiles);
  EXPECT_EQ(ListOf(exact), (Names{ std::string(32768, 'y') }));
}


TEST(FileListCommands, EmptyEntriesArePlainNames)
{
  EventFileChain chain(Names{ "", "`echo x`", "", "`echo", "", "y`" }, kNoFiles);
  EXPECT_EQ(ListOf(chain), (Names{ "", "x", "", "y" }));
}


TEST(FileListCommands, SwitchedOffForUntrustedLists)
{
  testseneca::ScratchDir dir;
  const std::string marker = dir.File("ran");
  const std::string touch = "`touch " + marker + "`";

  EventFileChain chain(io::eUnknownType);
  chain.SetParsingOptions(false);
  chain.SetFileList({ "`touch", marker + "`", "&lt;`", "`unclosed" });
  EXPECT_FALSE(Exists(marker));
  EXPECT_EQ(ListOf(chain), (Names{ "`touch", marker + "`", "<`", "`unclosed" }));

  // switched on again, the next list runs its commands
  chain.SetParsingOptions(true);
  chain.SetFileList({ "`touch", marker + "`" });
  EXPECT_TRUE(Exists(marker));
}


TEST(FileListCommands, EveryConstructorRunsCommands)
{
  testseneca::ScratchDir dir;
  const std::string a = dir.File("a");
  const std::string b = dir.File("b");
  EventFileChain fromText("`touch " + a + "`", kNoFiles);
  EventFileChain fromNames(Names{ "`touch", b + "`" }, kNoFiles);
  EXPECT_TRUE(Exists(a));
  EXPECT_TRUE(Exists(b));
}


TEST(FileListBranch, ReplacesTheListFromTheBranchText)
{
  fwk::CentralConfig& config = *fwk::CentralConfig::GetInstance();
  // the XML parser turns &amp; into &, so the chain sees &lt;
  config.LoadText("<Top><Files>\n  one.sen\t`echo two.sen three.sen`\n  &amp;lt;four&gt;  </Files>"
                  "<Empty/></Top>");
  EventFileChain chain(Names{ "old" }, kNoFiles);
  config.GetTopBranch("Files").GetData(chain);
  EXPECT_EQ(ListOf(chain), (Names{ "one.sen", "two.sen", "three.sen", "<four>" }));

  config.GetTopBranch("Files").GetData(chain);  // starts again from the first name
  EXPECT_EQ(chain.GetCurrentFilename(), "one.sen");

  // a branch that is not there leaves the chain alone; an empty one empties it
  EventFileChain other(Names{ "kept" }, kNoFiles);
  config.GetTopBranch("Missing").GetData(other);
  EXPECT_EQ(other.GetCurrentFilename(), "kept");
  config.GetTopBranch("Empty").GetData(other);
  EXPECT_EQ(other.GetCurrentFilename(), "");
  evt::Event event;
  EXPECT_EQ(other.Read(event), io::eEOF);
  config.Clear();
}
