/*
 * Reads the showers of a CONEX ROOT file one at a time into an event. Opening finds the trees
 * Header and Shower, takes the two versions, checks the branches and loads the first header entry;
 * each read then fills a shower record bound to the tree and passes it with the header to
 * FillShowerSimData. The output version steers which branches are bound and where the depth bins
 * come from: below 2 the header gives one binning for the file, from 2 on each shower brings its
 * own. The trees write straight into the two records, so replacing a record or resizing its arrays
 * calls for binding again.
 */
#include <io/CONEXFile.h>
#include <io/CONEXHeader.h>
#include <io/CONEXShower.h>
#include <io/FillShowerSimData.h>

#include <EventIO/CONEX/CONEXFailure.h>
#include <EventIO/Interface/CurrentDirectoryGuard.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>
#include <utl/ErrorLogger.h>

#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <climits>
#include <cmath>
#include <exception>
#include <sstream>
#include <vector>

using namespace std;

namespace io {

  namespace {

    const double kDegree = 0.017453292519943295;
    // FillShowerSimData multiplies depths by the same value and Read divides by it to print
    // g/cm^2, so the two definitions must stay equal.
    const double kGramPerSquareCm = 6.241509744511525e33 / 1e-4;

    // No CONEX binning comes near this many depth bins (a horizontal
    // shower at 1 g/cm^2 has some 40000); a count beyond it is a broken
    // entry, not a reason to allocate gigabytes.
    const int kMaxBins = 1000000;

    // The stored float 1.2 widens to about 1.20000005, so a file stating 1.2 passes the comparison
    // with the double.
    bool HasAzimuth(const float v) { return double(v) >= 1.2; }
    bool HasSplitProfiles(const float v) { return double(v) >= 1.1; }
    bool HasDepthAxis(const float v) { return v >= 2.0f; }
    bool HasProfileCuts(const float v) { return v >= 2.5f; }


    // Memory bound for one look at a tree lives only as long as the look:
    // the tree must not keep its address, also when reading fails.
    class BindingsGuard {
    public:
      // Unbinding on entry keeps the look from also writing into a record bound earlier. That
      // binding is not restored afterwards: the caller has to map the record again.
      explicit BindingsGuard(TTree& tree) : fTree(tree) { fTree.ResetBranchAddresses(); }
      ~BindingsGuard() { fTree.ResetBranchAddresses(); }
      BindingsGuard(const BindingsGuard&) = delete;
      BindingsGuard& operator=(const BindingsGuard&) = delete;
    private:
      TTree& fTree;
    };


    // One step of the tree layer; its failures (corrupt baskets, arrays
    // longer than their bound memory) become the reader's own.
    template<class F>
    auto
    FromTree(const string& what, F step) -> decltype(step())
    {
      try {
        return step();
      } catch (const CONEXIOException&) {
        // A failure of the reader itself is already logged and worded, so it passes through
        // without a second log entry.
        throw;
      } catch (const exception& e) {
        CONEX_FAIL(what + ": " + e.what());
      }
    }


    // A branch and the test of the output version that decides whether the file must have it.
    struct BranchUse {
      const char* fName;
      bool (*fWanted)(float);
    };

    bool Always(float) { return true; }
    bool FixedBinning(const float v) { return v < 2.0f; }

    // Has to agree with the conditions in MapHeader: a branch bound there but not listed here
    // would go unchecked.
    const BranchUse kHeaderBranches[] = {
      { "Seed1", Always }, { "HEModel", Always }, { "Particle", Always },
      { "hadCut", Always }, { "emCut", Always }, { "hadThr", Always },
      { "muThr", Always }, { "emThr", Always }, { "delX", FixedBinning },
      { "LEModel", HasProfileCuts }, { "HiLowEgy", HasProfileCuts },
      { "haCut", HasProfileCuts }, { "muCut", HasProfileCuts },
      { "elCut", HasProfileCuts }, { "gaCut", HasProfileCuts },
    };

    // The counterpart for MapShower, with the same need to agree.
    const BranchUse kShowerBranches[] = {
      { "lgE", Always }, { "zenith", Always }, { "azimuth", HasAzimuth },
      { "Xfirst", Always }, { "X0", Always }, { "Xmax", Always }, { "Nmax", Always },
      { "p1", Always }, { "p2", Always }, { "p3", Always }, { "chi2", Always },
      { "nX", Always }, { "X", HasDepthAxis }, { "N", Always }, { "dEdX", Always },
      { "Mu", Always }, { "Gamma", HasSplitProfiles }, { "Electrons", HasSplitProfiles },
      { "dMu", HasSplitProfiles }, { "EGround", Always },
    };


    template<class T>
    void
    BindArray(TTree& tree, const char* const name, vector<T>& array)
    {
      // The tree gets the vector's present storage and length, so any reallocation of the vector
      // makes this binding stale.
      tree.SetBranchArrayAddress(name, array.data(), Long64_t(array.size()));
    }


    int
    CheckedBinCount(const double n, const string& where)
    {
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // too. The test precedes the conversion to int, which is undefined for values out of range.
      if (!(n >= 0 && n <= kMaxBins))
        CONEX_FAIL("Cannot read " + where + " - depth-bin count " + to_string(n) + " out of range");
      return int(n);
    }

  }


  CONEXFile::CONEXFile() { }


  CONEXFile::CONEXFile(const string& name, const Mode mode) :
    VEventFile(name, mode)
  {
    Open(name, mode);
  }


  CONEXFile::~CONEXFile()
  {
    // the trees, bound to the records, go with the file: release it first
    fFile.reset();
  }


  void
  CONEXFile::Open(const string& name, const Mode mode)
  {
    // An open file is given up before the mode is checked, so a refused Open also leaves the
    // previous file closed.
    if (fFile)
      Close();

    if (mode != eRead)
      CONEX_FAIL("Cannot open file " + name + " - CONEX files are read-only");
    DefaultOpen(name, mode);

    // TFile::Open makes the new file ROOT's current directory, so the guard has to exist before
    // that call.
    const CurrentDirectoryGuard guard;
    fFile.reset(FromTree("Cannot open file " + name + " - ERROR",
                         [&name] { return TFile::Open(name.c_str(), "", "", 1); }));
    if (!fFile || !fFile->IsOpen())
      CONEX_FAIL("Cannot open file " + name + " - ERROR");

    OpenTrees(name);
    ReadVersions();

    ostringstream info;
    info << " CONEX version " << fVersion << " Output version " << fROOTVersion;
    LOG_INFO(info);

    CheckBranches(name);

    // A version of 0 means that the header names none. Such a file with an old output version
    // still opens, but gets no shower record, and Read refuses it.
    const bool fixedBinning = fVersion > 0 && fROOTVersion < 2.0f;
    if (fixedBinning)
      ReadFixedBinning(name);

    fHeader.reset(new CONEXHeader);
    // FillShowerSimData starts bin i at i * delX + first depth: with delX 10 and first depth 5,
    // bin 3 starts at 35 g/cm^2.
    if (fixedBinning)
      fHeader->fFirstDepth = fFirstGrammageBin;
    // MapHeader binds no Version branch, so the value is copied by hand; Read needs it for the run
    // id.
    fHeader->fVersion = fVersion;
    MapHeader(fROOTVersion);
    // Only entry 0 is loaded, so the showers of a merged file all go with the first run's header.
    FromTree("Cannot read the header of CONEXFile " + name,
             [this] { return fHeaderTree->GetEntry(0); });
  }


  void
  CONEXFile::OpenTrees(const string& name)
  {
    const string failure = "Cannot open trees in file " + name + " - ERROR";
    TTree* header = nullptr;
    TTree* shower = nullptr;
    FromTree(failure, [&] { fFile->GetObject("Header", header); fFile->GetObject("Shower", shower); });
    if (!header || !shower)
      CONEX_FAIL(failure);
    // The members are set only once both trees are found. The trees belong to the file, so these
    // pointers end with it.
    fHeaderTree = header;
    fShowerTree = shower;
    // every run of a file has its header entry; without one nothing
    // would say what the showers are
    if (fHeaderTree->GetEntries() < 1)
      CONEX_FAIL("Cannot read the header of CONEXFile " + name + " - the tree Header is empty");
  }


  void
  CONEXFile::ReadVersions()
  {
    const string where = "Cannot read the versions of CONEXFile " + GetFilename();
    const BindingsGuard bindings(*fHeaderTree);
    // Without the branch the version stays 0; for the output version this selects the oldest
    // layout.
    fVersion = 0;
    if (fHeaderTree->GetBranch("Version")) {
      fHeaderTree->SetBranchAddress("Version", &fVersion);
      FromTree(where, [this] { return fHeaderTree->GetEntry(0); });
      fHeaderTree->ResetBranchAddresses();
    }
    fROOTVersion = 0;
    if (fHeaderTree->GetBranch("OutputVersion")) {
      fHeaderTree->SetBranchAddress("OutputVersion", &fROOTVersion);
      FromTree(where, [this] { return fHeaderTree->GetEntry(0); });
    }
  }


  // Every branch the output version reads must be there: a missing one
  // would leave its members at whatever they held before.
  void
  CONEXFile::CheckBranches(const string& name)
    const
  {
    // Output version 1.0, for example, needs neither azimuth nor X nor Gamma, while 2.5 needs X
    // and the separate profile cuts but no delX.
    for (const BranchUse& b : kHeaderBranches)
      if (b.fWanted(fROOTVersion) && !fHeaderTree->GetBranch(b.fName))
        CONEX_FAIL("Cannot find branch " + string(b.fName) + " of tree Header in file " + name + " - ERROR");
    for (const BranchUse& b : kShowerBranches)
      if (b.fWanted(fROOTVersion) && !fShowerTree->GetBranch(b.fName))
        CONEX_FAIL("Cannot find branch " + string(b.fName) + " of tree Shower in file " + name + " - ERROR");
  }


  // Outputs before version 2 bin every shower of a run alike, as the
  // header says; runs merged into one file must agree on it.
  void
  CONEXFile::ReadFixedBinning(const string& name)
  {
    // These two are not in kHeaderBranches because only the fixed binning reads them from the
    // header.
    for (const char* const branch : { "nX", "X" })
      if (!fHeaderTree->GetBranch(branch))
        CONEX_FAIL("Cannot find branch " + string(branch) + " of tree Header in file " + name + " - ERROR");

    const string where = "header of CONEXFile " + name;
    // The largest count over all header entries gives arrays that fit each merged run: runs of 100
    // and 120 bins get room for 120.
    const int nX = CheckedBinCount(FromTree("Cannot read the " + where,
                                            [this] { return fHeaderTree->GetMaximum("nX"); }),
                                   where);
    const double maxDelX = FromTree("Cannot read the " + where,
                                    [this] { return fHeaderTree->GetMaximum("delX"); });
    const double minDelX = FromTree("Cannot read the " + where,
                                    [this] { return fHeaderTree->GetMinimum("delX"); });
    // Equal extremes mean that all entries have the same bin width.
    if (maxDelX != minDelX)
      CONEX_FAIL("Cannot read from merged CONEXFile with different grammage binnings !!!!! Check your CONEX input.");

    // room for at least the first depth of a run without bins
    vector<float> depths(nX > 0 ? nX : 1, 0.f);
    {
      // The guard's scope ends before depths does, so the tree never holds the address of a dead
      // vector.
      const BindingsGuard bindings(*fHeaderTree);
      BindArray(*fHeaderTree, "X", depths);
      const Long64_t nEntries = fHeaderTree->GetEntries();
      for (Long64_t i = 0; i < nEntries; ++i) {
        FromTree("Cannot read the " + where, [this, i] { return fHeaderTree->GetEntry(i); });
        // The first entry sets the reference that the later ones must match exactly.
        if (i == 0)
          fFirstGrammageBin = depths[0];
        else if (depths[0] != fFirstGrammageBin)
          CONEX_FAIL("Cannot read from merged CONEXFile with incompatible shower content !!!!! "
                     "Check your CONEX merging or don't use merged CONEX files !!!");
      }
    }

    // This record keeps its size while the file is open, so one mapping serves all its showers.
    fShower.reset(new CONEXShower(nX));
    MapShower(fROOTVersion);
  }


  void
  CONEXFile::Close()
  {
    if (!fFile)
      return;
    // The file and its trees go before the records whose memory the trees are bound to.
    if (fFile->IsOpen())
      fFile->Close();
    fFile.reset();
    fShowerTree = nullptr;
    fHeaderTree = nullptr;
    fShower.reset();
    fHeader.reset();
  }


  void
  CONEXFile::Write(const evt::Event& /*event*/)
  {
    CONEX_FAIL("Cannot write to CONEXFile - read-only file");
  }


  Status
  CONEXFile::Read(evt::Event& event)
  {
    if (!fFile)
      return eFail;
    // Open creates the header record only after trees, versions, branches and binning have passed,
    // so a null one shows that Open threw on the way. Testing it first also keeps GetNEvents from
    // meeting a null tree.
    if (!fHeader)
      CONEX_FAIL("Cannot read from CONEXFile " + GetFilename() + " - the file did not open correctly");
    // CONEXRandomFile draws entries without moving the position, so there this test does not end
    // the reading after n showers; it does stop an empty file before a draw.
    if (!fFile->IsOpen() || fCurrentPosition >= unsigned(GetNEvents()))
      return eEOF;
    // From output version 2 on a missing record is normal before the first shower, since
    // ReadShowerBinCount creates it.
    if (!fShower && !HasDepthAxis(fROOTVersion))
      CONEX_FAIL("Cannot read from CONEXFile " + GetFilename() +
                 " - its header gives no CONEX version and so no depth binning");

    // With an old shower still in place, energy and angles are overwritten, but profiles and a fit
    // it already has are kept.
    if (event.HasSimShower())
      LOG_WARNING("Event not cleared - has SimShower");
    else
      event.MakeSimShower();
    evt::ShowerSimData& shower = event.GetSimShower();

    // The position moves on before anything is read, so after a broken entry has thrown, the next
    // sequential read takes the one behind it.
    const unsigned int entry = NextEntry();
    // Has to come before ReadShowerEntry, which writes into the arrays sized and bound here.
    if (HasDepthAxis(fROOTVersion))
      ReadShowerBinCount(entry);
    ReadShowerEntry(entry);

    FillShowerSimData(*fHeader, *fShower, fROOTVersion, shower, 0);

    shower.SetShowerNumber(entry);
    ostringstream runId;
    // All parts come from the header, so showers of one file share the run id and differ by shower
    // number, the entry counted from 0.
    runId << "cx_" << fHeader->fVersion << "_" << fHeader->fHighEnergyModel << "_" << fHeader->fSeed;
    shower.SetShowerRunId(runId.str());

    ostringstream info;
    info << "\n\t ----------- CONEX ------------- "
            "\n\t version:    " << fROOTVersion <<
            "\n\t xmax/g*cm2: ";
    // FillShowerSimData stores no fit when chi-square per degree of freedom is not between 0 and
    // 1e13.
    if (shower.HasGHParameters())
      info << shower.GetGHParameters().GetXMax() / kGramPerSquareCm;
    else
      info << "no fit";
    info << "\n\t energy/eV:  " << shower.GetEnergy() <<
            "\n\t zenith/deg: " << shower.GetZenith() / kDegree <<
            "\n\t ----------- CONEX ------------- ";
    LOG_INFO(info);

    return eSuccess;
  }


  // Outputs from version 2 on bin each shower on its own: the arrays are
  // sized to the entry's count before the entry is read.
  void
  CONEXFile::ReadShowerBinCount(const unsigned int entry)
  {
    const string where = "shower " + to_string(entry) + " of CONEXFile " + GetFilename();
    int nX = 0;
    {
      // Only nX may be bound here: arrays still sized for a previous shower of 300 bins could not
      // take an entry of 500.
      const BindingsGuard bindings(*fShowerTree);
      fShowerTree->SetBranchAddress("nX", &nX);
      FromTree("Cannot read " + where, [this, entry] { return fShowerTree->GetEntry(entry); });
    }
    CheckedBinCount(nX, where);
    if (!fShower)
      fShower.reset(new CONEXShower(0));
    // This replaces the storage of the arrays, and the guard has dropped all addresses, so
    // MapShower must follow before the next GetEntry.
    fShower->SetVectorLength(nX);
    MapShower(fROOTVersion);
  }


  void
  CONEXFile::ReadShowerEntry(const unsigned int entry)
  {
    const string where = "shower " + to_string(entry) + " of CONEXFile " + GetFilename();
    FromTree("Cannot read " + where, [this, entry] { return fShowerTree->GetEntry(entry); });
    // the binning of an old output is the header's: an entry with more
    // bins than its largest count was merged from another run
    if (fShower->fNX < 0 || fShower->fNX > fShower->GetCapacity())
      CONEX_FAIL("Cannot read " + where + " - its " + to_string(fShower->fNX) +
                 " depth bins exceed the header's " + to_string(fShower->GetCapacity()));
  }


  Status
  CONEXFile::FindEvent(const unsigned int eventId)
  {
    // The id of an event is its entry index, the same number Read stores as shower number.
    return GotoPosition(eventId);
  }


  Status
  CONEXFile::GotoPosition(const unsigned int position)
  {
    // The position just past the last shower is allowed and makes the next Read return eEOF: with
    // 10 showers, 10 is accepted and 11 fails.
    if (position > unsigned(GetNEvents()))
      return eFail;
    fCurrentPosition = position;
    return eSuccess;
  }


  int
  CONEXFile::GetNEvents()
  {
    // A closed file throws here instead of counting as empty, and so does GotoPosition, which asks
    // for this count.
    if (!fShowerTree)
      CONEX_FAIL("Cannot request number of events from NULL tree");
    const Long64_t n = fShowerTree->GetEntries();
    // The count is capped, not wrapped: 3000000000 entries are reported as 2147483647.
    return n > INT_MAX ? INT_MAX : int(n);
  }


  unsigned int
  CONEXFile::NextEntry()
  {
    // Returns the current entry and then advances; CONEXRandomFile puts a random draw in place of
    // this.
    return fCurrentPosition++;
  }


  // Binds the members of the present fHeader, so it has to run again whenever that record is
  // replaced.
  void
  CONEXFile::MapHeader(const float v)
  {
    CONEXHeader& h = *fHeader;
    TTree& t = *fHeaderTree;
    t.SetBranchAddress("Seed1", &h.fSeed);
    t.SetBranchAddress("HEModel", &h.fHighEnergyModel);
    t.SetBranchAddress("Particle", &h.fParticleID);
    t.SetBranchAddress("hadCut", &h.fECutHadrons);
    t.SetBranchAddress("emCut", &h.fECutEM);
    t.SetBranchAddress("hadThr", &h.fEThrHadrons);
    t.SetBranchAddress("muThr", &h.fEThrMuons);
    t.SetBranchAddress("emThr", &h.fEThrEM);
    if (v < 2.0f)
      t.SetBranchAddress("delX", &h.fDelX);
    if (HasProfileCuts(v)) {
      t.SetBranchAddress("LEModel", &h.fLowEnergyModel);
      t.SetBranchAddress("HiLowEgy", &h.fHighLowEnergy);
      t.SetBranchAddress("haCut", &h.fECutLongProfHadrons);
      t.SetBranchAddress("muCut", &h.fECutLongProfMuons);
      t.SetBranchAddress("elCut", &h.fECutLongProfElectrons);
      t.SetBranchAddress("gaCut", &h.fECutLongProfPhotons);
    }
  }


  // Run after each SetVectorLength, since the bound array addresses are those of the storage at
  // the time of the call.
  void
  CONEXFile::MapShower(const float v)
  {
    CONEXShower& s = *fShower;
    TTree& t = *fShowerTree;
    t.SetBranchAddress("lgE", &s.fLogE);
    t.SetBranchAddress("zenith", &s.fZenith);
    if (HasAzimuth(v))
      t.SetBranchAddress("azimuth", &s.fAzimuth);
    t.SetBranchAddress("Xfirst", &s.fXfirst);
    t.SetBranchAddress("X0", &s.fX0);
    t.SetBranchAddress("Xmax", &s.fXmax);
    t.SetBranchAddress("Nmax", &s.fNmax);
    t.SetBranchAddress("p1", &s.fP1);
    t.SetBranchAddress("p2", &s.fP2);
    t.SetBranchAddress("p3", &s.fP3);
    t.SetBranchAddress("chi2", &s.fChi2);
    t.SetBranchAddress("nX", &s.fNX);
    // Older outputs leave fX at zero; their depths are computed from the header instead.
    if (HasDepthAxis(v))
      BindArray(t, "X", s.fX);
    BindArray(t, "N", s.fN);
    BindArray(t, "dEdX", s.fdEdX);
    BindArray(t, "Mu", s.fNmu);
    // Below 1.1 these arrays stay zero, and FillShowerSimData takes electrons as charged minus
    // muons: 100 charged with 5 muons give 95.
    if (HasSplitProfiles(v)) {
      BindArray(t, "Gamma", s.fNgam);
      BindArray(t, "Electrons", s.fNele);
      BindArray(t, "dMu", s.fMuProd);
    }
    t.SetBranchArrayAddress("EGround", s.fGroundEnergy, 3);
  }

}
