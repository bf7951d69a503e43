#include <io/CorsikaShowerFile.h>
#include <io/CorsikaIOException.h>
#include <io/CorsikaShowerFileParticleIterator.h>
#include <io/CorsikaUtilities.h>

#include <evt/AtmosphereParameters.h>
#include <evt/Event.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/ShowerSimData.h>

#include <fwk/CentralConfig.h>

#include <utl/Branch.h>
#include <utl/ErrorLogger.h>
#include <utl/ShowerParticleList.h>
#include <utl/TabulatedFunction.h>
#include <utl/TabularStream.h>

#include <boost/format.hpp>

#include <algorithm>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

using namespace std;
using namespace io::Corsika;

namespace io {

  namespace {

    const double kCentimeter = 0.01;
    const double kGeV = 1e9;
    const double kGram = 6.241509744511525e33;
    const double kGramPerSquareCentimeter = kGram / 1e-4;
    const double kGramPerCubicCentimeter = kGram / 1e-6;
    const double kDepthStep = 6.2415097445115254e35;   // 0.01 g/cm^2
    const double kSpeedOfLight = 0.299792458;
    const double kEarthRadius = 6371315;
    const double kTopOfAtmosphere = 112829.2;
    const double kDegree = 0.017453292519943295;
    const double kPi = 3.14159265358979323846;

    // A run header or shower without a header or trailer among the first
    // this many sub-blocks is no CORSIKA particle file of that layout.
    const unsigned int kMaxBlocksWithoutHeader = 400;

    // Fortran record markers at the start of a file: the byte counts of a
    // record of 21 sub-blocks in each layout.
    const int kUnthinnedMarker = 21 * 273 * 4;
    const int kThinnedMarker = 21 * 312 * 4;

    // Slant depths beyond this many steps (2e5 g/cm^2, far beyond a
    // horizontal track through the whole atmosphere) come from a broken
    // atmosphere and end the integration.
    const unsigned int kMaxSlantSteps = 20000000;

    // Positions of header and trailer of a shower that the file lacks: a
    // shower cut short by the end of the file, or one whose header or
    // trailer is damaged (no longer tagged as such).
    const PositionType kTrailerCutOff = numeric_limits<PositionType>::max();
    const PositionType kTrailerMissing = kTrailerCutOff - 1;
    const PositionType kHeaderMissing = kTrailerCutOff;

    [[noreturn]] void
    Fail(const string& message)
    {
      LOG_ERROR(message);
      throw CorsikaIOException(message);
    }


    enum ELayout {
      eUnknownLayout,
      eUnthinnedLayout,
      eThinnedLayout
    };

    ELayout
    LayoutFromMarker(const string& fileName)
    {
      ifstream in(fileName.c_str(), ios::binary);
      int marker = 0;
      if (!in.read(reinterpret_cast<char*>(&marker), sizeof(marker)))
        return eUnknownLayout;
      if (marker == kUnthinnedMarker)
        return eUnthinnedLayout;
      if (marker == kThinnedMarker)
        return eThinnedLayout;
      return eUnknownLayout;
    }


    // A float of the file as an int; values without one (NaN, out of range)
    // give the fallback, so that a corrupt word cannot cause undefined
    // behaviour.
    int
    ToInt(const double value, const int fallback = 0)
    {
      if (!(value > double(numeric_limits<int>::min()) - 1 &&
            value < double(numeric_limits<int>::max()) + 1))
        return fallback;
      return int(value);
    }


    // Vertical depth (internal units) at a height (m): the layer is chosen by
    // the magnitude of the height, the formula takes it with its sign.
    double
    DepthVsHeight(const AtmosphereParameters& a, const double height)
    {
      const double h = height / kCentimeter;
      const double absH = fabs(h);
      int l = 0;
      for (int i = 4; i >= 1; --i)
        if (absH > a.HLAY[i]) {
          l = i;
          break;
        }
      const double depth = l < 4 ?
        a.AATM[l] + a.BATM[l] * exp(-h / a.CATM[l]) :
        a.AATM[4] - h * a.BATM[4] / a.CATM[4];
      return depth * kGramPerSquareCentimeter;
    }


    // The layer whose density formula holds at a height (cm); -1 below the
    // lowest layer and in gaps between layers, where there is no air.
    int
    DensityLayer(const AtmosphereParameters& a, const double h)
    {
      if (h >= a.HLAY[4])
        return 4;
      for (int l = 0; l < 4; ++l)
        if (a.HLAY[l] <= h && h < a.HLAY[l + 1])
          return l;
      return -1;
    }


    // Density (internal units) of a layer's formula at a height (cm).
    double
    LayerDensity(const AtmosphereParameters& a, const int l, const double h)
    {
      double rho = 0;
      if (l == 4)
        rho = a.BATM[4] / a.CATM[4];
      else if (l >= 0)
        rho = a.BATM[l] / a.CATM[l] * exp(-h / a.CATM[l]);
      return rho * kGramPerCubicCentimeter;
    }


    // A lower bound of the number of steps of the slant-depth integration
    // from hFirst up to top (m): a step starting at height h rises at most
    // kDepthStep / rho(h). The heights are cut where a layer begins; within
    // a piece the formula is monotonic, so its least density lies at an end,
    // and a step from a lower piece can reach no further than that piece's
    // end plus its longest step. Air-free pieces end the count.
    double
    MinSlantSteps(const AtmosphereParameters& a, const double hFirst, const double top)
    {
      vector<double> cuts = { hFirst, top };
      for (unsigned int i = 0; i < AtmosphereParameters::kLayers; ++i) {
        const double c = a.HLAY[i] * kCentimeter;
        if (c > hFirst && c < top)
          cuts.push_back(c);
      }
      sort(cuts.begin(), cuts.end());
      double steps = 0;
      double reach = hFirst;
      for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = cuts[i];
        const double hi = cuts[i + 1];
        if (!(hi > lo))
          continue;
        const int l = DensityLayer(a, 0.5 * (lo + hi) / kCentimeter);
        const double ends[3] = { LayerDensity(a, l, lo / kCentimeter), LayerDensity(a, l, hi / kCentimeter),
                                 LayerDensity(a, DensityLayer(a, lo / kCentimeter), lo / kCentimeter) };
        double rho = ends[0];
        for (const double r : ends)
          rho = r < rho ? r : rho;
        if (!(ends[0] > 0 && ends[1] > 0 && ends[2] > 0))
          break;
        const double longest = kDepthStep / rho;
        if (hi > reach)
          steps += (hi - max(lo, reach)) / longest;
        reach = max(reach, hi + longest);
      }
      return steps;
    }


    // Heights beyond this (100,000 km) are no heights in an atmosphere.
    const float kMaxHeight = 1e10f;   // cm

    // What makes the header and trailer of a shower impossible for a real
    // shower: each value that is not a finite number or lies outside the
    // range of what it measures, with that range; empty when there is none.
    // (The trailer's fit is left to the test of the fit.)
    template<class BlockType>
    string
    ImpossibleValues(const typename BlockType::EventHeader& h,
                     const typename BlockType::EventTrailer& t, const bool thinned)
    {
      const float kRightAngle = 1.5707963267948966;
      const float kTurn = 6.283185307179586;
      ostringstream out;
      const auto require = [&out](const bool ok, const char* const what, const float value,
                                  const char* const range) {
        if (!ok)
          out << (out.tellp() > 0 ? "; " : "") << what << " " << value << " (" << range << ")";
      };
      const auto height = [](const float v) { return isfinite(v) && fabs(v) < kMaxHeight; };
      const auto atLeastZero = [](const float v) { return isfinite(v) && v >= 0; };

      require(isfinite(h.fEventNumber), "shower number", h.fEventNumber, "a number");
      require(isfinite(h.fParticleId) && h.fParticleId > 0, "primary code", h.fParticleId, "above 0");
      require(isfinite(h.fEnergy) && h.fEnergy > 0, "primary energy", h.fEnergy, "GeV, above 0");
      require(isfinite(h.fTheta) && h.fTheta >= 0 && h.fTheta <= kRightAngle,
              "zenith angle", h.fTheta, "rad, 0 to 90 degrees");
      require(isfinite(h.fPhi) && fabs(h.fPhi) <= kTurn, "azimuth", h.fPhi, "rad, -360 to 360 degrees");
      require(height(h.fZFirst), "height of the first interaction", h.fZFirst, "cm, below 1e10 cm");
      require(height(h.fStartingHeight), "starting height", h.fStartingHeight, "cm, below 1e10 cm");
      require(isfinite(h.fVersion) && h.fVersion > 0, "version", h.fVersion, "above 0");
      const bool levels = isfinite(h.fObservationLevels) && h.fObservationLevels >= 1 &&
        h.fObservationLevels < BlockType::kMaxObservationLevels + 1;
      require(levels, "number of observation levels", h.fObservationLevels, "1 to 10");
      for (int i = 0; levels && i < int(h.fObservationLevels); ++i)
        require(height(h.fObservationHeight[i]), "observation height", h.fObservationHeight[i],
                "cm, below 1e10 cm");
      require(atLeastZero(h.fCutoffElectrons), "electron energy cut", h.fCutoffElectrons, "GeV, 0 or above");
      require(atLeastZero(h.fCutoffMuons), "muon energy cut", h.fCutoffMuons, "GeV, 0 or above");
      require(atLeastZero(h.fRMaxThinning), "thinning radius", h.fRMaxThinning, "cm, 0 or above");
      require(isfinite(h.fFlagCurved), "curved-atmosphere flag", h.fFlagCurved, "a number");
      require(isfinite(h.fCurvedObsLevel), "curved-level flag", h.fCurvedObsLevel, "a number");
      require(isfinite(t.fEventNumber), "trailer's shower number", t.fEventNumber, "a number");
      if (thinned)
        require(atLeastZero(t.fMuons), "number of muons", t.fMuons, "0 or above");
      return out.str();
    }


    bool ReadSubBlock(RawFile& file, Block& block) { return file.GetNextBlock(block); }
    bool ReadSubBlock(RawFile& file, BlockUnthinned& block) { return file.GetNextBlockUnthinned(block); }

    template<class BlockType> struct LayoutText;
    template<> struct LayoutText<Block> {
      static const char* BlockName() { return "Block"; }
      static const char* RunHeaderMissing()
      { return "Error scanning thinned Corsika ground file: could not find run header"; }
      static const char* SwitchEnd() { return "switching to level 1."; }
      static const char* NMax() { return " Nmax = "; }
      static const char* XMax() { return " Xmax = "; }
      static const char* XZero() { return " X0   = "; }
      static const char* Zenith() { return " zenith = "; }
    };
    template<> struct LayoutText<BlockUnthinned> {
      static const char* BlockName() { return "BlockUnthinned"; }
      static const char* RunHeaderMissing()
      { return "Error scanning Corsika ground file: could not find run header"; }
      static const char* SwitchEnd() { return "switching to level 1"; }
      static const char* NMax() { return "Nmax = "; }
      static const char* XMax() { return "Xmax = "; }
      static const char* XZero() { return "X0   = "; }
      static const char* Zenith() { return "zenith = "; }
    };

  }


  CorsikaShowerFile::CorsikaShowerFile() :
    fCurrentPosition(0),
    fRunNumber(0),
    fObservationLevel(1),
    fIsThinned(true),
    fAtmosphereParameters()
  { }


  CorsikaShowerFile::CorsikaShowerFile(const string& fileName, const Mode mode,
                                       const bool requireParticleFile) :
    CorsikaShowerFile()
  {
    if (requireParticleFile) {
      ReadObservationLevelOption();
      Open(fileName, mode);
    } else {
      fLongFile = fileName + ".long";
      LOG_INFO("No particle file available, CORSIKA longitudinal file: " + fLongFile);
    }
  }


  CorsikaShowerFile::~CorsikaShowerFile()
  { }


  void
  CorsikaShowerFile::ReadObservationLevelOption()
  {
    const utl::Branch top = fwk::CentralConfig::GetInstance()->GetTopBranch("EventFileReader");
    const utl::Branch level = top ? top.GetChild("CorsikaObservationLevel") : utl::Branch();
    if (!level) {
      LOG_INFO("Did not find the Event File Corsika option for observation level, "
               "using observation level 1.");
      return;
    }
    level.GetData(fObservationLevel);
    ostringstream msg;
    msg << "Reading particles at observation level: " << fObservationLevel;
    LOG_INFO(msg);
  }


  void
  CorsikaShowerFile::Open(const string& fileName, const Mode mode)
  {
    if (fRawFile.IsOpen())
      Close();

    if (mode != eRead)
      Fail(boost::str(boost::format("Cannot open file '%s' - Corsika files are read-only") % fileName));

    const string::size_type part = fileName.rfind(".part");
    fLongFile = part == string::npos ?
      fileName + ".long" :
      fileName.substr(0, part) + ".long" + fileName.substr(part + 5);
    LOG_INFO("CORSIKA longitudinal file: " + fLongFile);

    fRawFile.Open(fileName);
    fCurrentPosition = 0;
    ScanGroundFile(fileName);
    GotoPosition(0);
  }


  void
  CorsikaShowerFile::Close()
  {
    fRawFile.Close();
    ClearIndexes();
    fParticleIterator.reset();
  }


  void
  CorsikaShowerFile::ClearIndexes()
  {
    fPositionToRaw.clear();
    fPositionOfEventTrailer.clear();
    fIdToPosition.clear();
  }


  void
  CorsikaShowerFile::Write(const evt::Event&)
  {
    Fail("Cannot write to CorsikaShowerFile - read-only file");
  }


  Status
  CorsikaShowerFile::FindEvent(const unsigned int eventId)
  {
    const map<unsigned int, unsigned int>::const_iterator it = fIdToPosition.find(eventId);
    if (it == fIdToPosition.end())
      return eFail;
    return GotoPosition(it->second);
  }


  Status
  CorsikaShowerFile::GotoPosition(const unsigned int position)
  {
    if (position >= fPositionToRaw.size())
      return eFail;
    fCurrentPosition = position;
    return eSuccess;
  }


  int
  CorsikaShowerFile::GetNEvents()
  {
    if (!fRawFile.IsOpen())
      Fail("Cannot request number of events from closed file");
    return fIdToPosition.size();
  }


  // --- indexing -------------------------------------------------------------

  void
  CorsikaShowerFile::ScanGroundFile(const string& fileName)
  {
    ClearIndexes();
    // The leading record marker tells the layout; only a file without a
    // known marker is probed by scanning, since the scan alone can mistake
    // a small thinned file for an unthinned one.
    const ELayout layout = LayoutFromMarker(fileName);
    bool runHeaderFound = false;
    EPassEnd end;
    if (layout == eUnknownLayout) {
      end = ScanPass<BlockUnthinned>(true, runHeaderFound);
      if (end == eRunTrailerFound)
        fIsThinned = false;
      else {
        ClearIndexes();
        fIsThinned = true;
        end = ScanPass<Block>(false, runHeaderFound);
        if (end != eRunTrailerFound)
          Fail("Error scanning Corsika ground file: could not find run end");
      }
    } else {
      fIsThinned = layout == eThinnedLayout;
      end = fIsThinned ?
        ScanPass<Block>(false, runHeaderFound) :
        ScanPass<BlockUnthinned>(false, runHeaderFound);
      // a file of a known layout that ends without run trailer is cut short
      if (end == eFileEnded && !runHeaderFound)
        Fail(fIsThinned ? LayoutText<Block>::RunHeaderMissing() :
             LayoutText<BlockUnthinned>::RunHeaderMissing());
    }
    if (end == eFileEnded)
      ReportTruncation();
  }


  template<class BlockType>
  CorsikaShowerFile::EPassEnd
  CorsikaShowerFile::ScanPass(const bool probe, bool& runHeaderFound)
  {
    const bool thinned = BlockType::kPaddingForThinning != 0;
    fRawFile.SeekTo(0);
    unsigned int blocks = 0;
    runHeaderFound = false;
    bool eventHeaderFound = false;
    // the shower whose header has come and whose trailer has not yet
    PositionType openHeader = kHeaderMissing;
    unsigned int openNumber = 0;
    BlockType block;
    for (;;) {
      if (!ReadSubBlock(fRawFile, block)) {
        if (openHeader != kHeaderMissing)
          AddShower(openHeader, kTrailerCutOff, openNumber);
        return eFileEnded;
      }
      if (block.IsRunTrailer()) {
        if (openHeader != kHeaderMissing)
          AddShower(openHeader, kTrailerMissing, openNumber);
        return eRunTrailerFound;
      }
      ++blocks;
      const PositionType position = fRawFile.GetNextPosition() - 1;
      // A shower is indexed with the header and trailer that enclose it; a
      // header or trailer without its partner (its partner's tag damaged)
      // makes an entry of its own, so that reading it fails and the showers
      // after it keep their places.
      if (block.IsEventHeader()) {
        eventHeaderFound = true;
        if (openHeader != kHeaderMissing)
          AddShower(openHeader, kTrailerMissing, openNumber);
        openHeader = position;
        openNumber = unsigned(ToInt(block.AsEventHeader().fEventNumber));
      } else if (block.IsEventTrailer()) {
        if (openHeader != kHeaderMissing)
          AddShower(openHeader, position, openNumber);
        else
          AddShower(kHeaderMissing, position, unsigned(ToInt(block.AsEventTrailer().fEventNumber)));
        openHeader = kHeaderMissing;
      } else if (block.IsRunHeader()) {
        runHeaderFound = true;
        fRunNumber = ToInt(block.AsRunHeader().fRunNumber);
        LoadAtmosphere(block.AsRunHeader(), thinned);
      }
      if (blocks > kMaxBlocksWithoutHeader) {
        if (!runHeaderFound)
          Fail(LayoutText<BlockType>::RunHeaderMissing());
        if (!eventHeaderFound) {
          if (probe)
            return eNoEventHeader;
          Fail("Error scanning Corsika ground file: could not find Event header");
        }
      }
    }
  }


  template<class RunHeader>
  void
  CorsikaShowerFile::LoadAtmosphere(const RunHeader& header, const bool thinned)
  {
    AtmosphereParameters& a = fAtmosphereParameters;
    if (header.fVersion >= 6.9f)
      for (unsigned int i = 0; i < AtmosphereParameters::kLayers; ++i)
        a.HLAY[i] = header.fConstHLAY[i];
    else {
      ostringstream msg;
      msg << "The current CORSIKA file was created using version " << header.fVersion
          << ". The atmospheric layers are not defined! Using the values from US std. atmosphere.";
      LOG_WARNING(msg);
      const double standard[AtmosphereParameters::kLayers] = { 0, 4e5, 1e6, 4e6, 1e7 };
      for (unsigned int i = 0; i < AtmosphereParameters::kLayers; ++i)
        a.HLAY[i] = standard[i];
    }
    for (unsigned int i = 0; i < AtmosphereParameters::kLayers; ++i) {
      a.AATM[i] = header.fConstAATM[i];
      a.BATM[i] = header.fConstBATM[i];
      a.CATM[i] = header.fConstCATM[i];
    }
    // The boundary depths are those of the atmosphere with its lowest
    // boundary at sea level or above; only the unthinned reading keeps that
    // clamped boundary itself.
    AtmosphereParameters clamped = a;
    if (clamped.HLAY[0] < 0)
      clamped.HLAY[0] = 0;
    for (unsigned int i = 0; i < AtmosphereParameters::kLayers; ++i)
      a.ZLAY[i] = DepthVsHeight(clamped, kCentimeter * clamped.HLAY[i]) / kGramPerSquareCentimeter;
    if (!thinned)
      a.HLAY[0] = clamped.HLAY[0];
    else
      LogAtmosphereTable();
  }


  void
  CorsikaShowerFile::LogAtmosphereTable()
    const
  {
    const AtmosphereParameters& a = fAtmosphereParameters;
    utl::TabularStream table("| l | l | l | l |");
    table << utl::hline
          << "h_l" << utl::endc << "a_l" << utl::endc << "b_l" << utl::endc << "c_l" << utl::endr
          << utl::hline;
    for (unsigned int i = 0; i < AtmosphereParameters::kLayers; ++i) {
      if (i == AtmosphereParameters::kLayers - 1)
        table << utl::hline;
      table << a.HLAY[i] << utl::endc << a.AATM[i] << utl::endc << a.BATM[i] << utl::endc
            << a.CATM[i] << utl::endr;
    }
    table << utl::hline;
    ostringstream msg;
    msg << "Loaded atmosphere parameters:\n" << table;
    LOG_INFO(msg);
  }


  void
  CorsikaShowerFile::AddShower(const PositionType header, const PositionType trailer,
                               const unsigned int number)
  {
    // a later shower of the same number takes the entry over
    fIdToPosition[number] = fPositionToRaw.size();
    fPositionToRaw.push_back(header);
    fPositionOfEventTrailer.push_back(trailer);
  }


  void
  CorsikaShowerFile::ReportTruncation()
    const
  {
    const size_t showers = fPositionToRaw.size();
    const bool cut = showers && fPositionOfEventTrailer.back() == kTrailerCutOff;
    ostringstream msg;
    msg << "Corsika file is truncated: it ends after sub-block "
        << fRawFile.GetNextPosition() << " without a run trailer; "
        << (cut ? "the last of the " : "all ") << showers
        << " showers " << (cut ? "is cut short." : "are complete.");
    LOG_ERROR(msg);
  }


  // --- atmosphere -----------------------------------------------------------

  double
  CorsikaShowerFile::GetDensityVsHeight(const double height)
    const
  {
    const double h = height / kCentimeter;
    return LayerDensity(fAtmosphereParameters, DensityLayer(fAtmosphereParameters, h), h);
  }


  double
  CorsikaShowerFile::GetDepthVsHeight(const double height)
    const
  {
    return DepthVsHeight(fAtmosphereParameters, height);
  }


  double
  CorsikaShowerFile::GetSlantDepthCurved(const double hObs, const double theta,
                                         const double hFirst)
    const
  {
    const double s = pow(sin(theta), 2);
    const char* const unbounded =
      "Slant depth integration stopped: the atmosphere of the run gives no finite depth";
    // An atmosphere that surely makes the stepping run into its bound gives
    // the bound's depth at once: taking all those steps for every shower of
    // a run would let a small file keep the reader busy for hours.
    if (hFirst > hObs && hFirst < kTopOfAtmosphere &&
        MinSlantSteps(fAtmosphereParameters, hFirst, kTopOfAtmosphere) > 1.001 * kMaxSlantSteps + 2) {
      LOG_ERROR(unbounded);
      return kMaxSlantSteps * kDepthStep;
    }
    double x = 0;
    double h = hFirst;
    for (unsigned int step = 0; h < kTopOfAtmosphere && h > hObs; ++step) {
      if (step >= kMaxSlantSteps) {
        LOG_ERROR(unbounded);
        break;
      }
      const double c = sqrt(1 - s * pow((kEarthRadius + hObs) / (kEarthRadius + h), 2));
      const double rho = GetDensityVsHeight(h);
      // without density above the level the rest of the track adds nothing
      if (!(rho > 0))
        break;
      h += c * kDepthStep / rho;
      x += kDepthStep;
    }
    return x;
  }


  // --- reading --------------------------------------------------------------

  Status
  CorsikaShowerFile::Read(evt::Event& event)
  {
    if (!fRawFile.IsOpen() || fCurrentPosition >= fPositionToRaw.size())
      return eEOF;
    return fIsThinned ? ReadShower<Block>(event) : ReadShower<BlockUnthinned>(event);
  }


  template<class BlockType>
  Status
  CorsikaShowerFile::ReadShower(evt::Event& event)
  {
    typedef LayoutText<BlockType> Text;

    if (event.HasSimShower())
      LOG_WARNING("Event not cleared - has SimShower");
    else
      event.MakeSimShower();
    evt::ShowerSimData& shower = event.GetSimShower();

    if (fPositionToRaw[fCurrentPosition] == kHeaderMissing) {
      ostringstream msg;
      msg << "CORSIKA shower at position " << fCurrentPosition
          << " is damaged: its event trailer (sub-block " << fPositionOfEventTrailer[fCurrentPosition]
          << ") follows no event header";
      return SkipDamagedShower(msg.str());
    }

    BlockType headerBlock;
    fRawFile.SeekTo(fPositionToRaw[fCurrentPosition]);
    if (!ReadSubBlock(fRawFile, headerBlock)) {
      ostringstream msg;
      msg << "Cannot read CORSIKA shower header for position " << fCurrentPosition;
      LOG_FATAL(msg);
      return eFail;
    }
    if (!headerBlock.IsEventHeader()) {
      ostringstream msg;
      msg << "First block at position " << fCurrentPosition << " is not event header";
      LOG_FATAL(msg);
      return eFail;
    }
    const typename BlockType::EventHeader& header = headerBlock.AsEventHeader();

    const int number = ToInt(header.fEventNumber);
    if (fPositionOfEventTrailer[fCurrentPosition] == kTrailerCutOff) {
      ostringstream msg;
      msg << "CORSIKA shower " << number << " at position "
          << fCurrentPosition << " is truncated: the file ends before its event trailer";
      return SkipDamagedShower(msg.str());
    }
    if (fPositionOfEventTrailer[fCurrentPosition] == kTrailerMissing) {
      ostringstream msg;
      msg << "CORSIKA shower " << number << " at position " << fCurrentPosition
          << " is damaged: no event trailer follows its event header (sub-block "
          << fPositionToRaw[fCurrentPosition] << ")";
      return SkipDamagedShower(msg.str());
    }

    BlockType trailerBlock;
    fRawFile.SeekTo(fPositionOfEventTrailer[fCurrentPosition]);
    if (!ReadSubBlock(fRawFile, trailerBlock)) {
      ostringstream msg;
      msg << "Cannot read CORSIKA shower trailer for position " << fCurrentPosition;
      LOG_FATAL(msg);
      return eFail;
    }
    if (!trailerBlock.IsEventTrailer()) {
      ostringstream msg;
      msg << Text::BlockName() << " at position " << fCurrentPosition << " is not event trailer";
      LOG_FATAL(msg);
      return eFail;
    }
    const typename BlockType::EventTrailer& trailer = trailerBlock.AsEventTrailer();
    const string impossible = ImpossibleValues<BlockType>(header, trailer, fIsThinned);
    if (!impossible.empty()) {
      ostringstream msg;
      msg << "CORSIKA shower " << number << " at position " << fCurrentPosition
          << " has values that no shower can have: " << impossible;
      return SkipDamagedShower(msg.str());
    }
    // a header and a trailer of two showers, with the tags between them lost
    if (ToInt(trailer.fEventNumber) != number) {
      ostringstream msg;
      msg << "CORSIKA shower " << number << " at position " << fCurrentPosition
          << " is damaged: the event trailer (sub-block " << fPositionOfEventTrailer[fCurrentPosition]
          << ") after its event header is that of shower " << ToInt(trailer.fEventNumber);
      return SkipDamagedShower(msg.str());
    }

    const double theta = header.fTheta;
    const double cosTheta = cos(theta);
    const double xMax = trailer.fLongitudinalPar[2] * kGramPerSquareCentimeter;
    const double xZero = trailer.fLongitudinalPar[1] * kGramPerSquareCentimeter;
    const double nMax = trailer.fLongitudinalPar[0];
    const double minRadius = header.fRMaxThinning * kCentimeter;
    // a fit with a word that is no number is no fit
    bool finiteFit = isfinite(trailer.fChi2);
    for (const float p : trailer.fLongitudinalPar)
      finiteFit = finiteFit && isfinite(p);
    const bool validTrailerFit = finiteFit && trailer.fChi2 > 0 && trailer.fChi2 < 1e13 &&
      !(nMax == 0 && xMax == 0 && xZero == 0);

    shower.SetPrimaryParticle(Corsika::CorsikaToPDG(ToInt(header.fParticleId)));
    shower.SetEnergy(header.fEnergy * kGeV);
    if (fIsThinned)
      shower.SetMuonNumber(trailer.fMuons);
    shower.SetZenith(theta);
    shower.SetAzimuth(Corsika::CorsikaAzimuthToNorix(header.fPhi + kPi));
    shower.SetMinRadiusCut(minRadius);
    shower.SetShowerNumber(ToInt(header.fEventNumber));
    shower.SetShowerRunId(to_string(fRunNumber));
    shower.SetEnergyCutoff(header.fCutoffElectrons * kGeV, evt::ShowerSimData::eElectron);
    shower.SetEnergyCutoff(header.fCutoffMuons * kGeV, evt::ShowerSimData::eMuon);

    // the lowest level is the last of the header's list
    const int levels = int(header.fObservationLevels);
    const float hObs = header.fObservationHeight[levels - 1] * kCentimeter;
    const float hFirst = fabs(header.fZFirst) * kCentimeter;
    // A negative first-interaction height means the particle times count
    // from the start of the primary at the top of the run's atmosphere.
    float hRef = hFirst;
    if (header.fZFirst < 0)
      hRef = header.fStartingHeight > 0 ? float(header.fStartingHeight * kCentimeter) :
        float(kTopOfAtmosphere);

    const bool curved = ToInt(header.fFlagCurved) != 0;
    const double xFirst = curved ?
      GetSlantDepthCurved(hObs, theta, hFirst) :
      GetDepthVsHeight(hFirst) / cosTheta;
    shower.SetXFirst(xFirst);
    {
      ostringstream msg;
      msg << "Height of first interaction= " << fabs(header.fZFirst) * kCentimeter / 1000 << " km"
          << "; X = " << xFirst / kGramPerSquareCentimeter << " g/cm^2";
      LOG_INFO(msg);
    }

    double timeShift = 0;
    if (header.fFlagCurved != 0) {
      LOG_INFO("CURVED version");
      if (Corsika::CorsikaToPDG(ToInt(header.fParticleId)) == 22)
        hRef = hFirst;
      const double a = (kEarthRadius + hObs) * cosTheta;
      const double d = hRef - hObs;
      timeShift = (sqrt(a * a + d * d + 2 * (kEarthRadius + hObs) * d) - a) / kSpeedOfLight;
      ostringstream msg;
      msg << "TimeShift to core: " << timeShift;
      LOG_INFO(msg);
    } else
      timeShift = (hRef - hObs) / (kSpeedOfLight * cosTheta);

    fParticleIterator.reset();
    if (float(fObservationLevel) > header.fObservationLevels) {
      ostringstream msg;
      msg << "The requested observation level: " << fObservationLevel
          << " does not exist (max obs. level: " << header.fObservationLevels << "), "
          << Text::SwitchEnd();
      LOG_INFO(msg);
      fObservationLevel = 1;
    }

    fParticleIterator.reset(
      new CorsikaShowerFileParticleIterator(fRawFile, header, fAtmosphereParameters, timeShift,
                                            fPositionToRaw[fCurrentPosition] + 1,
                                            fObservationLevel, fIsThinned));
    if (!shower.HasGroundParticles())
      shower.MakeGroundParticles();
    shower.GetGroundParticles().SetFileInterface(fParticleIterator.get());

    ++fCurrentPosition;

    const Status status = ReadProfile(shower);

    if (fIsThinned && header.fVersion >= 6.9f && !shower.HasAtmosphereParameters()) {
      const AtmosphereParameters& a = fAtmosphereParameters;
      vector<double> h, aa, b, c;
      for (unsigned int i = 0; i < AtmosphereParameters::kLayers; ++i) {
        h.push_back(kCentimeter * a.HLAY[i]);
        aa.push_back(a.AATM[i] * kGramPerSquareCentimeter);
        b.push_back(a.BATM[i] * kGramPerSquareCentimeter);
        c.push_back(kCentimeter * a.CATM[i]);
      }
      shower.MakeAtmosphereParameters(evt::AtmosphereParameters(h, aa, b, c));
    }

    if (!shower.HasGHParameters()) {
      LOG_WARNING("Take GH parameters from CORSIKA event trailer!\n"
                  "CORSIKA SLANT option cannot be recognized! Use .long file if you use SLANT showers!");
      {
        ostringstream msg;
        msg << Text::NMax() << nMax << Text::XMax() << xMax / cosTheta / kGramPerSquareCentimeter
            << Text::XZero() << xZero / kGramPerSquareCentimeter
            << Text::Zenith() << acos(cosTheta) / kDegree;
        LOG_INFO(msg);
      }
      evt::GaisserHillas6Parameter gh;
      gh.SetXMax(xMax / cosTheta, 0);
      gh.SetNMax(nMax, 0, false);
      gh.SetXZero(xZero, 0);
      gh.SetA(trailer.fLongitudinalPar[3] * kGramPerSquareCentimeter, 0);
      gh.SetB(trailer.fLongitudinalPar[4], 0);
      gh.SetC(trailer.fLongitudinalPar[5] / kGramPerSquareCentimeter, 0);
      gh.SetChiSquare(trailer.fChi2, 1);
      if (validTrailerFit)
        shower.MakeGHParameters(gh);
      else {
        ostringstream msg;
        msg << "CORISKA shower with invalid GH fit: Xmax=" << xMax / cosTheta << " Nmax=" << nMax
            << " X0=" << xZero << " chi2/ndf=" << trailer.fChi2;
        LOG_ERROR(msg);
      }
    }

    return status;
  }


  // Nothing of a damaged shower can ever be read: the index moves on, so
  // that a reading loop goes on with the next shower and ends.
  Status
  CorsikaShowerFile::SkipDamagedShower(const string& message)
  {
    LOG_ERROR(message);
    ++fCurrentPosition;
    return eFail;
  }


  // --- longitudinal profile -------------------------------------------------

  bool
  CorsikaShowerFile::SplitLine(const string l, vector<string>& vec, const string s)
    const
  {
    vec.clear();
    string::size_type begin = l.find_first_not_of(s);
    while (begin != string::npos) {
      const string::size_type end = l.find_first_of(s, begin);
      vec.push_back(l.substr(begin, end == string::npos ? string::npos : end - begin));
      begin = l.find_first_not_of(s, end);
    }
    return true;
  }


  namespace {

    const char* const kParticleHeader = " LONGITUDINAL DISTRIBUTION IN";
    const char* const kDepositHeader = " LONGITUDINAL ENERGY DEPOSIT";
    const char* const kFitHeader = " FIT OF THE HILLAS CURVE";
    const char* const kFitParameters = " PARAMETERS         = ";

    // A table longer than this is no CORSIKA output (its depth steps would be
    // far below any that CORSIKA allows) and would only exhaust memory.
    const long kMaxBins = 100000;

    // what separates the words of a header line
    const char* const kBlanks = " \t\r";

    // The first n words of a header line are there and no longer than 49
    // characters each.
    bool
    WordsFit(const vector<string>& words, const size_t n)
    {
      if (words.size() < n)
        return false;
      for (size_t i = 0; i < n; ++i)
        if (words[i].size() > 49)
          return false;
      return true;
    }

    bool Contains(const string& line, const char* const part) { return line.find(part) != string::npos; }

    // The ten numbers of a table row; a number that cannot be read is 0.
    struct Row {
      float f[10];
    };

    Row
    ReadRow(const string& line)
    {
      Row r = { { 0 } };
      sscanf(line.c_str(), "%f %f %f %f %f %f %f %f %f %f",
             &r.f[0], &r.f[1], &r.f[2], &r.f[3], &r.f[4], &r.f[5], &r.f[6], &r.f[7], &r.f[8], &r.f[9]);
      return r;
    }

    // Reads a bin count like the %i conversion (decimal, octal or
    // hexadecimal); false for no number or a count no table can have.
    bool
    ReadBinCount(const string& word, long& count)
    {
      char* end = nullptr;
      errno = 0;
      count = strtol(word.c_str(), &end, 0);
      return end != word.c_str() && errno == 0 && count >= 0 && count <= kMaxBins;
    }

    string
    InvalidHeaderText(const string& file, const string& line, const char* const last)
    {
      return "Corsika longitunal file \"" + file + "\" is invalid:\n"
        "line: \"" + line + "\" contains invalid string at                ^^^^^^^\n" + last;
    }

  }


  Status
  CorsikaShowerFile::ReadProfile(evt::ShowerSimData& shower)
  {
    const double cosTheta = cos(shower.GetZenith());

    ifstream in(fLongFile.c_str());
    if (!in.is_open()) {
      LOG_INFO("Cannot find file: " + fLongFile);
      return eSuccess;
    }

    // The first shower's headers give the table sizes of every shower.
    long nBinsParticles = 0;
    long nBinsEnergyDeposit = 0;
    float dX = 0;
    bool isSlantDepthProfile = false;
    bool haveParticleProfile = false;
    bool haveEnergyDepositProfile = false;
    vector<string> tokens;
    string line;
    while ((!haveParticleProfile || !haveEnergyDepositProfile) && getline(in, line)) {
      if (Contains(line, kParticleHeader)) {
        haveParticleProfile = true;
        SplitLine(line, tokens, kBlanks);
        const bool kind = WordsFit(tokens, 5) && (tokens[4] == "VERTICAL" || tokens[4] == "SLANT");
        if (!kind || !ReadBinCount(tokens[3], nBinsParticles)) {
          LOG_ERROR(InvalidHeaderText(fLongFile, line, "which is neither VERTICAL nor SLANT !"));
          return eFail;
        }
        isSlantDepthProfile = tokens[4] == "SLANT";
      } else if (Contains(line, kDepositHeader)) {
        haveEnergyDepositProfile = true;
        SplitLine(line, tokens, kBlanks);
        const bool kind = WordsFit(tokens, 9) && (tokens[5] == "VERTICAL" || tokens[5] == "SLANT");
        // the bin width divides every deposit: it must be a width
        if (!kind || !ReadBinCount(tokens[4], nBinsEnergyDeposit) ||
            sscanf(tokens[8].c_str(), "%f", &dX) != 1 || !(dX > 0 && dX < 1e30f)) {
          LOG_ERROR(InvalidHeaderText(fLongFile, line, " which is neither VERTICAL nor SLANT !"));
          return eFail;
        }
        isSlantDepthProfile = tokens[5] == "SLANT";
        if (!isSlantDepthProfile)
          dX /= cosTheta;
      }
    }
    in.close();

    vector<double> depth(nBinsParticles, 0);
    vector<double> charged(nBinsParticles, 0);
    vector<double> muons(nBinsParticles, 0);
    vector<double> photons(nBinsParticles, 0);
    vector<double> electrons(nBinsParticles, 0);
    vector<double> depositDepth(nBinsEnergyDeposit, 0);
    vector<double> dEdX(nBinsEnergyDeposit, 0);

    // Find the shower just read: Read has already moved on by one, so the
    // position is the shower's 1-based number in the file. A file object
    // without particle file has read no shower and takes the first.
    const unsigned int number = fCurrentPosition ? fCurrentPosition : 1;
    in.open(fLongFile.c_str());
    unsigned int showers = 0;
    while (showers < number && getline(in, line))
      if (Contains(line, kParticleHeader))
        ++showers;
    if (showers < number) {
      ostringstream msg;
      msg << "Cannot find shower " << number << " in file.";
      LOG_ERROR(msg);
      return eFail;
    }

    const float muonFraction = 0.575f;
    const float hadronFraction = 0.261f;
    const float hadronGroundFraction = 0.39f;
    long i = 0;
    long j = 0;
    double energyDepositSum = 0;
    bool inDepositTable = false;
    // the next shower's header ends this shower's tables and fit
    bool nextShower = false;
    while (getline(in, line)) {
      if (Contains(line, kParticleHeader)) {
        nextShower = true;
        break;
      }
      if (Contains(line, kFitHeader))
        break;
      if (Contains(line, kDepositHeader))
        continue;
      SplitLine(line, tokens, " ");
      if (tokens.size() >= 2 && tokens[0] == "DEPTH" && tokens[1] == "GAMMA") {
        inDepositTable = true;
        continue;
      }
      const Row r = ReadRow(line);
      if (inDepositTable) {
        if (j >= nBinsEnergyDeposit)
          continue;
        const float gamma = r.f[1], emIoniz = r.f[2], emCut = r.f[3], muIoniz = r.f[4], muCut = r.f[5],
          hadIoniz = r.f[6], hadCut = r.f[7], neutrino = r.f[8], sum = r.f[9];
        depositDepth[j] = isSlantDepthProfile ? r.f[0] : r.f[0] / cosTheta;
        const float deposit = sum - neutrino - muonFraction * muCut - hadronFraction * hadCut;
        dEdX[j] = deposit;
        if (j < nBinsEnergyDeposit - 1)
          energyDepositSum += dEdX[j];
        else
          // what reaches the ground is deposited there, but for the part of
          // the hadronic energy that never shows up as light
          energyDepositSum += gamma + emIoniz + emCut + muIoniz + hadIoniz +
            (1 - hadronGroundFraction) * hadCut;
        dEdX[j] /= dX;
        ++j;
      } else {
        // column headers and text read as depth 0
        if (r.f[0] <= 0 || i >= nBinsParticles)
          continue;
        depth[i] = isSlantDepthProfile ? r.f[0] : r.f[0] / cosTheta;
        charged[i] = r.f[7];
        muons[i] = r.f[4] + r.f[5];
        photons[i] = r.f[1];
        electrons[i] = r.f[2] + r.f[3];
        ++i;
      }
    }

    // the fit of this shower, when it has one
    while (!nextShower && getline(in, line)) {
      if (Contains(line, kParticleHeader))
        break;
      if (!Contains(line, kFitParameters))
        continue;
      float nMax = 0, x0 = 0, xMax = 0, a = 0, b = 0, c = 0, chi = 0;
      sscanf(line.c_str(), " PARAMETERS         =   %f %f %f %f %f %f", &nMax, &x0, &xMax, &a, &b, &c);
      if (getline(in, line))
        sscanf(line.c_str(), " CHI**2/DOF         = %f", &chi);
      const bool valid = chi > 0 && nBinsParticles * chi < 1e15;
      double aa = a * kGramPerSquareCentimeter;
      double bb = b;
      double cc = c / kGramPerSquareCentimeter;
      double xMaxAlongAxis = xMax;
      if (!isSlantDepthProfile) {
        aa /= cosTheta;
        bb /= cosTheta;
        cc /= cosTheta;
        xMaxAlongAxis /= cosTheta;
      }
      evt::GaisserHillas6Parameter gh;
      gh.SetXMax(xMaxAlongAxis * kGramPerSquareCentimeter, 0);
      gh.SetNMax(nMax, 0, false);
      gh.SetXZero(x0 * kGramPerSquareCentimeter, 0);
      gh.SetChiSquare(nBinsParticles * chi, nBinsParticles);
      gh.SetA(aa, 0);
      gh.SetB(bb, 0);
      gh.SetC(cc, 0);
      {
        ostringstream msg;
        msg << "Nmax = " << nMax << ", Xmax = " << xMaxAlongAxis << ", X0 = " << x0
            << ", zenith = " << acos(cosTheta) / kDegree
            << (isSlantDepthProfile ? " (SLANT DEPTH)" : " (VERTICAL DEPTH)");
        LOG_INFO(msg);
      }
      if (valid) {
        if (!shower.HasGHParameters())
          shower.MakeGHParameters(gh);
      } else {
        ostringstream msg;
        msg << "CORISKA shower with invalid GH fit: Xmax=" << xMaxAlongAxis << " Nmax=" << nMax
            << " X0=" << x0 << " chi2/ndf=" << chi;
        LOG_ERROR(msg);
      }
      break;
    }
    in.close();

    // Two bins beyond the last tabulated depth, of the shape of the fit. The
    // extension needs three rows and tables that agree with their headers.
    const long nP = nBinsParticles;
    const long nE = nBinsEnergyDeposit;
    if (nP >= 3 && nE == nP && i == nP && j == nE) {
      const evt::VGaisserHillasParameter* const fit =
        shower.HasGHParameters() ? &shower.GetGHParameters() : nullptr;
      const auto gh = [fit](const double x) { return fit ? fit->Eval(x * kGramPerSquareCentimeter) : 1.; };
      // the fit's value relative to a reference; flat where the fit gives none
      const auto shape = [&gh](const double x, const double reference) {
        const double r = gh(reference);
        const double v = gh(x) / r;
        return r != 0 && isfinite(v) ? v : 1.;
      };

      const double xd = depositDepth[nE - 3];
      const double dd = dEdX[i - 3];
      const double xp = depth[nE - 1];
      const double refCharged = charged[i - 1], refMuons = muons[i - 1],
        refPhotons = photons[i - 1], refElectrons = electrons[i - 1];

      for (long bin = nE - 2; bin < nE; ++bin)
        dEdX[bin] = dd * shape(depositDepth[bin], xd);
      const double lastDeposit = depositDepth[nE - 1];
      const double lastDepth = depth[nP - 1];
      for (int k = 1; k <= 2; ++k) {
        const float step = k * dX;
        depositDepth.push_back(lastDeposit + step);
        dEdX.push_back(dd * shape(lastDeposit + step, xd));
        depth.push_back(lastDepth + step);
        const double f = shape(lastDepth + step, xp);
        charged.push_back(refCharged * f);
        muons.push_back(refMuons * f);
        photons.push_back(refPhotons * f);
        electrons.push_back(refElectrons * f);
      }
      i += 2;
      j += 2;
    }

    utl::TabulatedFunction chargedProfile(1, 0.001), muonProfile(1, 0.001), photonProfile(1, 0.001),
      electronProfile(1, 0.001), dEdXProfile(1, 0.001);
    for (long k = 0; k < i; ++k) {
      const double x = depth[k] * kGramPerSquareCentimeter;
      chargedProfile.PushBack(x, charged[k]);
      muonProfile.PushBack(x, muons[k]);
      photonProfile.PushBack(x, photons[k]);
      electronProfile.PushBack(x, electrons[k]);
    }
    for (long k = 0; k < j; ++k)
      dEdXProfile.PushBack(depositDepth[k] * kGramPerSquareCentimeter, dEdX[k] * 1.6021764620000003e-29);

    shower.SetCalorimetricEnergy(energyDepositSum * kGeV);
    if (!shower.HasLongitudinalProfile(evt::ShowerSimData::eCharged))
      shower.MakeLongitudinalProfile(chargedProfile, evt::ShowerSimData::eCharged);
    if (!shower.HasLongitudinalProfile(evt::ShowerSimData::eMuon))
      shower.MakeLongitudinalProfile(muonProfile, evt::ShowerSimData::eMuon);
    if (!shower.HasLongitudinalProfile(evt::ShowerSimData::ePhoton))
      shower.MakeLongitudinalProfile(photonProfile, evt::ShowerSimData::ePhoton);
    if (!shower.HasLongitudinalProfile(evt::ShowerSimData::eElectron))
      shower.MakeLongitudinalProfile(electronProfile, evt::ShowerSimData::eElectron);
    if (haveEnergyDepositProfile && !shower.HasdEdX())
      shower.MakedEdX(dEdXProfile);

    return eSuccess;
  }

}
