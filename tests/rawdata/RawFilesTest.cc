// Raw records in ROOT files: a raw surface-detector event under a key, and
// the combined-event and eye-event files.
#include <rawdata/NorixEvent.h>
#include <rawdata/NorixFile.h>
#include <rawdata/TLumvekFile.h>
#include <rawdata/WimbEvent.h>

#include <utl/IOFailureException.h>

#include <tests/common/LogCapture.h>
#include <tests/common/RawEvents.h>
#include <tests/common/ScratchDir.h>

#include <TDirectory.h>
#include <TFile.h>
#include <TKey.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

  // Builds the same content for the same arguments, so a read event can be checked against the one
  // that was written. The surface part gets the identifier modulo 1000, and 900 and 901 pass
  // through that unchanged. The eyes have run 10 and the identifier, narrowed to unsigned int, as
  // their event number.
  NorixEvent
  MakeNorixEvent(const unsigned long long id, const bool withSd, const std::vector<unsigned int>& eyes)
  {
    NorixEvent event;
    event.SetId(id);
    if (withSd)
      event.PushEvent(rawtest::MakeWimbEvent(unsigned(id % 1000), { 101, 102 }));
    for (const unsigned int eye : eyes)
      event.PushEvent(rawtest::MakeLumvek(eye, 10, unsigned(id)));
    return event;
  }


  /// Overwrites `n` bytes at `offset` of a file with `value`.
  void
  Damage(const std::string& path, const long offset, const std::size_t n, const char value)
  {
    // Opening for input as well as output keeps the existing bytes, where output alone would
    // truncate the file. The write replaces bytes in place, so the file keeps its length as long
    // as the range lies inside it.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(std::string(n, value).data(), std::streamsize(n));
  }

}


TEST(RawRecordFile, SurfaceDetectorEventUnderAKeyReadsBackWhole)
{
  testdata::ScratchDir dir;
  const std::string path = dir.File("sd.root");
  WimbEvent written = rawtest::MakeWimbEvent(77, { 5, 6, 7 });
  // The pointer has to be nulled after the delete, because writing the event follows it to stream
  // the part.
  delete written.Stations[1].Gps;  // a station without GPS part
  written.Stations[1].Gps = nullptr;
  delete written.Stations[2].Fadc;
  written.Stations[2].Fadc = nullptr;
  // The last of the 600 bins gets the largest unsigned short, so a shortened array or a narrowed
  // value would show up in the comparison.
  written.Stations[2].Histo->Sum[599] = 65535;
  {
    TFile file(path.c_str(), "recreate");
    ASSERT_FALSE(file.IsZombie());
    // WriteObject returns the number of bytes written, and 0 means failure. The text from Key()
    // becomes the name of the record in the file.
    ASSERT_GT(file.WriteObject(&written, written.Key()), 0);
    file.Close();
  }
  TFile file(path.c_str());
  WimbEvent* read = nullptr;
  // The name is spelled out instead of taken from Key(), so the test also pins the text by which
  // records are found in files: 77, then 3 for NErrorZero, then the algorithm 3T2.
  file.GetObject("77#3#3T2", read);
  ASSERT_TRUE(read);
  // An object read from a key belongs to the caller, and closing the file does not delete it.
  const std::unique_ptr<WimbEvent> owned(read);
  rawtest::ExpectSameWimbEvent(written, *read);
  // A part that was null when written comes back as null, not as an empty part.
  EXPECT_FALSE(read->Stations[1].Gps);
  EXPECT_FALSE(read->Stations[2].Fadc);
}


TEST(NorixFile, WritesAndReadsEventsInOrderAcrossFiles)
{
  testdata::ScratchDir dir;
  const std::string first = dir.File("first.root");
  const std::string second = dir.File("second.root");
  // Between them the events cover both parts, eyes alone and a surface part alone. The first two
  // share identifier 900, so sorting or looking up by identifier could not restore their order.
  const std::vector<NorixEvent> events = {
    MakeNorixEvent(900, true, { 1, 3 }), MakeNorixEvent(900, false, { 2 }), MakeNorixEvent(901, true, {}),
  };
  {
    NorixFile out;
    ASSERT_EQ(NorixFile::eSuccess, out.Open(first, NorixFile::eWrite));
    EXPECT_EQ(NorixFile::eSuccess, out.Write(events[0], false));
    // the same identifier twice keeps the order of writing
    EXPECT_EQ(NorixFile::eSuccess, out.Write(events[1], true));
    out.Close();
    // A closed file refuses the event with a status, and the same object can then be opened on
    // another path.
    EXPECT_EQ(NorixFile::eFailure, out.Write(events[2], false));
    ASSERT_EQ(NorixFile::eSuccess, out.Open(second, NorixFile::eWrite));
    NorixEvent nothing;
    // Reading from a file opened for writing is a failure and not an end of file, so a caller can
    // tell wrong use from exhausted input.
    EXPECT_EQ(NorixFile::eFailure, out.ReadNext(nothing));
    EXPECT_EQ(NorixFile::eSuccess, out.Write(events[2], false));
  }
  NorixFile in;
  ASSERT_EQ(NorixFile::eSuccess, in.Open(first, NorixFile::eRead));
  // A second Open for reading, without a Close between, adds to the input. The loop below runs
  // from the last event of the first file straight into the second file, in the order of opening.
  ASSERT_EQ(NorixFile::eSuccess, in.Open(second, NorixFile::eRead));
  EXPECT_EQ(NorixFile::eFailure, in.Write(events[0], false));
  for (const NorixEvent& expected : events) {
    NorixEvent read;
    ASSERT_EQ(NorixFile::eSuccess, in.ReadNext(read));
    rawtest::ExpectSameNorixEvent(expected, read);
  }
  NorixEvent read;
  // The end of input is a lasting state: asking again gives eEOF once more.
  EXPECT_EQ(NorixFile::eEOF, in.ReadNext(read));
  EXPECT_EQ(NorixFile::eEOF, in.ReadNext(read));
}


TEST(NorixFile, AppendKeepsTheEventsBeforeAndWriteRefusesThem)
{
  testdata::ScratchDir dir;
  const std::string path = dir.File("append.root");
  {
    NorixFile out;
    ASSERT_EQ(NorixFile::eSuccess, out.Open(path, NorixFile::eWrite));
    out.Write(MakeNorixEvent(1, false, { 1 }), false);
  }
  {
    // writing anew never overwrites a file
    testdata::LogCapture log;
    NorixFile out;
    EXPECT_EQ(NorixFile::eFailure, out.Open(path, NorixFile::eWrite));
  }
  {
    NorixFile out;
    // Appending continues the sequence, so the reader below meets identifier 1 from the first
    // session and then 2 from this one.
    ASSERT_EQ(NorixFile::eSuccess, out.Open(path, NorixFile::eAppend));
    out.Write(MakeNorixEvent(2, false, { 2 }), false);
  }
  NorixFile in;
  ASSERT_EQ(NorixFile::eSuccess, in.Open(path, NorixFile::eRead));
  for (const unsigned long long id : { 1ull, 2ull }) {
    NorixEvent read;
    ASSERT_EQ(NorixFile::eSuccess, in.ReadNext(read));
    EXPECT_EQ(id, read.Id());
  }
  NorixEvent read;
  EXPECT_EQ(NorixFile::eEOF, in.ReadNext(read));
}


TEST(NorixFile, OpenFailuresAndDamagedRecords)
{
  testdata::ScratchDir dir;
  NorixFile missing;
  EXPECT_EQ(NorixFile::eFailure, missing.Open(dir.File("none.root"), NorixFile::eRead));
  NorixEvent read;
  // With no file open the result is eFailure; eEOF is kept for input that was opened and read to
  // its end.
  EXPECT_EQ(NorixFile::eFailure, missing.ReadNext(read));

  const std::string path = dir.File("damaged.root");
  {
    NorixFile out;
    ASSERT_EQ(NorixFile::eSuccess, out.Open(path, NorixFile::eWrite));
    out.Write(MakeNorixEvent(5, true, { 1 }), false);
    out.Write(MakeNorixEvent(6, false, { 2 }), false);
  }
  long firstRecord = 0;
  int firstLength = 0;
  {
    TFile file(path.c_str());
    // The first event written is stored under "event0". A plain TFile is used here because it
    // gives access to the place of the record on disk.
    TKey* const key = file.GetKey("event0");
    ASSERT_TRUE(key);
    // A record starts with its key header and the object's bytes follow. With a seek position of
    // 200, a header of 50 and 300 bytes in total, the object would start at 250 and be 250 bytes
    // long.
    firstRecord = long(key->GetSeekKey() + key->GetKeylen());
    firstLength = key->GetNbytes() - key->GetKeylen();
  }
  // The key header stays intact, so the file still opens and lists both records, and the failure
  // appears only when the object of the first one is read.
  Damage(path, firstRecord, std::size_t(firstLength), '\x7f');
  testdata::LogCapture log;
  NorixFile in;
  ASSERT_EQ(NorixFile::eSuccess, in.Open(path, NorixFile::eRead));
  EXPECT_EQ(NorixFile::eFailure, in.ReadNext(read));
  EXPECT_TRUE(log.Contains("Cannot read raw event from")) << log.Text();
  // reading goes on after the damaged record
  ASSERT_EQ(NorixFile::eSuccess, in.ReadNext(read));
  EXPECT_EQ(6u, read.Id());
  EXPECT_EQ(NorixFile::eEOF, in.ReadNext(read));
}


TEST(TLumvekFile, EventsHeadersAndPositions)
{
  testdata::ScratchDir dir;
  const std::string path = dir.File("run.eye2.root");
  {
    TLumvekFile out(path.c_str(), "recreate", "", 1);
    ASSERT_FALSE(out.IsZombie());
    for (unsigned int n = 1; n <= 3; ++n) {
      const TLumvek eye = rawtest::MakeLumvek(2, 10, n);
      EXPECT_TRUE(out.WriteEvent(&eye));
    }
    EXPECT_EQ(3, out.GetNEvents());
    out.Close("");
  }
  {
    // Opening for update counts the events already stored, and the next write goes after them as
    // the fourth.
    TLumvekFile out(path.c_str(), "update", "", 1);
    EXPECT_EQ(3, out.GetNEvents());
    const TLumvek eye = rawtest::MakeLumvek(2, 11, 4);
    EXPECT_TRUE(out.WriteEvent(&eye));
  }
  TLumvekFile in(path.c_str(), "read", "", 1);
  ASSERT_FALSE(in.IsZombie());
  EXPECT_EQ(4, in.GetNEvents());
  TLumvek read;
  for (unsigned int n = 1; n <= 4; ++n) {
    ASSERT_TRUE(in.ReadEvent(&read));
    // The first three events have run 10, and the one added in the update has run 11.
    rawtest::ExpectSameLumvek(rawtest::MakeLumvek(2, n == 4 ? 11 : 10, n), read);
  }
  // Running out of events is a false return, not an exception.
  EXPECT_FALSE(in.ReadEvent(&read));

  // Positions count from 0, so position 2 is the third event, number 3.
  in.Seek(2);
  ASSERT_TRUE(in.ReadEvent(&read));
  EXPECT_EQ(3u, read.GetEventHeader()->GetEventNo());

  in.Rewind();
  // Given a null pointer, the first call supplies a header object. The next call fills that same
  // object, so values from the earlier event are gone once it returns.
  TLumvekHeader* header = nullptr;
  ASSERT_TRUE(in.ReadEventHeader(&header));
  ASSERT_TRUE(header);
  TLumvekHeader* const given = header;
  EXPECT_EQ(1u, header->GetEventNo());
  ASSERT_TRUE(in.ReadEventHeader(&header));
  EXPECT_EQ(given, header);
  EXPECT_EQ(2u, header->GetEventNo());
  // The offset is 1000 plus the eye number 2; it does not come from the event number, which
  // happens to be 2 as well.
  EXPECT_EQ(1002u, header->GetMirrorTimeOffset(2));
  // Position 4 is one past the last of four events.
  in.Seek(4);
  EXPECT_FALSE(in.ReadEventHeader(&header));

  in.Close("");
  // Rewinding a closed file is accepted, but it brings no events back.
  in.Rewind();
  EXPECT_EQ(0, in.GetNEvents());
  EXPECT_FALSE(in.ReadEvent(&read));
}


TEST(TLumvekFile, MissingFileIsAZombieAndDamageIsReported)
{
  testdata::ScratchDir dir;
  {
    // ROOT reports a file it cannot open, and the capture takes in messages sent to the log during
    // this block.
    testdata::LogCapture log;
    TLumvekFile missing(dir.File("none.root").c_str(), "read", "", 1);
    EXPECT_TRUE(missing.IsZombie());
    EXPECT_EQ(0, missing.GetNEvents());
  }
  const std::string path = dir.File("damaged.root");
  {
    TLumvekFile out(path.c_str(), "recreate", "", 1);
    const TLumvek eye = rawtest::MakeLumvek(1, 1, 1);
    out.WriteEvent(&eye);
  }
  long record = 0;
  int length = 0;
  {
    TFile file(path.c_str());
    TKey* const key = file.GetKey("event0");
    ASSERT_TRUE(key);
    record = long(key->GetSeekKey() + key->GetKeylen());
    length = key->GetNbytes() - key->GetKeylen();
  }
  Damage(path, record, std::size_t(length), '\x7f');
  TLumvekFile in(path.c_str(), "read", "", 1);
  TLumvek read;
  // Unlike NorixFile, which returns a status, this reader throws on a damaged record. The position
  // has moved on by then, so the next call finds the end and returns false.
  EXPECT_THROW(in.ReadEvent(&read), utl::IOFailureException);
  EXPECT_FALSE(in.ReadEvent(&read));
}
