#ifndef _tests_corsika_CorsikaFileWriter_h_
#define _tests_corsika_CorsikaFileWriter_h_

// Writes small synthetic CORSIKA particle files, sub-block by sub-block, for
// the cases that the real files do not show (truncation, odd headers, codes).

#include <tests/common/ScratchDir.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace testcorsika {

  class FileWriter {
  public:
    explicit FileWriter(const bool thinned) : fThinned(thinned) { }

    unsigned int GetWords() const { return fThinned ? 312 : 273; }
    unsigned int GetParticleWords() const { return fThinned ? 8 : 7; }

    /// Appends a sub-block whose first word holds the four characters id (a
    /// particle sub-block when id is empty) and returns its index.
    unsigned int
    Add(const std::string& id = std::string())
    {
      fBlocks.push_back(std::vector<float>(GetWords(), 0.f));
      if (!id.empty())
        std::memcpy(&fBlocks.back()[0], id.data(), 4);
      return fBlocks.size() - 1;
    }

    float& Word(const unsigned int block, const unsigned int word) { return fBlocks.at(block).at(word); }

    /// A run header of the given version with one observation level.
    unsigned int
    AddRunHeader(const float version, const float run = 1)
    {
      const unsigned int b = Add("RUNH");
      Word(b, 1) = run;
      Word(b, 3) = version;
      Word(b, 4) = 1;
      const float hlay[5] = { -5.7795e5f, 4e5f, 1e6f, 4e6f, 1e7f };
      const float aatm[5] = { -186.555305f, -94.919f, 0.61289f, 0.f, 0.01128292f };
      const float batm[5] = { 1222.6562f, 1144.9069f, 1305.5948f, 540.1778f, 1.f };
      const float catm[5] = { 994186.38f, 878153.55f, 636143.04f, 772170.16f, 1e9f };
      for (unsigned int i = 0; i < 5; ++i) {
        Word(b, 249 + i) = hlay[i];
        Word(b, 254 + i) = aatm[i];
        Word(b, 259 + i) = batm[i];
        Word(b, 264 + i) = catm[i];
      }
      return b;
    }

    /// An event header: shower number, CORSIKA code, energy (GeV), version,
    /// observation level height (cm), zenith, first-interaction height (cm).
    unsigned int
    AddEventHeader(const float number, const float code = 14, const float energy = 100,
                   const float version = 7.5f, const float obsHeight = 1.4e5f,
                   const float theta = 0, const float zFirst = 2e6f)
    {
      const unsigned int b = Add("EVTH");
      Word(b, 1) = number;
      Word(b, 2) = code;
      Word(b, 3) = energy;
      Word(b, 6) = zFirst;
      Word(b, 10) = theta;
      Word(b, 45) = version;
      Word(b, 46) = 1;
      Word(b, 47) = obsHeight;
      return b;
    }

    unsigned int
    AddEventTrailer(const float number, const float particles = 0)
    {
      const unsigned int b = Add("EVTE");
      Word(b, 1) = number;
      Word(b, 6) = particles;
      return b;
    }

    unsigned int
    AddRunTrailer(const float events)
    {
      const unsigned int b = Add("RUNE");
      Word(b, 2) = events;
      return b;
    }

    /// Appends a particle record (description, px, py, pz, x, y, t, weight) to
    /// the last sub-block, opening a new particle sub-block when it is full
    /// or is not a particle sub-block.
    void
    AddParticle(const std::vector<float>& words)
    {
      if (fBlocks.empty() || fParticlesInLast >= 39 || !fLastIsParticles) {
        Add();
        fParticlesInLast = 0;
        fLastIsParticles = true;
      }
      std::vector<float>& b = fBlocks.back();
      for (unsigned int i = 0; i < GetParticleWords() && i < words.size(); ++i)
        b[fParticlesInLast * GetParticleWords() + i] = words[i];
      ++fParticlesInLast;
    }

    /// Ends the current particle sub-block, so that the next particle opens a new one.
    void EndParticles() { fLastIsParticles = false; }

    /// The bytes of the file: whole records of 21 sub-blocks between Fortran
    /// record markers, the last record filled up with zero sub-blocks.
    std::string
    Bytes()
      const
    {
      std::string out;
      const unsigned int subBytes = GetWords() * 4;
      const int marker = 21 * subBytes;
      const size_t n = fBlocks.size();
      for (size_t first = 0; first < n; first += 21) {
        out.append(reinterpret_cast<const char*>(&marker), 4);
        for (size_t i = first; i < first + 21; ++i) {
          if (i < n)
            out.append(reinterpret_cast<const char*>(fBlocks[i].data()), subBytes);
          else
            out.append(subBytes, '\0');
        }
        out.append(reinterpret_cast<const char*>(&marker), 4);
      }
      return out;
    }

    void
    Write(const std::string& path, const size_t cutAt = std::string::npos)
      const
    {
      const std::string bytes = Bytes();
      std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), std::min(cutAt, bytes.size()));
    }

  private:
    bool fThinned;
    std::vector<std::vector<float> > fBlocks;
    unsigned int fParticlesInLast = 0;
    bool fLastIsParticles = false;
  };


  /// A fresh folder for a test's files, removed afterwards.
  class ScratchDir : public testdata::ScratchDir {
  public:
    ScratchDir() : testdata::ScratchDir("corsika_test") { }
  };


  inline void
  CopyFile(const std::string& from, const std::string& to)
  {
    std::ifstream in(from.c_str(), std::ios::binary);
    std::ofstream out(to.c_str(), std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
  }


  inline std::string
  ReadBytes(const std::string& path)
  {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

}

#endif
