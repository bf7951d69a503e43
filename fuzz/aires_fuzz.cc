// libFuzzer target: arbitrary bytes opened as an AIRES compressed file on
// one of the AIRES library's channels: its first line, header section and
// input data are read, the input data asked for, every record read and
// decoded, skipped, counted, found and read again, and handed out level by
// level. Then the same bytes through the AIRES reader: opened as an event
// file, every shower read and its ground particles walked. Malformed input
// must end in a return code of the library, a failed read or the
// framework's I/O exception, never in a crash, a hang or a read beyond a
// buffer.
//
// Seeds: files of the test-side writer (fuzz/seeds/aires_fuzz) and the
// real run in the shared data (aires/test.grdpcles).

#include <fuzz/SimulationFileFuzzing.h>

#include <io/AiresLibrary/FatalReport.h>
#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/cio2utilsc.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/cioh1info.h>
#include <io/AiresLibrary/ciomgr2.h>
#include <io/AiresLibrary/libutils.h>
#include <io/AiresLibrary/streams.h>

#include <utl/IOFailureException.h>

#include <cstdlib>

namespace {

  const int kRoom = 99;

  /// The library started once, its scratch files and messages kept out of
  /// the way.
  bool
  StartLibrary(const std::string& folder)
  {
    setenv("TMPDIR", folder.c_str(), 1);
    aires::AttachStream(aires::kStandardOutputStream, &fuzzing::NullStream());
    int irc = 0;
    aires::ciorinit(0, 0, 0, irc);
    return irc == 0;
  }


  volatile double gSink = 0;

  void
  Touch(const int* const ints, const double* const reals)
  {
    for (int i = 0; i < 8; ++i)
      gSink = gSink + ints[i] + reals[i];
  }


  /// Reads every record; a file of size bytes cannot hold more records.
  long
  ReadAll(const int channel, const std::size_t size)
  {
    int ints[kRoom] = { };
    double reals[kRoom] = { };
    int altrec = 0;
    int irc = 0;
    long n = 0;
    while (aires::getcrorecord(channel, ints, reals, altrec, 0, irc, kRoom, kRoom)) {
      if (std::size_t(++n) > size)
        __builtin_trap();
      Touch(ints, reals);
    }
    return n;
  }


  void
  AskForInputData()
  {
    int ints[aires::kInputInts];
    double reals[aires::kInputReals];
    int codes[aires::kMaxPrimaries];
    double weights[aires::kMaxPrimaries];
    aires::croinputdata0(ints, reals, codes, weights);
    int n = 0;
    int irc = 0;
    double altitudes[aires::kMaxObservingLevels];
    double depths[aires::kMaxObservingLevels];
    aires::crooldata(0, n, altitudes, depths, irc);
    for (int level = 0; level <= n + 1 && level <= aires::kMaxObservingLevels + 1; ++level)
      gSink = gSink + aires::olsavemarked(level, 0, irc);
  }


  void
  Navigate(const int channel, const long records, const std::size_t size)
  {
    int irc = 0;
    aires::crorewind(channel, 0, irc);
    int nrtype = 0;
    int nrec[aires::kRecordTypes];
    aires::croreccount(channel, 0, nrtype, nrec, irc);
    aires::crogotorec(channel, int(records / 2), 0, irc);
    int ints[kRoom];
    double reals[kRoom];
    int altrec = 0;
    if (aires::regetcrorecord(channel, ints, reals, altrec, 0, irc, kRoom, kRoom))
      Touch(ints, reals);
    aires::crorewind(channel, 0, irc);
    int infield1 = 0;
    int rectype = 0;
    for (std::size_t n = 0; aires::crorecfind(channel, 1, 0, infield1, rectype); ++n)
      if (n > size)
        __builtin_trap();
    int datype = 0;
    for (const char* name : { "Particle code", "Energy", "X coordinate", "Starting date", "First added field", "" })
      for (int type = -1; type <= aires::kRecordTypes; ++type)
        gSink = gSink + aires::crofieldindexc(channel, type, name, 0, datype, irc);
    int nints[aires::kRecordTypes];
    int nreals[aires::kRecordTypes];
    aires::crorecstruct(channel, nrtype, nints, nreals, irc);
  }


  /// The records level by level; every record stands for at most 511.
  void
  ByLevel(const int channel, const std::size_t size)
  {
    int irc = 0;
    aires::crorewind(channel, 0, irc);
    aires::getlgtinit(channel, 0, irc);
    if (irc != 0)
      return;
    int level = 0;
    int direction = 0;
    int ints[kRoom];
    double reals[kRoom];
    int altrec = 0;
    for (std::size_t n = 0;; ++n) {
      if (n > 512 * size)
        __builtin_trap();
      const bool read = aires::getlgtrecord(channel, level, direction, ints, reals, altrec, 0, irc, kRoom, kRoom);
      // a record that names no saved level, or lacks a field, is passed
      if (!read && irc != aires::kNoSavedLevel && irc != 8)
        break;
      if (read)
        Touch(ints, reals);
    }
  }

}


extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t* const data, const std::size_t size)
{
  static const fuzzing::ScratchFolder dir("aires-fuzz");
  if (dir.fPath.empty())
    return 0;
  static const bool started = StartLibrary(dir.fPath);
  if (!started)
    return 0;
  static const std::string name = "fuzz.grdpcles";
  if (!fuzzing::WriteFile(dir.fPath + "/" + name, reinterpret_cast<const char*>(data), size))
    return 0;

  try {
    int channel = 0;
    int irc = 0;
    aires::opencrofile(dir.fPath, name, 0, 10, 0, channel, irc);
    if (irc <= 1) {
      AskForInputData();
      const long records = ReadAll(channel, size);
      Navigate(channel, records, size);
      ByLevel(channel, size);
      aires::cioclose1(channel);
    }
  } catch (const aires::FatalReport&) {
  }

  fuzzing::SilenceLogger();
  try {
    io::EventFile file(dir.fPath + "/" + name, io::eRead, io::eAires);
    // a shower takes at least its beginning and end records
    fuzzing::ReadEveryShower(file, size, 2);
  } catch (const utl::IOFailureException&) {
  }
  // no channel is left to the next input
  aires::cioclose();
  return 0;
}
