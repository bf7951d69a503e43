/*
 * Builds small Seneca files in memory, writes them to a scratch directory and checks what
 * SenecaFileParser makes of them. A file is a row of 24-byte records of eight 3-byte words: two
 * records of file header, then for each shower a -990 and a -998 record followed by its particles.
 * Opening a file also finds its showers; GotoEvent or GetNextEvent then loads a shower header, and
 * ReadParticle steps on from there until a marker or the end of the file. Failed opens raise
 * exceptions, while most failed moves and reads only return a status.
 */
#include <gtest/gtest.h>

#include <tests/common/Raised.h>
#include "seneca/SenecaFileWriter.h"

#include <io/SenecaFileParser.h>

#include <utl/IOFailureException.h>

#include <string>

using namespace io;
using testseneca::Bytes;
using testseneca::FileWriter;
using testseneca::FloatWord;
using testseneca::IntWord;
using testseneca::ScratchDir;

namespace {

  // The decoders take a bare pointer without a length, so w must hold at least the three bytes of
  // a word.
  int DecodeInt(const std::string& w) { return SenecaFileParser::SenecaDecodeInt(w.data()); }
  float DecodeFloat(const std::string& w) { return SenecaFileParser::SenecaDecodeFloat(w.data()); }

  using testdata::Raised;


  class SenecaParserFile : public ::testing::Test {
  protected:
    // Stores the writer's bytes under a new name and returns the path. The counter keeps files of
    // one test apart, so a parser may still have an earlier one open. cutAt keeps only that many
    // leading bytes.
    std::string
    Write(const FileWriter& w, const size_t cutAt = std::string::npos)
    {
      const std::string name = fDir.File("file" + std::to_string(fFiles++) + ".sen");
      w.Write(name, cutAt);
      return name;
    }

    ScratchDir fDir;
    unsigned int fFiles = 0;
  };

}


TEST(SenecaWords, IntegersInBothSignForms)
{
  // Words are little-endian: these bytes are 0xFFFC22, which is -990 in 24-bit two's complement.
  // The next line has 0x8003DE, a sign bit over the magnitude 990.
  EXPECT_EQ(-990, DecodeInt(Bytes({ 0x22, 0xFC, 0xFF })));
  EXPECT_EQ(-990, DecodeInt(Bytes({ 0xDE, 0x03, 0x80 })));
  EXPECT_EQ(7234931, DecodeInt("sen"));
  EXPECT_EQ(0, DecodeInt(Bytes({ 0, 0, 0 })));
  EXPECT_EQ(0x3FFFFF, DecodeInt(Bytes({ 0xFF, 0xFF, 0x3F })));
  EXPECT_EQ(0x400000, DecodeInt(Bytes({ 0x00, 0x00, 0x40 })));
  EXPECT_EQ(-1, DecodeInt(Bytes({ 0xFF, 0xFF, 0xFF })));
  EXPECT_EQ(-1, DecodeInt(Bytes({ 0x01, 0x00, 0x80 })));
  // 0xC00000 is where the two forms meet: it reads as -4194304 in either of them.
  EXPECT_EQ(-(1 << 22), DecodeInt(Bytes({ 0x00, 0x00, 0xC0 })));
  for (const int v : { 1120, -1120, -998, -999, 2130, -2130, 7 }) {
    EXPECT_EQ(v, DecodeInt(IntWord(v))) << v;
    EXPECT_EQ(v, DecodeInt(IntWord(v, true))) << v;
  }
}


TEST(SenecaWords, Floats)
{
  // A word has a sign bit, seven exponent bits with bias 63 and 16 fraction bits. 0x408000 has
  // exponent 64 and fraction one half, so it is 2 * 1.5 = 3. All bits zero must give 0 and not
  // 2^-63, though the same word with the sign bit set does give -2^-63.
  EXPECT_EQ(0.f, DecodeFloat(Bytes({ 0, 0, 0 })));
  EXPECT_EQ(1.f, DecodeFloat(Bytes({ 0x00, 0x00, 0x3F })));
  EXPECT_EQ(3.f, DecodeFloat(Bytes({ 0x00, 0x80, 0x40 })));
  EXPECT_EQ(-1.f, DecodeFloat(Bytes({ 0x00, 0x00, 0xBF })));
  // the smallest and largest exponents a word holds
  EXPECT_EQ(-0x1p-63f, DecodeFloat(Bytes({ 0x00, 0x00, 0x80 })));
  EXPECT_EQ(0x1p64f * (1 + 65535 / 65536.f), DecodeFloat(Bytes({ 0xFF, 0xFF, 0x7F })));
  // These values all fit into 16 fraction bits, so the round trip can be compared exactly.
  for (const float v : { 0.25f, -17.5f, 1e5f, 123.4375f, -6.28125f, 0x1p-60f })
    EXPECT_EQ(v, DecodeFloat(FloatWord(v))) << v;
}


TEST_F(SenecaParserFile, FileHeaderFieldsAndModelNames)
{
  SenecaFileParser p(Write(FileWriter("2.31", "SIB21", "GCALOR")), eRead);
  const SenecaHeaderRecord* const h = p.GetFileHeader();
  ASSERT_TRUE(h);
  EXPECT_EQ(-999, h->ID);
  EXPECT_FLOAT_EQ(2.31f, h->SenecaVersion);
  EXPECT_EQ(eSenecaSib21, h->HadronicSim);
  EXPECT_EQ(eSenecaGCalor, h->EMSim);
  EXPECT_EQ(1400.f, h->HGround);
  EXPECT_EQ(1450.f, h->HObs);
  EXPECT_EQ(1500.f, h->HCore);
  EXPECT_EQ(1e5f, h->HINJ);
  EXPECT_EQ(80, h->ILowHadr);
  EXPECT_EQ(-3, h->IOHadr);
  EXPECT_EQ(12, h->IVersion);

  // Names must match in full and in case: a shortened or lower-case hadronic name gives
  // eSenecaUnknown, and an unmatched EM name gives 0. Neither keeps the file from opening.
  const struct {
    const char* fHadronic;
    int fHadronicCode;
    const char* fEM;
    int fEMCode;
  } cases[] = {
    { "QGS98", eSenecaQGS98, "GHEISHA", eSenecaGheisha },
    { "QGS01", eSenecaQGS01, "GFLUKA", eSenecaGFluka },
    { "NEX2", eSenecaNex2, "URQMD", eSenecaURQMD },
    { "NEX397", eSenecaNex397, "GFLUKAX", 0 },  // the seventh byte must be zero
    { "QGS9", eSenecaUnknown, "GHEISH", 0 },
    { "qgs98", eSenecaUnknown, "", 0 },
  };
  for (const auto& c : cases) {
    SenecaFileParser q(Write(FileWriter("1", c.fHadronic, c.fEM)), eRead);
    ASSERT_TRUE(q.GetFileHeader());
    EXPECT_EQ(c.fHadronicCode, q.GetFileHeader()->HadronicSim) << c.fHadronic;
    EXPECT_EQ(c.fEMCode, q.GetFileHeader()->EMSim) << c.fEM;
    EXPECT_EQ(1.f, q.GetFileHeader()->SenecaVersion);
  }
}


TEST_F(SenecaParserFile, HeaderWithoutMarkerIsAcceptedWithoutHeights)
{
  FileWriter w("1.5", "QGS01", "GHEISHA", false);
  w.Event(10, 1120);
  // Without the marker the ID reads 0 instead of -999 and the heights and version stay zero, but
  // the shower behind the header must still be found.
  SenecaFileParser p(Write(w), eRead);
  ASSERT_TRUE(p.GetFileHeader());
  EXPECT_EQ(0, p.GetFileHeader()->ID);
  EXPECT_EQ(0.f, p.GetFileHeader()->HObs);
  EXPECT_EQ(0, p.GetFileHeader()->IVersion);
  EXPECT_EQ(1u, p.GetNumberEvents());
}


TEST_F(SenecaParserFile, OpenFailures)
{
  const std::string good = Write(FileWriter());
  const std::string missing = fDir.File("missing.sen");

  // One parser goes through all the steps, and their order matters. The refused write leaves the
  // stream usable, so the missing file gets its own message; only that second failure blocks the
  // good file until CloseSenecaFile.
  SenecaFileParser p;
  EXPECT_EQ("Seneca IO Exception: Failed to open " + good + " for writing. Currently read only.\n",
            Raised([&] { p.OpenSenecaFile(good, eWrite); }));
  EXPECT_EQ("Seneca IO Exception: Failed to open " + missing + ". Does it exist?\n",
            Raised([&] { p.OpenSenecaFile(missing, eRead); }));
  // the failed stream refuses every open until it is closed
  EXPECT_EQ("Seneca IO Exception: Failed to open " + good + ".\n",
            Raised([&] { p.OpenSenecaFile(good, eRead); }));
  p.CloseSenecaFile();
  EXPECT_EQ(eSuccess, p.OpenSenecaFile(good, eRead));
  EXPECT_EQ("Seneca IO Exception: Failed to open " + missing + " because " + good + " is already open.\n",
            Raised([&] { p.OpenSenecaFile(missing, eRead); }));
}


TEST_F(SenecaParserFile, ForeignAndTruncatedHeadersAreRefused)
{
  FileWriter foreign;
  foreign.GetBytes()[0] = 'S';
  FileWriter zero;
  zero.GetBytes().replace(0, 3, IntWord(0));
  // The header takes 48 bytes; a file of 3 bytes ends right after the first word.
  const std::string names[] = {
    Write(foreign),
    Write(zero),
    Write(FileWriter(), 47),  // one byte short of the header
    Write(FileWriter(), 3),
    Write(FileWriter(), 0),
  };
  for (const std::string& name : names) {
    // Unlike a missing file, a refused one needs no CloseSenecaFile before the same parser opens
    // another.
    SenecaFileParser p;
    EXPECT_EQ("Seneca IO Exception: Error reading from " + name + ". Either not a Seneca file or unsupported version.\n",
              Raised([&] { p.OpenSenecaFile(name, eRead); }));
    EXPECT_FALSE(p.GetFileHeader());
    EXPECT_EQ(eFail, p.FileStatus());
    EXPECT_EQ(eFail, p.GotoEvent(1));
    // a refused file does not block the next open
    EXPECT_EQ(eSuccess, p.OpenSenecaFile(Write(FileWriter()), eRead));
  }
}


TEST_F(SenecaParserFile, ClosedParserAnswersNothing)
{
  SenecaFileParser p;
  // Only these two queries raise without a file; the calls after them answer with eFail, zero or
  // null.
  EXPECT_EQ("Seneca IO Exception: No file is open. No number of events.\n", Raised([&] { p.GetNumberEvents(); }));
  EXPECT_EQ("Seneca IO Exception: No file is open. No event open.\n", Raised([&] { p.GetCurrentEvent(); }));
  EXPECT_EQ(eFail, p.ProcessFile());
  EXPECT_EQ(eFail, p.GotoEvent(1));
  EXPECT_EQ(eFail, p.ReadParticle());
  EXPECT_EQ(eFail, p.GotoPosition(0));
  EXPECT_EQ(eFail, p.FileStatus());
  EXPECT_EQ(0u, p.GetCurrentPosition());
  EXPECT_FALSE(p.GetFileHeader());
  EXPECT_FALSE(p.GetCurrentEventHeader());
  EXPECT_FALSE(p.GetParticleRecord());

  // Load all three records first, so that the null pointers after closing show that
  // CloseSenecaFile dropped them.
  FileWriter w;
  w.Event(1, 14).Particle(14, 1, 1, 1, 1, 1, 1, 1);
  ASSERT_EQ(eSuccess, p.OpenSenecaFile(Write(w), eRead));
  ASSERT_EQ(eSuccess, p.GotoEvent(1));
  ASSERT_EQ(eSuccess, p.ReadParticle());
  p.CloseSenecaFile();
  EXPECT_FALSE(p.GetFileHeader());
  EXPECT_FALSE(p.GetCurrentEventHeader());
  EXPECT_FALSE(p.GetParticleRecord());
  EXPECT_EQ(eFail, p.ReadParticle());
}


TEST_F(SenecaParserFile, IndexOfShowers)
{
  {
    SenecaFileParser p(Write(FileWriter()), eRead);
    EXPECT_EQ(0u, p.GetNumberEvents());
    // Asking for a shower past the last one is eEOF, not eFail, even when the file has none.
    EXPECT_EQ(eEOF, p.GotoEvent(1));
    EXPECT_EQ(eEOF, p.GetNextEvent());
  }
  // a -990 record with any follower but -998 starts no shower, and the
  // follower is not looked at as a marker itself
  FileWriter w;
  w.Event(1, 14).Particle(14, 1, 1, 1, 1, 1, 1, 1);
  // The first -990 takes the second as its follower and both are passed over, which leaves the
  // -998 alone. Testing the follower as a marker would count a fourth shower here.
  w.Record(-990).Record(-990).Record(-998);
  w.Record(-990).Particle(14, 1, 1, 1, 1, 1, 1, 1);
  w.Event(2, 1120);
  // sign-and-magnitude markers are markers too
  w.GetBytes() += IntWord(-990, true) + std::string(21, '\0') + IntWord(-998, true) + FloatWord(3) + IntWord(1220);
  // Fills up the hand-made -998 record: three words take 9 bytes, and 15 more make 24.
  w.GetBytes().resize(w.GetBytes().size() + 15, '\0');
  SenecaFileParser p(Write(w), eRead);
  ASSERT_EQ(3u, p.GetNumberEvents());
  for (unsigned int n = 1; n <= 3; ++n) {
    ASSERT_EQ(eSuccess, p.GotoEvent(n)) << n;
    EXPECT_EQ(float(n), p.GetCurrentEventHeader()->E0);
    // The header's ID is the shower's index counted from 0, not the marker, while GotoEvent counts
    // from 1.
    EXPECT_EQ(int(n - 1), p.GetCurrentEventHeader()->ID);
    EXPECT_EQ(n, p.GetCurrentEvent());
  }
  EXPECT_EQ(1220, p.GetCurrentEventHeader()->ID0);
}


TEST_F(SenecaParserFile, FinalPartialRecordIsNeverRead)
{
  FileWriter w;
  w.Event(1, 14).Particle(14, 1, 1, 1, 1, 1, 1, 1);
  w.Event(2, 14);
  const size_t whole = w.GetBytes().size();
  // the second shower's header is cut inside its -998 record: no shower
  {
    // whole is 168 bytes: 48 of file header, 48 and 24 for the first shower and its particle, 48
    // for the second header. One byte less spoils the last -998 record.
    SenecaFileParser p(Write(w, whole - 1), eRead);
    EXPECT_EQ(1u, p.GetNumberEvents());
  }
  // a last particle cut short is a truncated file, not a particle
  w.Particle(14, 1, 1, 1, 1, 1, 1, 1);
  // The particle starts at byte 168 and the file now ends at 187, so the message must name 168,
  // the start of the record and not the end of the file.
  const std::string cut = Write(w, w.GetBytes().size() - 5);
  SenecaFileParser p(cut, eRead);
  ASSERT_EQ(2u, p.GetNumberEvents());
  ASSERT_EQ(eSuccess, p.GotoEvent(2));
  EXPECT_EQ("Seneca IO Exception: Error reading from " + cut + ". The file ends inside the particle record at byte " +
            std::to_string(whole) + ".\n",
            Raised([&] { p.ReadParticle(); }));
  EXPECT_FALSE(p.GetParticleRecord());
  EXPECT_EQ(eEOF, p.FileStatus());
  // the showers stay reachable
  EXPECT_EQ(eSuccess, p.GotoEvent(1));
  EXPECT_EQ(eSuccess, p.ReadParticle());
}


TEST_F(SenecaParserFile, IndexHoldsAtMost1024Showers)
{
  FileWriter w;
  for (unsigned int i = 0; i < SenecaFileParser::kMaxEvents; ++i)
    w.Event(i + 1, 14);
  const std::string full = Write(w);
  {
    SenecaFileParser p(full, eRead);
    // The number is spelled out so that a change of kMaxEvents fails here.
    EXPECT_EQ(1024u, p.GetNumberEvents());
    ASSERT_EQ(eSuccess, p.GotoEvent(1024));
    EXPECT_EQ(1024.f, p.GetCurrentEventHeader()->E0);
    EXPECT_EQ(eEOF, p.GotoEvent(1025));
  }
  // a -990 record without its -998 partner does not count
  w.Record(-990).Record(0);
  {
    SenecaFileParser p(Write(w), eRead);
    EXPECT_EQ(1024u, p.GetNumberEvents());
  }
  // Now a complete pair follows the full index. The parser must refuse the whole file rather than
  // drop the last shower, and must be able to open another afterwards.
  w.Event(1025, 14);
  const std::string over = Write(w);
  SenecaFileParser p;
  EXPECT_EQ("Seneca IO Exception: " + over + " holds more than 1024 showers; longer files are not supported.\n",
            Raised([&] { p.OpenSenecaFile(over, eRead); }));
  EXPECT_EQ(eFail, p.FileStatus());
  EXPECT_EQ(eSuccess, p.OpenSenecaFile(full, eRead));
}


TEST_F(SenecaParserFile, ShowerHeadersAndParticles)
{
  FileWriter w;
  w.Event(1e6f, 1120, 0.5f, -1.25f)
    .Particle(14, 2, 100.5f, -20.25f, 300, 0.5f, -0.25f, 8)
    .Particle(-12, 1, 1, 2, 3, 4, 5, 6);
  w.Event(2, 14).Particle(10, 1, 1, 1, 1, 1, 1, 1);
  SenecaFileParser p(Write(w), eRead);
  EXPECT_EQ(eFail, p.ReadParticle()) << "no shower header read yet";
  // Showers count from 1, so 0 is an error while 3 is past the end. Neither call moves the parser:
  // GetNextEvent below still arrives at the first shower.
  EXPECT_EQ(eFail, p.GotoEvent(0));
  EXPECT_EQ(eEOF, p.GotoEvent(3));
  EXPECT_FALSE(p.GetCurrentEventHeader());

  ASSERT_EQ(eSuccess, p.GetNextEvent());
  const SenecaEventHeaderRecord* const h = p.GetCurrentEventHeader();
  ASSERT_TRUE(h);
  EXPECT_EQ(0, h->ID);
  EXPECT_EQ(1e6f, h->E0);
  EXPECT_EQ(1120, h->ID0);
  EXPECT_EQ(0.5f, h->Theta);
  EXPECT_EQ(-1.25f, h->Phi);
  // 48 bytes of file header and 48 of shower header: the next read starts at the first particle.
  EXPECT_EQ(96u, p.GetCurrentPosition());

  ASSERT_EQ(eSuccess, p.ReadParticle());
  const SenecaParticleRecord* const r = p.GetParticleRecord();
  ASSERT_TRUE(r);
  EXPECT_EQ(14, r->ID);
  EXPECT_EQ(2.f, r->Weight);
  EXPECT_EQ(100.5f, r->X);
  EXPECT_EQ(-20.25f, r->Y);
  EXPECT_EQ(300.f, r->T);
  EXPECT_EQ(0.5f, r->Px);
  EXPECT_EQ(-0.25f, r->Py);
  EXPECT_EQ(8.f, r->Pz);
  ASSERT_EQ(eSuccess, p.ReadParticle());
  EXPECT_EQ(-12, p.GetParticleRecord()->ID);
  // Meeting the marker must not use it up, or GetNextEvent below would miss the second shower.
  EXPECT_EQ(eFail, p.ReadParticle()) << "the next shower's marker ends the particles";
  EXPECT_FALSE(p.GetParticleRecord());

  ASSERT_EQ(eSuccess, p.GetNextEvent());
  EXPECT_EQ(2u, p.GetCurrentEvent());
  ASSERT_EQ(eSuccess, p.ReadParticle());
  EXPECT_EQ(10, p.GetParticleRecord()->ID);
  // Reading the last whole particle does not yet set the end-of-file state; only the next attempt
  // does.
  EXPECT_EQ(eSuccess, p.FileStatus());
  EXPECT_EQ(eFail, p.ReadParticle()) << "the last shower ends with the file";
  EXPECT_EQ(eEOF, p.FileStatus());
  EXPECT_EQ(eEOF, p.GetNextEvent());

  // moving by byte position also works after the end was met
  EXPECT_EQ(eEOF, p.GotoPosition(w.GetBytes().size() + 1));
  // Byte 96 is the first particle of shower 1, though shower 2 was the current one.
  ASSERT_EQ(eSuccess, p.GotoPosition(96));
  EXPECT_EQ(96u, p.GetPosition());
  EXPECT_EQ(eSuccess, p.FileStatus());
  ASSERT_EQ(eSuccess, p.ReadParticle());
  EXPECT_EQ(14, p.GetParticleRecord()->ID);
}


TEST_F(SenecaParserFile, ShowerHeaderAcrossTheScanBuffer)
{
  // the scan reads thousands of records at a time; place a shower's two
  // header records on either side of such a boundary
  for (const unsigned int filler : { 4094u, 4095u, 4096u, 8191u }) {
    FileWriter w;
    for (unsigned int i = 0; i < filler; ++i)
      w.Particle(14, 1, 1, 1, 1, 1, 1, 1);
    // With 4095 particles before it, the -990 record is number 4096 after the file header and its
    // -998 partner number 4097. A scan that forgot a pending -990 between two reads would lose the
    // shower.
    w.Event(7, 14).Particle(14, 1, 1, 1, 1, 1, 1, 1);
    SenecaFileParser p(Write(w), eRead);
    ASSERT_EQ(1u, p.GetNumberEvents()) << filler;
    ASSERT_EQ(eSuccess, p.GotoEvent(1));
    EXPECT_EQ(7.f, p.GetCurrentEventHeader()->E0);
  }
}


TEST_F(SenecaParserFile, FolderAndOversizedFilesAreRefused)
{
  const std::string folder = fDir.File("folder");
  std::filesystem::create_directory(folder);
  SenecaFileParser p;
  // Checks only that something is raised, not the wording.
  EXPECT_NE("", Raised([&] { p.OpenSenecaFile(folder, eRead); }));
  EXPECT_EQ(eFail, p.FileStatus());

  // byte positions are 32-bit: a file of 4 GiB would wrap them (written
  // sparse, so it takes no room on disk)
  const std::string big = Write(FileWriter().Event(1, 14));
  std::error_code error;
  // Cut to 32 bits, this size would be 24, so the check has to use the full width. The contents
  // are a valid file, which leaves the size as the only reason to refuse it.
  std::filesystem::resize_file(big, (std::uintmax_t(1) << 32) + 24, error);
  // Some file systems cannot make such a file; the folder checks above have already run by then.
  if (error)
    GTEST_SKIP() << "no sparse file: " << error.message();
  SenecaFileParser q;
  EXPECT_EQ("Seneca IO Exception: Failed to open " + big + ": files of 4 GiB or more are not supported.\n",
            Raised([&] { q.OpenSenecaFile(big, eRead); }));
  std::filesystem::remove(big);
}
