#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "common/SharedData.h"
#include "corsika/CorsikaFileWriter.h"

#include <io/CorsikaBlock.h>
#include <io/CorsikaIOException.h>
#include <io/CorsikaRawFile.h>

#include <cstring>
#include <fstream>

using namespace io;
using namespace io::Corsika;
using testcorsika::FileWriter;
using testcorsika::ScratchDir;

namespace {

  // Sub-block i of the file carries the value i in its second word, so that
  // every position can be recognised.
  FileWriter
  NumberedFile(const bool thinned, const unsigned int n)
  {
    FileWriter w(thinned);
    for (unsigned int i = 0; i < n; ++i)
      w.Word(w.Add(), 1) = i;
    return w;
  }

  float SecondWord(const Block& b) { return b.AsRunTrailer().fRunNumber; }
  float SecondWord(const BlockUnthinned& b) { return b.AsRunTrailer().fRunNumber; }

}


TEST(CorsikaBlockID, ComparesFourCharactersAndStopsAtZero)
{
  Block b;
  std::memcpy(b.fSubBlock.fRunHeader.fID.fID, "RUNH", 4);
  EXPECT_TRUE(b.IsRunHeader());
  EXPECT_TRUE(b.IsControl());
  EXPECT_FALSE(b.IsEventHeader());
  EXPECT_FALSE(b.GetID().Is("RU"));
  EXPECT_FALSE(b.GetID().Is("RUNE"));
  std::memcpy(b.fSubBlock.fRunHeader.fID.fID, "RU\0X", 4);
  EXPECT_TRUE(b.GetID().Is("RU")) << "the comparison ends at a zero character";
  EXPECT_FALSE(b.IsRunHeader());
  std::memcpy(b.fSubBlock.fRunHeader.fID.fID, "LONG", 4);
  EXPECT_FALSE(b.IsControl());
}


TEST(CorsikaBlockID, SetIDTakesExactlyFourCharacters)
{
  BlockID id;
  id.SetID("EVTE");
  EXPECT_TRUE(id.Is("EVTE"));
  testdata::LogCapture log;
  try {
    id.SetID("EVT");
    FAIL() << "a three-character id was accepted";
  } catch (const CorsikaIOException& e) {
    EXPECT_EQ(std::string(e.what()), "Length of string \"EVT\" is different from 4");
    EXPECT_EQ(e.GetExceptionName(), "Corsika IO exception");
  }
  EXPECT_TRUE(log.Contains("FATAL"));
  EXPECT_TRUE(log.Contains("Length of string \"EVT\" is different from 4"));
  EXPECT_TRUE(id.Is("EVTE"));
}


TEST(CorsikaBlock, FieldsSitAtTheirWords)
{
  // word numbers of the format, counted from the start of the sub-block
  Block b;
  const char* const base = reinterpret_cast<const char*>(&b);
  const auto word = [base](const void* p) { return (reinterpret_cast<const char*>(p) - base) / 4; };
  EXPECT_EQ(word(&b.AsRunHeader().fConstHLAY[0]), 249);
  EXPECT_EQ(word(&b.AsRunHeader().fConstCATM[4]), 268);
  EXPECT_EQ(word(&b.AsEventHeader().fRunNumber), 43);
  EXPECT_EQ(word(&b.AsEventHeader().fObservationHeight[0]), 47);
  EXPECT_EQ(word(&b.AsEventHeader().fFlagCurved), 78);
  EXPECT_EQ(word(&b.AsEventHeader().fRMaxThinning), 151);
  EXPECT_EQ(word(&b.AsEventHeader().fStartingHeight), 157);
  EXPECT_EQ(word(&b.AsEventHeader().fCurvedObsLevel), 167);
  EXPECT_EQ(word(&b.AsEventTrailer().fLongitudinalPar[0]), 255);
  EXPECT_EQ(word(&b.AsEventTrailer().fChi2), 261);
  EXPECT_EQ(word(&b.AsParticleBlock().fParticle[1].fDescription), 8);
  EXPECT_EQ(word(&b.AsParticleBlock().fParticle[38].fWeight), 311);
  BlockUnthinned u;
  const char* const ubase = reinterpret_cast<const char*>(&u);
  EXPECT_EQ((reinterpret_cast<const char*>(&u.AsEventTrailer().fNumberEMFromPreshower) - ubase) / 4, 266);
  EXPECT_EQ((reinterpret_cast<const char*>(&u.AsParticleBlock().fParticle[1].fDescription) - ubase) / 4, 7);
}


TEST(CorsikaRawFile, OpenFailures)
{
  testdata::LogCapture log;
  try {
    RawFile f("/nonexistent/dir/file");
    FAIL();
  } catch (const CorsikaIOException& e) {
    EXPECT_EQ(std::string(e.what()), "Error opening Corsika file '/nonexistent/dir/file'.\n");
  }
  EXPECT_TRUE(log.Contains("ERROR"));

  ScratchDir dir;
  NumberedFile(true, 1).Write(dir.File("a"));
  RawFile f;
  EXPECT_FALSE(f.IsOpen());
  f.Open(dir.File("a"));
  EXPECT_TRUE(f.IsOpen());
  try {
    f.Open(dir.File("a"));
    FAIL();
  } catch (const CorsikaIOException& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open Corsika file '" + dir.File("a") + "' - *this is already open");
  }
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  f.Close();
  f.Open(dir.File("a"));
  Block b;
  EXPECT_TRUE(f.GetNextBlock(b));
}


TEST(CorsikaRawFile, EmptyAndPartialFiles)
{
  ScratchDir dir;
  { std::ofstream(dir.File("empty").c_str()); }
  RawFile empty(dir.File("empty"));
  Block b;
  EXPECT_FALSE(empty.GetNextBlock(b));

  // one whole record and a second record cut after three sub-blocks
  NumberedFile(true, 42).Write(dir.File("cut"), 26216 + 4 + 3 * 1248);
  RawFile cut(dir.File("cut"));
  for (unsigned int i = 0; i < 21; ++i) {
    ASSERT_TRUE(cut.GetNextBlock(b));
    EXPECT_EQ(SecondWord(b), i);
  }
  b.fSubBlock.fRunTrailer.fRunNumber = -1;
  EXPECT_FALSE(cut.GetNextBlock(b));
  EXPECT_EQ(SecondWord(b), -1) << "a failed read leaves the block alone";
  EXPECT_EQ(cut.GetNextPosition(), 21u);

  // the failed read at the end does not poison the stream
  cut.SeekTo(0);
  ASSERT_TRUE(cut.GetNextBlock(b));
  EXPECT_EQ(SecondWord(b), 0);
}


// Records read in order come several at a time: a cut record among them is
// still no record, of either layout, and what came before it is read whole.
TEST(CorsikaRawFile, RecordsReadTogetherStopAtACutRecord)
{
  ScratchDir dir;
  const unsigned int whole = 11;
  NumberedFile(true, 21 * (whole + 1)).Write(dir.File("cut"), whole * 26216 + 4 + 5 * 1248);
  RawFile cut(dir.File("cut"));
  Block b;
  for (unsigned int i = 0; i < 21 * whole; ++i) {
    ASSERT_TRUE(cut.GetNextBlock(b)) << i;
    ASSERT_EQ(SecondWord(b), i);
  }
  EXPECT_FALSE(cut.GetNextBlock(b));
  EXPECT_EQ(cut.GetNextPosition(), 21u * whole);
  // the unthinned record that ends in the cut one is cut too
  const unsigned int lastUnthinned = whole * 26216 / 22940;
  cut.SeekTo(21 * lastUnthinned);
  BlockUnthinned u;
  EXPECT_FALSE(cut.GetNextBlockUnthinned(u));
  cut.SeekTo(21 * (lastUnthinned - 1));
  EXPECT_TRUE(cut.GetNextBlockUnthinned(u));
  // and the file reads from its start again
  cut.SeekTo(0);
  ASSERT_TRUE(cut.GetNextBlock(b));
  EXPECT_EQ(SecondWord(b), 0);
}


TEST(CorsikaRawFile, PositionsAcrossRecords)
{
  ScratchDir dir;
  NumberedFile(false, 5 * 21).Write(dir.File("u"));
  RawFile f(dir.File("u"));
  BlockUnthinned b;
  f.SeekTo(3 * 21 + 20);
  ASSERT_TRUE(f.GetNextBlockUnthinned(b));
  EXPECT_EQ(SecondWord(b), 83);
  EXPECT_EQ(f.GetNextPosition(), 84u);
  ASSERT_TRUE(f.GetNextBlockUnthinned(b));
  EXPECT_EQ(SecondWord(b), 84);
  f.SeekTo(5);
  EXPECT_EQ(f.GetNextPosition(), 5u);
  ASSERT_TRUE(f.GetNextBlockUnthinned(b));
  EXPECT_EQ(SecondWord(b), 5);
  f.SeekTo(5 * 21);
  EXPECT_FALSE(f.GetNextBlockUnthinned(b));
}


TEST(CorsikaRawFile, SeekWithinTheBufferedRecordReadsNothing)
{
  ScratchDir dir;
  const std::string name = dir.File("t");
  NumberedFile(true, 3 * 21).Write(name);
  RawFile f(name);
  Block b;
  f.SeekTo(43);
  ASSERT_TRUE(f.GetNextBlock(b));
  EXPECT_EQ(SecondWord(b), 43);

  // change the file behind the reader's back: a buffered record keeps the old
  // bytes, a record read anew shows the new ones
  FileWriter changed(true);
  for (unsigned int i = 0; i < 3 * 21; ++i)
    changed.Word(changed.Add(), 1) = 1000 + i;
  changed.Write(name);

  f.SeekTo(44);
  ASSERT_TRUE(f.GetNextBlock(b));
  EXPECT_EQ(SecondWord(b), 44);
  f.SeekTo(21);
  ASSERT_TRUE(f.GetNextBlock(b));
  EXPECT_EQ(SecondWord(b), 1021);
}


TEST(CorsikaRawFile, SubBlocksInTheBufferLastUntilTheNextRead)
{
  ScratchDir dir;
  NumberedFile(true, 3 * 21).Write(dir.File("t"));
  RawFile f(dir.File("t"));
  f.SeekTo(20);
  const std::uint64_t before = f.GetReadCount();
  const Block* const last = f.GetNextBlockInBuffer();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(SecondWord(*last), 20);
  EXPECT_EQ(f.GetReadCount(), before + 1);
  EXPECT_EQ(f.GetNextPosition(), 21u);
  // the sub-block stays in the buffer until the file is read again; a
  // record that is still buffered after its last sub-block is not read anew
  f.SeekTo(3);
  const Block* const third = f.GetNextBlockInBuffer();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(SecondWord(*third), 3);
  EXPECT_EQ(SecondWord(*last), 20);
  EXPECT_EQ(f.GetReadCount(), before + 1) << "record 0 was read again";
  Block copy;
  ASSERT_TRUE(f.GetNextBlock(copy));
  EXPECT_EQ(SecondWord(copy), 4);
  EXPECT_EQ(f.GetReadCount(), before + 1);
  f.SeekTo(21);
  ASSERT_NE(f.GetNextBlockInBuffer(), nullptr);
  EXPECT_EQ(f.GetReadCount(), before + 2);
  // the record after the one last read came with it
  f.SeekTo(2 * 21 + 1);
  const Block* const inOrder = f.GetNextBlockInBuffer();
  ASSERT_NE(inOrder, nullptr);
  EXPECT_EQ(SecondWord(*inOrder), 43);
  EXPECT_EQ(f.GetReadCount(), before + 2);
  // a record that cannot be read counts too: it may have spoilt the buffer
  f.SeekTo(3 * 21);
  EXPECT_EQ(f.GetNextBlockInBuffer(), nullptr);
  EXPECT_EQ(f.GetReadCount(), before + 3);
}


TEST(CorsikaRawFile, LayoutsCutTheSameBytesDifferently)
{
  ScratchDir dir;
  std::string bytes(26216, '\0');
  // the 8th thinned sub-block and the 9th unthinned one start at byte 8740
  ASSERT_EQ(4 + 7 * 1248, 4 + 8 * 1092);
  std::memcpy(&bytes[8740], "EVTH", 4);
  { std::ofstream(dir.File("x").c_str(), std::ios::binary).write(bytes.data(), bytes.size()); }
  RawFile f(dir.File("x"));
  Block b;
  f.SeekTo(7);
  ASSERT_TRUE(f.GetNextBlock(b));
  EXPECT_TRUE(b.IsEventHeader());
  // the buffer holds the thinned record: the unthinned view reads it anew
  BlockUnthinned u;
  f.SeekTo(8);
  ASSERT_TRUE(f.GetNextBlockUnthinned(u));
  EXPECT_TRUE(u.IsEventHeader());
  f.SeekTo(7);
  ASSERT_TRUE(f.GetNextBlockUnthinned(u));
  EXPECT_FALSE(u.IsEventHeader());
}


TEST(CorsikaRawFile, RealUnthinnedFileLayout)
{
  SKIP_WITHOUT_SHARED("corsika/corsika757_particle");
  RawFile f(testdata::SharedFile("corsika/corsika757_particle"));
  BlockUnthinned b;
  ASSERT_TRUE(f.GetNextBlockUnthinned(b));
  EXPECT_TRUE(b.IsRunHeader());
  EXPECT_FLOAT_EQ(b.AsRunHeader().fVersion, 7.57f);
  ASSERT_TRUE(f.GetNextBlockUnthinned(b));
  EXPECT_TRUE(b.IsEventHeader());
  EXPECT_EQ(b.AsEventHeader().fEventNumber, 1);
  EXPECT_FLOAT_EQ(b.AsEventHeader().fEnergy, 200);
  f.SeekTo(52);
  ASSERT_TRUE(f.GetNextBlockUnthinned(b));
  EXPECT_TRUE(b.IsRunTrailer());
  EXPECT_EQ(b.AsRunTrailer().fEventsProcessed, 10);
  EXPECT_FALSE(f.GetNextBlockUnthinned(b) && f.GetNextPosition() > 63);
}
