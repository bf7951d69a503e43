/*
 * Checks that a chain of event files reads as one stream, using small SENECA files written for
 * each test. Every shower gets its own energy, so the pair of file name and energy shows which
 * shower a Read delivered and in what order. Files that cannot be opened or that break while being
 * read are passed over, and the captured log shows how the chain reported them. Once the list is
 * used up, Read keeps returning eEOF until a new list is set.
 */
#include <gtest/gtest.h>

#include "chain/ChainTestHelpers.h"
#include "common/LogCapture.h"
#include "seneca/SenecaFileWriter.h"

#include <io/EventFileChain.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerSimData.h>

#include <fstream>
#include <string>
#include <vector>

using io::EventFileChain;
using testseneca::FileWriter;
using Names = std::vector<std::string>;

namespace {

  // The writer takes energies in GeV; dividing GetEnergy by this brings them back to the numbers
  // the tests wrote.
  const double kGeV = 1e9;

  // One read of the chain: the file it came from and the shower energy.
  struct Seen {
    std::string fFile;
    double fEnergy;
    // Exact comparison works because the energies are whole thousands, which float and double both
    // hold without rounding.
    bool operator==(const Seen& s) const { return fFile == s.fFile && fEnergy == s.fEnergy; }
  };

  // Lets the test framework print readable pairs when two lists differ. It has to stay in the
  // namespace of Seen to be found.
  std::ostream&
  operator<<(std::ostream& os, const Seen& s)
  {
    return os << s.fFile << ':' << s.fEnergy;
  }


  // SENECA files whose showers carry energies (in GeV) that tell them apart.
  class SenecaChain : public ::testing::Test {
  protected:
    // Writes one shower with a single particle per energy and returns the full path, the form in
    // which the chain reports its current file. An empty list gives a valid file without showers.
    std::string
    Write(const std::string& name, const std::vector<float>& energies)
    {
      FileWriter w;
      for (const float e : energies)
        w.Event(e, 1120).Particle(14, 1, 10, 0, 0, 0, 0, 1);
      const std::string path = fDir.File(name);
      w.Write(path);
      return path;
    }

    // Reads until the end and checks that the end stays.
    static std::vector<Seen>
    ReadAll(EventFileChain& chain)
    {
      std::vector<Seen> seen;
      evt::Event event;
      // The limit of 100 turns a chain that never ends into a failed check below instead of a
      // hanging test. The name is asked for after the Read, when it belongs to the file that
      // delivered the event.
      for (int i = 0; i < 100 && chain.Read(event) == io::eSuccess; ++i)
        seen.push_back({ chain.GetCurrentFilename(), event.GetSimShower().GetEnergy() / kGeV });
      EXPECT_EQ(chain.GetCurrentFilename(), "");
      EXPECT_EQ(chain.Read(event), io::eEOF);
      EXPECT_EQ(chain.Read(event), io::eEOF);
      return seen;
    }

    testseneca::ScratchDir fDir;
  };

}


TEST(ChainWithoutFiles, EndsAtOnce)
{
  EventFileChain chain(io::eSeneca);
  EXPECT_EQ(chain.GetCurrentFilename(), "");
  evt::Event event;
  EXPECT_EQ(chain.Read(event), io::eEOF);
  EXPECT_EQ(chain.Read(event), io::eEOF);

  // Text made up of whitespace gives an empty list, not a list holding one empty name.
  EventFileChain blank(" \t\n ", io::eSeneca);
  EXPECT_EQ(blank.Read(event), io::eEOF);
}


TEST_F(SenecaChain, FilesOfTheTextReadAsOneStream)
{
  const std::string a = Write("a.sen", { 1000, 2000 });
  const std::string b = Write("b.sen", { 3000, 4000, 5000 });
  EventFileChain chain(a + "\n  " + b, io::eSeneca);
  // The first name is already current before anything has been read.
  EXPECT_EQ(chain.GetCurrentFilename(), a);
  EXPECT_EQ(ReadAll(chain),
            (std::vector<Seen>{ { a, 1000 }, { a, 2000 }, { b, 3000 }, { b, 4000 }, { b, 5000 } }));
}


TEST_F(SenecaChain, UnreadableFilesAreSkippedWithAnInfoLine)
{
  const std::string a = Write("a.sen", { 1000 });
  const std::string missing = fDir.File("missing.sen");
  const std::string notSeneca = fDir.File("text.sen");
  std::ofstream(notSeneca) << "this is not a particle file\n";
  const std::string empty = Write("empty.sen", {});
  const std::string b = Write("b.sen", { 2000 });

  // The capture starts before the chain exists, so no line logged while the list is set or read is
  // missed.
  testdata::LogCapture log;
  EventFileChain chain(Names{ missing, a, missing, notSeneca, empty, b, missing }, io::eSeneca);
  EXPECT_EQ(ReadAll(chain), (std::vector<Seen>{ { a, 1000 }, { b, 2000 } }));
  // A name that is listed three times is tried and reported three times, each in its place in the
  // list.
  EXPECT_EQ(testchain::SkippedNames(log.Text()), (Names{ missing, missing, notSeneca, missing }));
  EXPECT_TRUE(log.Contains("INFO ")) << log.Text();
  EXPECT_TRUE(log.Contains("File '" + missing + "' is not readable/corrupt: Seneca IO Exception: "))
    << log.Text();
  EXPECT_TRUE(log.Contains(" Skipping...")) << log.Text();
  // a file without showers simply ends
  EXPECT_FALSE(log.Contains("'" + empty + "'")) << log.Text();
}


TEST_F(SenecaChain, FileFailingWhileReadIsLeftWithAWarning)
{
  const std::string a = Write("a.sen", { 1000, 2000, 3000 });
  const std::string b = Write("b.sen", { 4000 });
  EventFileChain chain(Names{ a, b }, io::eSeneca);
  evt::Event event;
  ASSERT_EQ(chain.Read(event), io::eSuccess);

  // the second shower's header is overwritten under the open file
  {
    // Opened for input as well as output, since output alone would truncate the file. The stream
    // closes with the block, so the bytes are in the file before the next Read.
    std::fstream f(a, std::ios::in | std::ios::out | std::ios::binary);
    // Two records precede the first shower and each one-particle shower takes three, so the second
    // starts at record 5. The test relies on the reader fetching that shower from disk at the next
    // Read and not earlier.
    const std::streamoff secondShower = 2 * FileWriter::kRecord + 3 * FileWriter::kRecord;
    f.seekp(secondShower);
    f.write("\x01\x02\x03", 3);
  }
  testdata::LogCapture log;
  // A single Read meets the broken header, leaves the file and delivers the first shower of the
  // next one. The third shower of the broken file is lost with it.
  ASSERT_EQ(chain.Read(event), io::eSuccess);
  EXPECT_EQ(event.GetSimShower().GetEnergy() / kGeV, 4000);
  EXPECT_EQ(chain.GetCurrentFilename(), b);
  EXPECT_TRUE(log.Contains("WARNING ")) << log.Text();
  EXPECT_TRUE(log.Contains("file '" + a + "' is skipped due to IO problems")) << log.Text();
  EXPECT_EQ(chain.Read(event), io::eEOF);
  EXPECT_EQ(chain.Read(event), io::eEOF);
}


TEST_F(SenecaChain, FailedLastFileLeavesNoPartOfItsEvent)
{
  const std::string a = Write("a.sen", { 1000, 2000 });
  EventFileChain chain(Names{ a, fDir.File("missing.sen") }, io::eSeneca);
  evt::Event event;
  ASSERT_EQ(chain.Read(event), io::eSuccess);
  {
    std::fstream f(a, std::ios::in | std::ios::out | std::ios::binary);
    // The start of the second shower again: 2 + 3 records.
    f.seekp(5 * FileWriter::kRecord);
    f.write("\x01\x02\x03", 3);
  }
  testdata::LogCapture log;
  EXPECT_EQ(chain.Read(event), io::eEOF);
  // The event still held the first shower when this Read began; neither that one nor a partly read
  // second may remain.
  EXPECT_FALSE(event.HasSimShower());
}


TEST_F(SenecaChain, ReadDropsWhatTheCallersEventHeld)
{
  const std::string a = Write("a.sen", { 1000 });
  const std::string b = Write("b.sen", { 2000 });
  EventFileChain chain(Names{ a, b }, io::eSeneca);
  evt::Event event;
  // The second pass moves from one file to the next, so clearing is checked both at the first Read
  // and across a change of file.
  for (const double energy : { 1000, 2000 }) {
    event.MakeFEvent();
    event.MakeSEvent();
    event.GetHeader().SetId("left over");
    ASSERT_EQ(chain.Read(event), io::eSuccess);
    EXPECT_EQ(event.GetSimShower().GetEnergy() / kGeV, energy);
    EXPECT_FALSE(event.HasFEvent());
    EXPECT_FALSE(event.HasSEvent());
    EXPECT_EQ(event.GetHeader().GetId(), "");
  }
  EXPECT_EQ(chain.Read(event), io::eEOF);
  // Reaching the end clears the event as well, so the shower of the previous Read is gone.
  EXPECT_FALSE(event.HasSimShower());
}


TEST_F(SenecaChain, NewListStartsAgain)
{
  const std::string a = Write("a.sen", { 1000, 2000 });
  const std::string b = Write("b.sen", { 3000 });
  EventFileChain chain(Names{ a }, io::eSeneca);
  evt::Event event;
  ASSERT_EQ(chain.Read(event), io::eSuccess);

  // the open file is given up mid-way
  chain.SetFileList({ b, a });
  // The first file starts over: its 1000 shower, already read before the list was replaced, is
  // delivered again.
  EXPECT_EQ(ReadAll(chain), (std::vector<Seen>{ { b, 3000 }, { a, 1000 }, { a, 2000 } }));

  // a chain at its end reads a new list from its start
  chain.SetFileList({ a });
  EXPECT_EQ(ReadAll(chain), (std::vector<Seen>{ { a, 1000 }, { a, 2000 } }));
}


TEST_F(SenecaChain, NamesFromACommand)
{
  const std::string a = Write("a.sen", { 1000 });
  const std::string b = Write("b.sen", { 2000 });
  // Lies outside the pattern [ab], so it enters the list through its own entry and not through the
  // command.
  const std::string c = Write("c.sen", { 3000 });
  // ls sorts its names; the entry after the group keeps its place
  EventFileChain chain("`ls " + fDir.File("[ab].sen") + "` " + c, io::eSeneca);
  // The quoted command contains a blank and so spans two words of the text; both are joined again
  // before it runs, and its output takes their place.
  EXPECT_EQ(ReadAll(chain), (std::vector<Seen>{ { a, 1000 }, { b, 2000 }, { c, 3000 } }));
}


TEST(ChainOfAnUnknownKind, SkipsEveryName)
{
  testdata::LogCapture log;
  // The kind is refused for each name when the chain tries to open it, so neither file has to
  // exist.
  EventFileChain chain("a b", io::eUnknownType);
  evt::Event event;
  EXPECT_EQ(chain.Read(event), io::eEOF);
  EXPECT_TRUE(log.Contains("File 'a' is not readable/corrupt: Unknown file type specified Skipping..."))
    << log.Text();
  // One refused name does not end the chain: both are tried within the single Read, in list order.
  EXPECT_EQ(testchain::SkippedNames(log.Text()), (Names{ "a", "b" }));
}
