// Compressed files cut short or with bytes changed: every open fails with
// a return code or succeeds, every walk through the records ends at the end
// of the file or at the damage, and nothing reads beyond a buffer.

#include "CompressedFileFixture.h"

#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/streams.h>

#include <set>

using namespace aires;
using namespace testdata;
using namespace std;

namespace {

  class DamagedFiles : public CompressedFileTest {
  protected:
    /// Opens the bytes and reads them through. Returns the open's return
    /// code; records, the records read; end, the code the walk ended with.
    int
    Walk(const string& bytes, int& records, int& end)
    {
      records = 0;
      end = 0;
      int irc = -1;
      const int channel = Open(Put("damaged", bytes), irc);
      if (irc > 1) {
        EXPECT_EQ(cio20_c.channelopen[0], 0);
        EXPECT_FALSE(IsStreamOpen(11));
        return irc;
      }
      EXPECT_EQ(channel, 1);
      int ints[99];
      double reals[99];
      int altrec = 0;
      while (getcrorecord(channel, ints, reals, altrec, 0, end, 99, 99))
        ++records;
      // counting, after a rewind, ends the same way
      int rc = -1;
      crorewind(channel, 0, rc);
      EXPECT_EQ(rc, 0);
      int nrtype = 0;
      int nrec[kRecordTypes];
      croreccount(channel, 0, nrtype, nrec, rc);
      int counted = 0;
      for (int t = 0; t <= nrtype; ++t)
        counted += nrec[t];
      EXPECT_EQ(rc == 0 ? -1 : rc, end);
      EXPECT_EQ(counted, records);
      cioclose1(channel);
      return irc;
    }
  };


  TEST_F(DamagedFiles, RealFileCutShort)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const string bytes = ReadBytes(RealFile());
    ASSERT_EQ(bytes.size(), 53567u);
    const string header = AiresFileWriter::HeaderOf(bytes);
    // a header cut after its end marker's five characters is whole
    const size_t whole = header.find("\n*+*+*") + 6;
    set<int> openCodes;
    set<int> endCodes;
    int previous = 0;
    for (size_t cut = 0; cut <= bytes.size(); cut += cut < header.size() ? 53 : 211) {
      int records = 0;
      int end = 0;
      const int irc = Walk(bytes.substr(0, cut), records, end);
      if (cut < whole) {
        EXPECT_GE(irc, 2) << cut << " of " << whole;
        openCodes.insert(irc);
      } else if (cut >= header.size()) {
        EXPECT_EQ(irc, 0) << cut;
        EXPECT_TRUE(end == -1 || end == kDamagedRecord) << cut << " " << end;
        EXPECT_GE(records, previous);
        EXPECT_LE(records, 352);
        previous = records;
        endCodes.insert(end);
      }
    }
    int records = 0;
    int end = 0;
    EXPECT_EQ(Walk(bytes, records, end), 0);
    EXPECT_EQ(records, 352);
    EXPECT_EQ(end, -1);
    // the cuts met the header's checks and the damaged lines
    EXPECT_TRUE(openCodes.count(9999));
    EXPECT_TRUE(openCodes.count(10));
    EXPECT_TRUE(endCodes.count(kDamagedRecord));
  }


  TEST_F(DamagedFiles, BytesChanged)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    const string bytes = ReadBytes(RealFile());
    unsigned state = 12345;
    const auto next = [&state]() {
      state = state * 1103515245u + 12345u;
      return state >> 8;
    };
    for (int round = 0; round < 300; ++round) {
      string changed = bytes;
      for (int n = 0; n < 1 + round % 4; ++n)
        changed[next() % changed.size()] = static_cast<char>(next() & 0xff);
      int records = 0;
      int end = 0;
      const int irc = Walk(changed, records, end);
      if (irc <= 1) {
        EXPECT_TRUE(end == -1 || end == kDamagedRecord) << round << " " << end;
        EXPECT_LE(records, 4086 * 2 / 18);
      }
    }
  }


  TEST_F(DamagedFiles, WriterFilesCutShort)
  {
    AiresFileWriter w;
    for (int shower = 1; shower <= 3; ++shower)
      AddGroundShower(w, shower, 300, shower);
    const string bytes = w.Bytes();
    for (size_t cut = w.Header().size(); cut <= bytes.size(); cut += 997) {
      int records = 0;
      int end = 0;
      EXPECT_EQ(Walk(bytes.substr(0, cut), records, end), 0);
      EXPECT_TRUE(end == -1 || end == kDamagedRecord);
    }
  }

}
