#ifndef _tests_ScratchDir_h_
#define _tests_ScratchDir_h_

// A fresh folder under the temporary directory for the files one test
// writes, removed with everything in it when the object goes. Each object
// gets a folder of its own, so tests running at once never share a file.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace testdata {

  class ScratchDir {
  public:
    explicit
    ScratchDir(const std::string& stem = "norix_test")
    {
      const char* const tmp = std::getenv("TMPDIR");
      const std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "_XXXXXX";
      std::vector<char> buf(pattern.begin(), pattern.end());
      buf.push_back('\0');
      if (mkdtemp(buf.data()))
        fPath = buf.data();
    }

    ~ScratchDir()
    {
      std::error_code ignored;
      if (!fPath.empty())
        std::filesystem::remove_all(fPath, ignored);
    }

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    /// Empty when the folder could not be made.
    const std::string& GetPath() const { return fPath; }

    std::string File(const std::string& name) const { return fPath + "/" + name; }

  private:
    std::string fPath;
  };

}

#endif
