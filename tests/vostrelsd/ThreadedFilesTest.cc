// Threads that each write and then read their own native file, round after
// round (as a job that writes one output per thread): every file complete,
// every event as written. The ThreadSanitizer build runs these too.
#include "vostrelsd/SdTestEvent.h"

#include "common/ScratchDir.h"

#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <sevt/SEvent.h>
#include <utl/TimeStamp.h>

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace {

  const int kEventsPerFile = 12;

  evt::Event
  MakeEvent(const std::string& id, const int i)
  {
    evt::Event event;
    event.GetHeader().SetId(id);
    event.GetHeader().SetTime(utl::TimeStamp(1000000000 + i, 0));
    // Every other event with a full surface-detector part.
    if (i % 2 == 0) {
      event.MakeSEvent();
      sdtest::FillSEvent(event.GetSEvent());
    }
    return event;
  }

  std::string
  EventId(const int thread, const int round, const int i)
  {
    return "t" + std::to_string(thread) + "-r" + std::to_string(round) + "-e" + std::to_string(i);
  }

  /// Writes and reads back the thread's file `rounds` times; returns what
  /// went wrong, empty when nothing did.
  std::string
  WriteAndRead(const std::string& path, const int thread, const int rounds)
  {
    const evt::Event reference = MakeEvent("reference", 0);
  // Tank particles are left out of native files by default.
  sdtest::Expected stored;
  stored.fWithParticles = false;
    try {
      for (int round = 0; round < rounds; ++round) {
        {
          io::EventFile out(path, io::eNew, io::eVostrel);
          for (int i = 0; i < kEventsPerFile; ++i)
            out.Write(MakeEvent(EventId(thread, round, i), i));
          out.Close();
        }
        io::EventFile in(path, io::eRead, io::eVostrel);
        if (in.GetNEvents() != kEventsPerFile)
          return path + ": " + std::to_string(in.GetNEvents()) + " events in round " + std::to_string(round);
        evt::Event event;
        for (int i = 0; i < kEventsPerFile; ++i) {
          if (in.Read(event) != io::eSuccess)
            return path + ": event " + std::to_string(i) + " unreadable in round " + std::to_string(round);
          if (event.GetHeader().GetId() != EventId(thread, round, i) || event.HasSEvent() != (i % 2 == 0))
            return path + ": event " + std::to_string(i) + " is " + event.GetHeader().GetId();
          if (i == 0)
            sdtest::ExpectStoredEvent(reference.GetSEvent(), event.GetSEvent(), stored);
        }
        if (in.Read(event) != io::eEOF)
          return path + ": more events than written";
      }
    } catch (const std::exception& e) {
      return path + ": " + e.what();
    }
    return std::string();
  }

  void
  RunThreads(const int threads, const int rounds)
  {
    testdata::ScratchDir dir("threaded-files");
    ASSERT_FALSE(dir.GetPath().empty());
    std::vector<std::string> problems(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
      running.emplace_back([&, t]() {
        problems[t] = WriteAndRead(dir.File("thread" + std::to_string(t) + ".root"), t, rounds);
      });
    for (std::thread& t : running)
      t.join();
    for (const std::string& p : problems)
      EXPECT_EQ(p, "");
  }

}


TEST(ThreadedFiles, TwoThreadsEachWithTheirOwnFile)
{
  RunThreads(2, 12);
}


TEST(ThreadedFiles, FourThreadsEachWithTheirOwnFile)
{
  RunThreads(4, 8);
}
