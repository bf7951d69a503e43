#ifndef _tests_SharedData_h_
#define _tests_SharedData_h_

// Where the real files written by other programs are, for the tests that
// read them. The folder can be moved with NORIX_SHARED_DIR in the
// environment; tests skip when it is absent.

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace testdata {

  inline std::string
  SharedDir()
  {
    if (const char* const env = std::getenv("NORIX_SHARED_DIR"))
      return env;
    return NORIX_SHARED_DIR;
  }

  inline std::string
  SharedFile(const std::string& relative)
  {
    return SharedDir() + "/" + relative;
  }

  inline bool
  Exists(const std::string& path)
  {
    struct stat s;
    return stat(path.c_str(), &s) == 0;
  }

}

// Skips the current test when a file of the shared data is missing.
#define SKIP_WITHOUT_SHARED(relative)                                     \
  do {                                                                    \
    if (!testdata::Exists(testdata::SharedFile(relative)))                \
      GTEST_SKIP() << "shared data not found: " << testdata::SharedFile(relative); \
  } while (0)

#endif
