#ifndef _tests_aireslib_AiresLibraryFixture_h_
#define _tests_aireslib_AiresLibraryFixture_h_

// The AIRES library as a test finds it after start-up: units, particle
// tables and the message table set, standard output (stream 6) caught in a
// string, the temporary folder and the log inside a folder of the test's
// own. The library's state is process-wide, so every test starts from here.

#include <io/AiresLibrary/FatalReport.h>
#include <io/AiresLibrary/conversion.h>
#include <io/AiresLibrary/errinit.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>

#include <common/ScratchDir.h>
#include <common/SharedData.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testdata {

  /// The lines of a text file.
  inline std::vector<std::string>
  FileLines(const std::string& path)
  {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line); )
      lines.push_back(line);
    return lines;
  }


  /// The text of the fatal report that f ends in, or "returned".
  template<class F>
  std::string
  FatalText(F f)
  {
    try {
      f();
    } catch (const aires::FatalReport& e) {
      return e.what();
    }
    return "returned";
  }


  class AiresLibraryTest : public ::testing::Test {
  protected:
    void
    SetUp() override
    {
      const char* const tmp = std::getenv("TMPDIR");
      fOldTmp = tmp ? tmp : "";
      fHadTmp = tmp != nullptr;
      setenv("TMPDIR", fScratch.GetPath().c_str(), 1);
      aires::AttachStream(aires::kStandardOutputStream, &fOut);
      aires::main_c1.pgmcode = 3001;
      aires::auxfi_c2.logclosed = 0;
      aires::auxfi_c2.logreporting = 0;
      aires::filenames_c1.stemlength = 0;
      SetLogStem(fScratch.File("test"));
      aires::setunits();
      aires::inipcledata();
      aires::clearerrmess();
      aires::errinit();
    }

    void
    TearDown() override
    {
      aires::RemoveScratchFiles();
      aires::CloseStream(aires::kLogStream);
      aires::AttachStream(aires::kStandardOutputStream, nullptr);
      if (fHadTmp)
        setenv("TMPDIR", fOldTmp.c_str(), 1);
      else
        unsetenv("TMPDIR");
    }

    /// The log file is the stem followed by ".lgf".
    void
    SetLogStem(const std::string& stem)
    {
      aires::filenames_c1.stem.F().Assign(stem);
      aires::filenames_c1.stemlength = int(stem.size());
    }

    /// What the library wrote on standard output, line by line; emptied.
    std::vector<std::string>
    TakeOutput()
    {
      std::vector<std::string> lines;
      std::istringstream in(fOut.str());
      for (std::string line; std::getline(in, line); )
        lines.push_back(line);
      fOut.str(std::string());
      return lines;
    }

    ScratchDir fScratch { "aireslib" };
    std::ostringstream fOut;

  private:
    std::string fOldTmp;
    bool fHadTmp = false;
  };

}

#endif
