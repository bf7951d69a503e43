#ifndef _tests_rawfiles_RawFileTestSetup_h_
#define _tests_rawfiles_RawFileTestSetup_h_

// What the raw-file tests share: events holding raw parts, reading a whole
// file, the keys of a ROOT file, damaging a stored record, limiting the
// size files may grow to, and a current ROOT directory of the test's own
// that every operation must leave current.

#include <io/EventFile.h>
#include <io/Status.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/TLumvek.h>
#include <rawdata/WimbEvent.h>

#include <evt/Event.h>

#include <tests/common/ScratchDir.h>

#include <TDirectory.h>
#include <TFile.h>
#include <TKey.h>
#include <TList.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace rawfiletest {

  /// An event whose raw part holds `sd` as surface-detector part.
  inline evt::Event
  WithRawSd(const WimbEvent& sd)
  {
    evt::Event event;
    event.MakeRawEvent();
    event.GetRawEvent().PushEvent(sd);
    return event;
  }


  /// An event whose raw part is `raw`.
  inline evt::Event
  WithRaw(const NorixEvent& raw)
  {
    evt::Event event;
    event.MakeRawEvent();
    event.GetRawEvent() = raw;
    return event;
  }


  inline evt::Event WithRaw(const WimbEvent& sd) { return WithRawSd(sd); }


  /// Writes an event holding each raw record (as WithRaw makes it) into a
  /// file of the kind.
  template<class Raw>
  void
  WriteRaw(const std::string& path, const io::Type type, const std::vector<Raw>& raws, const io::Mode mode)
  {
    io::EventFile file(path, mode, type);
    for (const Raw& raw : raws)
      file.Write(WithRaw(raw));
    file.Close();
  }


  /// An event whose raw part holds the eye events.
  inline evt::Event
  WithRawEyes(const std::vector<TLumvek>& eyes)
  {
    NorixEvent raw;
    for (const TLumvek& eye : eyes)
      raw.PushEvent(eye);
    return WithRaw(raw);
  }


  /// Every event the file gives while it answers eSuccess.
  inline std::vector<evt::Event>
  ReadAll(io::EventFile& file)
  {
    std::vector<evt::Event> events;
    evt::Event event;
    while (file.Read(event) == io::eSuccess)
      events.push_back(event);
    return events;
  }


  inline std::vector<evt::Event>
  ReadAll(const std::string& path, const io::Type type)
  {
    io::EventFile file(path, io::eRead, type);
    return ReadAll(file);
  }


  inline std::vector<std::string>
  Ids(const std::vector<evt::Event>& events)
  {
    std::vector<std::string> ids;
    for (const evt::Event& event : events)
      ids.push_back(event.GetHeader().GetId());
    return ids;
  }


  /// How often `part` occurs in `text`.
  inline std::size_t
  Count(const std::string& text, const std::string& part)
  {
    std::size_t n = 0;
    for (std::string::size_type at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
      ++n;
    return n;
  }


  /// "name;cycle" of every key of the file's top directory, in order.
  inline std::vector<std::string>
  KeyNames(const std::string& path)
  {
    const TDirectory* const before = TDirectory::CurrentDirectory();
    std::vector<std::string> names;
    {
      TFile file(path.c_str());
      const TList& keys = *file.GetListOfKeys();
      for (Int_t i = 0; i < keys.GetSize(); ++i) {
        const TKey& key = *static_cast<const TKey*>(keys.At(i));
        names.push_back(std::string(key.GetName()) + ";" + std::to_string(key.GetCycle()));
      }
    }
    TDirectory::CurrentDirectory() = const_cast<TDirectory*>(before);
    return names;
  }


  /// Overwrites the stored data of the key at `index` of the file's top
  /// directory with `value`, leaving its key header whole.
  inline void
  DamageRecord(const std::string& path, const int index, const char value = '\x7f')
  {
    long offset = 0;
    std::size_t length = 0;
    {
      const TDirectory* const before = TDirectory::CurrentDirectory();
      TFile file(path.c_str());
      const TKey& key = *static_cast<const TKey*>(file.GetListOfKeys()->At(index));
      offset = long(key.GetSeekKey() + key.GetKeylen());
      length = std::size_t(key.GetNbytes() - key.GetKeylen());
      TDirectory::CurrentDirectory() = const_cast<TDirectory*>(before);
    }
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(std::string(length, value).data(), std::streamsize(length));
  }


  /**
    Runs `f` in a child process (a gtest death test) in which files cannot
    grow beyond `limit` bytes, so that writing fails as on a full disk;
    the child exits with 0 when `f` answers true.
  */
  template<class F>
  [[noreturn]] void
  WithFileSizeLimit(const rlim_t limit, F f)
  {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size = { limit, limit };
    setrlimit(RLIMIT_FSIZE, &size);
    std::exit(f() ? 0 : 1);
  }


  /**
    A scratch folder and a ROOT file of the test's own made the current
    directory: every operation of a raw file must leave it current.
  */
  class RawFileTest : public ::testing::Test {
  protected:
    void
    SetUp() override
    {
      ASSERT_FALSE(fDir.GetPath().empty());
      fBefore = TDirectory::CurrentDirectory();
      fElsewhere.reset(new TFile(fDir.File("elsewhere.root").c_str(), "recreate"));
      fElsewhere->cd();
    }

    void
    TearDown() override
    {
      fElsewhere.reset();
      TDirectory::CurrentDirectory() = fBefore;
    }

    std::string File(const std::string& name) const { return fDir.File(name); }

    /// Whether the test's own directory is still the current one.
    bool StillCurrent() const { return TDirectory::CurrentDirectory() == fElsewhere.get(); }

    testdata::ScratchDir fDir;
    TDirectory* fBefore = nullptr;
    std::unique_ptr<TFile> fElsewhere;
  };

}

#endif
