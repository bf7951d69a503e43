#ifndef _tests_vostrelfd_KeyRoundTrip_h_
#define _tests_vostrelfd_KeyRoundTrip_h_

// Writes a record as a key of a fresh ROOT file and reads it back through
// the streaming engine, as a native file's entry would be read.

#include <TFile.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>

namespace fdtest {

  class KeyFile {
  public:
    KeyFile()
    {
      char pattern[] = "/tmp/vostrelfd-keys-XXXXXX";
      const int fd = mkstemp(pattern);
      if (fd >= 0)
        close(fd);
      fPath = pattern;
    }
    ~KeyFile() { unlink(fPath.c_str()); }

    template<class T>
    std::unique_ptr<T>
    RoundTrip(const T& record)
    {
      {
        TFile file(fPath.c_str(), "recreate");
        EXPECT_GT(file.WriteObject(&record, "record"), 0);
        file.Close();
      }
      TFile file(fPath.c_str());
      T* read = nullptr;
      file.GetObject("record", read);
      EXPECT_NE(nullptr, read);
      return std::unique_ptr<T>(read);
    }

    const std::string& GetPath() const { return fPath; }

  private:
    std::string fPath;
  };

}

#endif
