/*
 * Checks that an EventFileChain reads several native files as one stream, whether they are given
 * as a space-separated text, a list of names or a backquoted command. Each test writes small files
 * with Write, opens a chain on them and drains it with ReadAll, whose strings show order, skipped
 * files and raw parts in one comparison. Where messages matter, the LogCapture is made before the
 * chain, so that those from opening are caught as well as those from reading.
 */
#include <gtest/gtest.h>

#include "chain/ChainTestHelpers.h"
#include "common/LogCapture.h"
#include "seneca/SenecaFileWriter.h"

#include <io/EventFile.h>
#include <io/EventFileChain.h>

#include <evt/Event.h>
#include <evt/Header.h>

#include <string>
#include <utility>
#include <vector>

using io::EventFileChain;
using Names = std::vector<std::string>;

namespace {

  enum Part { eRaw, eNone };

  // Native files whose events are told apart by their header ids; each
  // event holds a raw event or none.
  class NativeChain : public ::testing::Test {
  protected:
    std::string
    Write(const std::string& name, const std::vector<std::pair<std::string, Part>>& events)
    {
      const std::string path = fDir.File(name);
      io::EventFile file(path, io::eNew, io::eVostrel);
      for (const auto& e : events) {
        // A new event for each entry keeps a raw event made for one from being written with the
        // next.
        evt::Event event;
        event.GetHeader().SetId(e.first);
        if (e.second == eRaw)
          event.MakeRawEvent();
        file.Write(event);
      }
      file.Close();
      return path;
    }

    // Header ids and raw parts of every event until the end; the end stays.
    static std::vector<std::string>
    ReadAll(EventFileChain& chain)
    {
      std::vector<std::string> seen;
      // One object serves all reads, so a raw part left over from an earlier event would show up
      // as "+raw".
      evt::Event event;
      // The bound ends the loop even if the chain never reports its end; the checks for eEOF below
      // then fail.
      for (int i = 0; i < 100 && chain.Read(event) == io::eSuccess; ++i)
        seen.push_back(event.GetHeader().GetId() + (event.HasRawEvent() ? "+raw" : ""));
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chain.Read(event), io::eEOF);
      EXPECT_EQ(chain.GetCurrentFilename(), "");
      return seen;
    }

    testseneca::ScratchDir fDir;
  };

}


TEST_F(NativeChain, TwoFilesOfTheTextReadAsOneStream)
{
  const std::string a = Write("a.root", { { "a1", eRaw }, { "a2", eRaw } });
  // b1 follows a2 across the file boundary and b3 follows b2 within a file, so a stale raw part
  // would show in both places.
  const std::string b = Write("b.root", { { "b1", eNone }, { "b2", eRaw }, { "b3", eNone } });
  EventFileChain chain(a + " " + b, io::eVostrel);
  // no event carries a part of the one before
  EXPECT_EQ(ReadAll(chain), (Names{ "a1+raw", "a2+raw", "b1", "b2+raw", "b3" }));
}


TEST_F(NativeChain, MissingFileBetweenTwoGoodOnesIsSkipped)
{
  const std::string a = Write("a.root", { { "a1", eRaw } });
  const std::string b = Write("b.root", { { "b1", eNone } });
  const std::string missing = fDir.File("missing.root");
  testdata::LogCapture log;
  EventFileChain chain(Names{ a, missing, b }, io::eVostrel);
  EXPECT_EQ(ReadAll(chain), (Names{ "a1+raw", "b1" }));
  EXPECT_EQ(testchain::SkippedNames(log.Text()), (Names{ missing }));
  EXPECT_TRUE(log.Contains("INFO ")) << log.Text();
  EXPECT_TRUE(log.Contains("' is not readable/corrupt: ")) << log.Text();
  EXPECT_TRUE(log.Contains(" Skipping...")) << log.Text();
}


TEST_F(NativeChain, FileWithoutEventTreeIsSkippedWithAWarning)
{
  const std::string a = Write("a.root", { { "a1", eRaw } });
  // The file exists but gets no event, unlike a missing one.
  const std::string noTree = Write("none.root", {});
  const std::string b = Write("b.root", { { "b1", eNone } });
  testdata::LogCapture log;
  EventFileChain chain(Names{ a, noTree, b }, io::eVostrel);
  EXPECT_EQ(ReadAll(chain), (Names{ "a1+raw", "b1" }));
  EXPECT_TRUE(log.Contains("WARNING ")) << log.Text();
  EXPECT_TRUE(log.Contains("file '" + noTree + "' is skipped due to IO problems")) << log.Text();
}


TEST_F(NativeChain, NamesFromACommandWithEntities)
{
  // The single quotes in the command below keep the shell from taking the & as an operator.
  const std::string a = Write("a&b.root", { { "a1", eRaw } });
  const std::string b = Write("b.root", { { "b1", eNone } });
  // the entity is replaced before the command runs; ls prints the names
  // sorted
  EventFileChain chain("`ls '" + fDir.File("a&amp;b.root") + "' " + b + "`", io::eVostrel);
  EXPECT_EQ(ReadAll(chain), (Names{ "a1+raw", "b1" }));
}
