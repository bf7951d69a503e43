#ifndef _tests_root_TestFiles_h_
#define _tests_root_TestFiles_h_

// Scratch file names and file contents for the tests of the ROOT layer.

#include <TDirectory.h>
#include <TObjString.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace roottest {

  /// A file name in the test scratch folder, removed at the end of scope.
  class ScratchFile {
  public:
    explicit ScratchFile(const std::string& stem) :
      fName(testing::TempDir() + "/" + stem + "-" + std::to_string(::getpid()) + ".root")
    {
      std::remove(fName.c_str());
    }
    ~ScratchFile() { std::remove(fName.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const char* c_str() const { return fName.c_str(); }
    const std::string& Name() const { return fName; }
  private:
    std::string fName;
  };

  inline std::vector<char>
  ReadAll(const std::string& name)
  {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  inline void
  WriteAll(const std::string& name, const std::vector<char>& data)
  {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
  }

  /// The text of the TObjString `namecycle` of `d`, "<none>" without one.
  inline std::string
  ReadString(TDirectory& d, const char* const namecycle)
  {
    std::unique_ptr<TObject> o(d.Get(namecycle));
    const TObjString* const s = dynamic_cast<const TObjString*>(o.get());
    return s ? s->GetString().Data() : std::string("<none>");
  }

  inline std::uint32_t
  BigEndian32(const std::vector<char>& d, const std::size_t at)
  {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v = v << 8 | static_cast<unsigned char>(d.at(at + i));
    return v;
  }

}

#endif
