#ifndef _bench_ScratchFolder_h_
#define _bench_ScratchFolder_h_

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace bench {

  // A private folder for a benchmark's files, made with mkdtemp so that two
  // runs on a shared machine never write into each other's files; it goes
  // with everything in it when the benchmark ends.
  class ScratchFolder {
  public:
    explicit
    ScratchFolder(const std::string& stem)
    {
      const char* const tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "_XXXXXX";
      if (mkdtemp(&pattern[0]))
        fPath = pattern;
    }

    ~ScratchFolder()
    {
      if (fPath.empty())
        return;
      std::error_code ignored;
      std::filesystem::remove_all(fPath, ignored);
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool IsMade() const { return !fPath.empty(); }
    const std::string& GetPath() const { return fPath; }
    std::string GetFile(const std::string& name) const { return fPath + "/" + name; }

  private:
    std::string fPath;
  };

}

#endif
