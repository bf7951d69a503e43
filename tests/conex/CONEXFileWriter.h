/*
 * Turns vectors of plain entry structs into one ROOT file whose set of branches depends on the
 * output version and on the omitted names in Layout. Write opens the file and fills the two trees
 * one after the other. In both, the branches are first bound to the addresses of local variables,
 * and the entries are then copied into those variables one at a time before Fill. Those buffers
 * must therefore keep their address and size from the first Add to the last Fill.
 */
#ifndef _tests_conex_CONEXFileWriter_h_
#define _tests_conex_CONEXFileWriter_h_

// Writes small CONEX-like files with the ROOT layer's leaf-list trees,
// laid out as CONEX writes them for a given output version: a "Header"
// tree with one entry per run and a "Shower" tree with one entry per
// shower, the arrays counted by the "nX" branch.

#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <tests/common/ScratchDir.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace testconex {

  struct HeaderEntry {
    float fVersion = 4.37f;
    int fSeed = 1234;
    int fHEModel = 6;
    int fLEModel = 2;
    int fParticle = 100;
    float fHiLowEgy = 80;
    float fHadCut = 1;
    float fEMCut = 0.001f;
    float fHadThr = 0.1f;
    float fMuThr = 0.2f;
    float fEMThr = 0.3f;
    float fHaCut = 10;
    float fMuCut = 2;
    float fElCut = 0.002f;
    float fGaCut = 0.003f;
    // fixed binning of outputs before 2
    float fDelX = 10;
    // Written only for output versions below 2; its length becomes the header's nX.
    std::vector<float> fX = { 0.5f, 10.5f, 20.5f, 30.5f };
  };


  // The arrays may differ in length: the length of fN sets nX, longer arrays are cut to it and
  // shorter ones are filled up with zeros.
  struct ShowerEntry {
    float fLogE = 19;
    float fZenith = 60;
    float fAzimuth = 30;
    float fXfirst = 15;
    float fX0 = -40;
    float fXmax = 750;
    float fNmax = 6e9f;
    float fP1 = 60;
    float fP2 = -0.01f;
    float fP3 = 1e-5f;
    float fChi2 = 2;
    std::vector<float> fX = { 0, 20, 40, 70 };
    std::vector<float> fN = { 10, 100, 50, 5 };
    std::vector<float> fdEdX = { 1, 2, 3, 4 };
    std::vector<float> fMu = { 1, 30, 20, 8 };
    std::vector<float> fGamma = { 1000, 1001, 1002, 1003 };
    std::vector<float> fElectrons = { 500, 501, 502, 503 };
    std::vector<float> fdMu = { -0.5f, 0.5f, 1.5f, 2.5f };
    float fEGround[3] = { 100, 10, 1e6f };

    /// Bins of the shower: the length of its particle-number array.
    int GetNX() const { return int(fN.size()); }
  };


  struct Layout {
    float fOutputVersion = 2.51f;
    /// Outputs of version 0 have no "OutputVersion" branch.
    bool fHasOutputVersion = true;
    /// Branches left out, to make broken files.
    std::set<std::string> fOmit;
  };


  class CONEXFileWriter {
  public:
    explicit CONEXFileWriter(const Layout& layout) : fLayout(layout) { }

    void
    Write(const std::string& path, const std::vector<HeaderEntry>& headers,
          const std::vector<ShowerEntry>& showers)
    {
      // Opening a TFile makes it ROOT's current directory. The old one is put back only after the
      // file object is gone, so the caller is not left with a directory that no longer exists.
      TDirectory* const saved = TDirectory::CurrentDirectory();
      {
        // An existing file at this path is overwritten. The file is now the current directory, so
        // the trees made in the next two calls attach to it and belong to it; closing it deletes
        // them, which is why they are made with new and never deleted here.
        TFile file(path.c_str(), "recreate");
        WriteHeader(headers);
        WriteShowers(showers);
        file.Close();
      }
      TDirectory::CurrentDirectory() = saved;
    }

  private:
    bool Wants(const std::string& name) const { return !fLayout.fOmit.count(name); }
    float V() const { return fLayout.fOutputVersion; }

    // The leaf list is the branch name followed by the given suffix: "X" and "[nX]/F" give
    // "X[nX]/F". ROOT keeps the address, so it must stay valid until the last Fill.
    template<class T>
    void
    Add(TTree& t, const char* const name, T* const address, const std::string& leaves)
    {
      if (Wants(name))
        t.Branch(name, address, (std::string(name) + leaves).c_str());
    }

    void
    WriteHeader(const std::vector<HeaderEntry>& headers)
    {
      TTree* const t = new TTree("Header", "run header");
      HeaderEntry h;
      int nX = 0;
      // Starting at 1 gives x a real address even without headers or with empty axes. Taking the
      // longest axis means x is never resized after its address is bound.
      std::size_t room = 1;
      for (const HeaderEntry& e : headers)
        room = std::max(room, e.fX.size());
      std::vector<float> x(room);
      float outputVersion = V();
      Add(*t, "Seed1", &h.fSeed, "/I");
      Add(*t, "Particle", &h.fParticle, "/I");
      Add(*t, "Version", &h.fVersion, "/F");
      if (fLayout.fHasOutputVersion)
        Add(*t, "OutputVersion", &outputVersion, "/F");
      Add(*t, "HEModel", &h.fHEModel, "/I");
      Add(*t, "hadCut", &h.fHadCut, "/F");
      Add(*t, "emCut", &h.fEMCut, "/F");
      Add(*t, "hadThr", &h.fHadThr, "/F");
      Add(*t, "muThr", &h.fMuThr, "/F");
      Add(*t, "emThr", &h.fEMThr, "/F");
      // nX has to be added before X, because ROOT looks up the counter named in "[nX]" among the
      // leaves the tree already has.
      if (V() < 2) {
        Add(*t, "delX", &h.fDelX, "/F");
        Add(*t, "nX", &nX, "/I");
        Add(*t, "X", x.data(), "[nX]/F");
      }
      if (V() >= 2.5f) {
        Add(*t, "LEModel", &h.fLEModel, "/I");
        Add(*t, "HiLowEgy", &h.fHiLowEgy, "/F");
        Add(*t, "haCut", &h.fHaCut, "/F");
        Add(*t, "muCut", &h.fMuCut, "/F");
        Add(*t, "elCut", &h.fElCut, "/F");
        Add(*t, "gaCut", &h.fGaCut, "/F");
      }
      for (const HeaderEntry& e : headers) {
        // Assigning into h keeps its address, so the bound branches see the new values. The axis
        // goes through x instead, since a vector's own storage may move.
        h = e;
        nX = int(e.fX.size());
        std::copy(e.fX.begin(), e.fX.end(), x.begin());
        t->Fill();
      }
      t->Write();
    }

    void
    WriteShowers(const std::vector<ShowerEntry>& showers)
    {
      TTree* const t = new TTree("Shower", "showers");
      ShowerEntry s;
      int nX = 0;
      std::size_t room = 1;
      for (const ShowerEntry& e : showers)
        room = std::max(room, std::size_t(e.GetNX()));
      // The index ties a branch to its source: the order here must match that of sources in the
      // fill loop below, from 0 for X to 6 for dMu.
      std::vector<std::vector<float>> arrays(7, std::vector<float>(room));
      Add(*t, "lgE", &s.fLogE, "/F");
      Add(*t, "zenith", &s.fZenith, "/F");
      // The float is compared as a double: 1.2f is about 1.20000005, so version 1.2f passes.
      if (double(V()) >= 1.2)
        Add(*t, "azimuth", &s.fAzimuth, "/F");
      Add(*t, "Xfirst", &s.fXfirst, "/F");
      Add(*t, "X0", &s.fX0, "/F");
      Add(*t, "Xmax", &s.fXmax, "/F");
      Add(*t, "Nmax", &s.fNmax, "/F");
      Add(*t, "p1", &s.fP1, "/F");
      Add(*t, "p2", &s.fP2, "/F");
      Add(*t, "p3", &s.fP3, "/F");
      Add(*t, "chi2", &s.fChi2, "/F");
      Add(*t, "nX", &nX, "/I");
      if (V() >= 2)
        Add(*t, "X", arrays[0].data(), "[nX]/F");
      Add(*t, "N", arrays[1].data(), "[nX]/F");
      Add(*t, "dEdX", arrays[2].data(), "[nX]/F");
      Add(*t, "Mu", arrays[3].data(), "[nX]/F");
      if (double(V()) >= 1.1) {
        Add(*t, "Gamma", arrays[4].data(), "[nX]/F");
        Add(*t, "Electrons", arrays[5].data(), "[nX]/F");
        Add(*t, "dMu", arrays[6].data(), "[nX]/F");
      }
      Add(*t, "EGround", s.fEGround, "[3]/F");
      for (const ShowerEntry& e : showers) {
        s = e;
        nX = e.GetNX();
        const std::vector<float>* const sources[] = { &e.fX, &e.fN, &e.fdEdX, &e.fMu,
                                                      &e.fGamma, &e.fElectrons, &e.fdMu };
        for (int k = 0; k < 7; ++k) {
          // Clears what a longer earlier shower left behind. With nX = 4 and only two muon values,
          // the last two bins are stored as 0.
          std::fill(arrays[k].begin(), arrays[k].end(), 0.f);
          std::copy_n(sources[k]->begin(), std::min<std::size_t>(sources[k]->size(), nX),
                      arrays[k].begin());
        }
        t->Fill();
      }
      t->Write();
    }

    Layout fLayout;
  };


  /// A fresh folder for a test's files, removed afterwards.
  class ScratchDir : public testdata::ScratchDir {
  public:
    ScratchDir() : testdata::ScratchDir("conex_test") { }
  };

}

#endif
