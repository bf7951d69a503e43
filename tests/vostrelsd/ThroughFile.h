#ifndef _tests_vostrelsd_ThroughFile_h_
#define _tests_vostrelsd_ThroughFile_h_

// A record written into a ROOT file under a key and read back from it,
// through the class layouts the file stores.

#include <TDirectory.h>
#include <TFile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace sdtest {

  /// A scratch file name, removed at the end of scope.
  class ScratchFile {
  public:
    explicit ScratchFile(const std::string& stem) :
      fName(testing::TempDir() + "/vostrelsd-" + stem + "-" + std::to_string(::getpid()) + ".root")
    {
      std::remove(fName.c_str());
    }
    ~ScratchFile() { std::remove(fName.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Name() const { return fName; }

  private:
    std::string fName;
  };

  template<class Record>
  std::unique_ptr<Record>
  ThroughFile(const Record& record)
  {
    TDirectory* const saved = TDirectory::CurrentDirectory();
    const ScratchFile file(Record::Class_Name());
    {
      std::unique_ptr<TFile> out(TFile::Open(file.Name().c_str(), "recreate"));
      EXPECT_TRUE(out && out->IsOpen());
      if (!out)
        return nullptr;
      out->WriteObject(&record, "record");
      out->Close();
    }
    std::unique_ptr<TFile> in(TFile::Open(file.Name().c_str()));
    EXPECT_TRUE(in && in->IsOpen());
    Record* read = nullptr;
    if (in)
      in->GetObject("record", read);
    saved->cd();
    EXPECT_TRUE(read);
    return std::unique_ptr<Record>(read);
  }

}

#endif
