// Files whose writer stopped before closing them (killed in a child
// process): their keys are recovered from the records on disk, with a
// warning, whether they are opened for reading or for update, and a
// recovered file is written on and closed as any other.

#include "root/TestFiles.h"

#include <common/KilledChild.h>
#include <common/RootWarnings.h>

#include <TFile.h>
#include <TKey.h>
#include <TObjString.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using roottest::ReadString;
using roottest::ScratchFile;

namespace {

  /// Writes strings "s0", "s1" ... of the given values into the current
  /// directory; ends with the file left open, its writer killed.
  void
  WriteAndDie(const std::string& name, const char* option, const std::vector<std::string>& values,
              const bool writeFileOnce = false)
  {
    testutil::InKilledChild([&]() {
      TFile* const f = new TFile(name.c_str(), option);
      const int first = f->GetNkeys();
      for (std::size_t i = 0; i < values.size(); ++i) {
        TObjString(values[i].c_str()).Write(("s" + std::to_string(first + int(i))).c_str());
        // A file written once keeps being written after.
        if (writeFileOnce && i == 0)
          f->Write();
      }
      return std::int64_t(0);
    });
  }

  void
  ExpectStrings(TFile& f, const std::vector<std::string>& values)
  {
    ASSERT_EQ(f.GetNkeys(), int(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(ReadString(f, ("s" + std::to_string(i)).c_str()), values[i]);
  }

}


TEST(Recovery, KeysOfAFileNotClosedAreRecoveredAndTheFileWrittenOn)
{
  for (const bool writeFileOnce : { false, true }) {
    SCOPED_TRACE(writeFileOnce ? "file written once before" : "never written");
    ScratchFile name("not-closed");
    // Large enough to be compressed, and one that needs a gap of its own.
    const std::vector<std::string> values = { "first", std::string(3000, 'x'), "third" };
    WriteAndDie(name.Name(), "recreate", values, writeFileOnce);
    {
      testutil::RootWarnings warnings;
      TFile f(name.c_str());
      ASSERT_TRUE(f.IsOpen()) << f.GetErrorMessage();
      EXPECT_TRUE(f.IsRecovered());
      EXPECT_EQ(warnings.GetCount(), 1);
      ExpectStrings(f, values);
    }
    {
      testutil::RootWarnings warnings;
      TFile f(name.c_str(), "update");
      ASSERT_TRUE(f.IsOpen()) << f.GetErrorMessage();
      EXPECT_EQ(warnings.GetCount(), 1);
      TObjString("fourth").Write("s3");
    }
    testutil::RootWarnings warnings;
    TFile f(name.c_str());
    EXPECT_FALSE(f.IsRecovered());
    EXPECT_EQ(warnings.GetCount(), 0);
    ExpectStrings(f, { values[0], values[1], values[2], "fourth" });
    const std::vector<char> d = roottest::ReadAll(name.Name());
    EXPECT_EQ(roottest::BigEndian32(d, 12), d.size());
  }
}


TEST(Recovery, KilledAppendIsRecoveredAndAppendedAgain)
{
  ScratchFile name("killed-append");
  {
    TFile f(name.c_str(), "recreate");
    TObjString("old").Write("s0");
  }
  WriteAndDie(name.Name(), "update", { "new", "newer" });
  {
    // Opening for update straight away: the killed writer's free segments
    // record was given back and is no longer needed.
    testutil::RootWarnings warnings;
    TFile f(name.c_str(), "update");
    ASSERT_TRUE(f.IsOpen()) << f.GetErrorMessage();
    EXPECT_EQ(warnings.GetCount(), 1);
    ExpectStrings(f, { "old", "new", "newer" });
    TObjString("last").Write("s3");
  }
  WriteAndDie(name.Name(), "update", { "lost?" });
  testutil::RootWarnings warnings;
  TFile f(name.c_str());
  ASSERT_TRUE(f.IsOpen()) << f.GetErrorMessage();
  EXPECT_EQ(warnings.GetCount(), 1);
  ExpectStrings(f, { "old", "new", "newer", "last", "lost?" });
}


TEST(Recovery, ARecordCutOffEndsTheRecovery)
{
  ScratchFile name("cut-off");
  std::string incompressible;
  for (unsigned v = 1; incompressible.size() < 2000; v = v * 1103515245u + 12345u)
    incompressible += char('a' + (v >> 16) % 26);
  WriteAndDie(name.Name(), "recreate", { "kept", incompressible });
  std::vector<char> d = roottest::ReadAll(name.Name());
  // The second string was being written when the writer stopped.
  d.resize(d.size() - 100);
  roottest::WriteAll(name.Name(), d);
  {
    testutil::RootWarnings warnings;
    TFile f(name.c_str(), "update");
    ASSERT_TRUE(f.IsOpen()) << f.GetErrorMessage();
    EXPECT_EQ(warnings.GetCount(), 1);
    ExpectStrings(f, { "kept" });
    TObjString("after").Write("s1");
  }
  TFile f(name.c_str());
  ExpectStrings(f, { "kept", "after" });
  const std::vector<char> after = roottest::ReadAll(name.Name());
  EXPECT_EQ(roottest::BigEndian32(after, 12), after.size());
}


TEST(Recovery, FileWithNothingWrittenOpensWithoutKeys)
{
  ScratchFile name("empty-not-closed");
  WriteAndDie(name.Name(), "recreate", {});
  testutil::RootWarnings warnings;
  TFile f(name.c_str());
  ASSERT_TRUE(f.IsOpen()) << f.GetErrorMessage();
  EXPECT_EQ(f.GetNkeys(), 0);
}
