#ifndef _fuzz_FuzzFiles_h_
#define _fuzz_FuzzFiles_h_

// What every fuzz target that reads files needs: a scratch folder of the
// process's own for the bytes, writing them, a silenced logger, and a
// reading loop that cannot run on for ever.

#include <io/EventFile.h>
#include <io/Status.h>

#include <evt/Event.h>
#include <utl/ErrorLogger.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzzing {

  /// A folder of this process's own for the files it writes, removed at exit.
  struct ScratchFolder {
    explicit ScratchFolder(const std::string& prefix)
    {
      std::string pattern = "/tmp/" + prefix + "-XXXXXX";
      if (mkdtemp(&pattern[0]))
        fPath = pattern;
    }
    ~ScratchFolder()
    {
      std::error_code ignored;
      if (!fPath.empty())
        std::filesystem::remove_all(fPath, ignored);
    }
    std::string fPath;
  };

  inline std::ostream&
  NullStream()
  {
    static std::ostream sink(nullptr);
    return sink;
  }

  inline bool
  WriteFile(const std::string& path, const char* const data, const std::size_t size)
  {
    FILE* const out = std::fopen(path.c_str(), "wb");
    if (!out)
      return false;
    const bool ok = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && ok;
  }

  /// Sends the logger's messages nowhere, once per process.
  inline void
  SilenceLogger()
  {
    static const bool quiet = (utl::ErrorLogger::GetInstance().SetStream(NullStream()), true);
    (void)quiet;
  }

  /// Reads every event and hands each one read to `walk`. A file of
  /// `size` bytes whose events each take at least `smallestEvent` bytes
  /// cannot hold more events than that: a reading loop past it would
  /// never end.
  template<class Walk>
  void
  ReadEveryEvent(io::EventFile& file, const std::size_t size, const std::size_t smallestEvent, Walk walk)
  {
    const std::size_t maxReads = size / smallestEvent + 2;
    for (std::size_t n = 0;; ++n) {
      if (n > maxReads)
        __builtin_trap();
      evt::Event event;
      const io::Status status = file.Read(event);
      if (status == io::eEOF)
        break;
      if (status == io::eSuccess)
        walk(event);
    }
  }

}

#endif
