#ifndef _tests_showerrecords_RecordRoundTrip_h_
#define _tests_showerrecords_RecordRoundTrip_h_

// Streams a record through a scratch ROOT file and back, so that the
// tests see what a reader of the stored layout gets.

#include <TFile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace showertest {

  class ScratchFile {
  public:
    explicit ScratchFile(const std::string& stem) :
      fName(testing::TempDir() + "/showerrecords-" + stem + "-" + std::to_string(::getpid()) + ".root")
    {
      std::remove(fName.c_str());
    }
    ~ScratchFile() { std::remove(fName.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const char* c_str() const { return fName.c_str(); }
  private:
    std::string fName;
  };

  /// The record as read back from a file it was written to; null when
  /// the file holds none.
  template<class Record>
  std::unique_ptr<Record>
  RoundTrip(const Record& record)
  {
    ScratchFile name(Record::Class_Name());
    {
      TFile out(name.c_str(), "recreate");
      out.WriteObject(&record, "record");
      out.Close();
    }
    TFile in(name.c_str());
    Record* read = nullptr;
    in.GetObject("record", read);
    return std::unique_ptr<Record>(read);
  }

}

#endif
