#ifndef _io_AiresShowerFile_h_
#define _io_AiresShowerFile_h_

#include <io/VEventFile.h>

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace evt {
  class Event;
  class ShowerSimData;
}

namespace utl {
  class TabulatedFunction;
}

namespace io {

  class AiresParticleListLink;
  class AiresShowerFileParticleIterator;

  /**
    A compressed ground-particle file of the AIRES air-shower program as an
    event file: one simulated shower per Read. Read-only.

    Opening starts the AIRES library (once per process), opens the file on
    one of the library's channels, finds the record fields by name, indexes
    the showers by their number (ascending, whatever their order in the
    file) and takes over the task's input data. Each Read fills the event's
    simulated shower: run identifier, primary, energy, depth of first
    interaction, direction, radius cuts, shower number, longitudinal
    profiles from the table files beside the file (".t1291", ".t7991",
    ".t1001", ".t1205", ".t1207", per shower or for the whole run) with a
    Gaisser-Hillas fit of the charged profile, or else the shower maximum of
    the end-of-shower record, the muon number when the inner radius cut is
    at most 1.001 m, and the ground particles, which are decoded only when
    a module walks them.

    Lifetimes: the ground-particle list of a shower can be walked until the
    next Read or Close of its file (or the file's destruction); walking it
    later raises utl::IOFailureException.

    The AIRES library's state (channels, input data, message table, fit
    work area) and the geomagnetic declination that the azimuth conversion
    uses (that of the file opened last) are process-wide and unguarded: use
    AIRES files from one thread at a time.

    Failures: a fatal report of the library raises utl::IOFailureException
    with its text (the file fails to open or to read). A file the library
    cannot open is logged and yields no shower. A shower that cannot be read
    is logged and answered with eFail, and the next Read goes on with the
    next shower.
  */
  class AiresShowerFile : public VEventFile {
  public:
    AiresShowerFile();
    /// Opens the file read-only, whatever the mode.
    AiresShowerFile(const std::string& filename, Mode mode);
    virtual ~AiresShowerFile();

    /// Any mode but eRead raises utl::IOFailureException.
    void Open(const std::string& filename, Mode mode) override;
    void Close() override;
    /// Raises utl::IOFailureException: AIRES files are not written.
    void Write(const evt::Event& event) override;
    Status Read(evt::Event& event) override;
    Status FindEvent(unsigned int showerNumber) override;
    /// Positions count from 0 in ascending shower number.
    Status GotoPosition(unsigned int position) override;
    int GetNEvents() override;

    /// Shower number to the record numbers of its beginning- and
    /// end-of-shower records (end 0: the file ends before it).
    typedef std::map<int, std::pair<int, int> > DataLocationsType;

  private:
    AiresShowerFile(const AiresShowerFile&) = delete;
    AiresShowerFile& operator=(const AiresShowerFile&) = delete;

    friend class AiresShowerFileParticleIterator;

    void Init();
    void OpenChannel();
    void SetRecordIndices();
    void SetRecordInformation();
    void TakeInputData();
    void ReleaseChannel();

    bool ReadRecord(int recordNumber, int expectedType, int* ints, double* reals);
    void ReadLongitudinalProfiles(evt::ShowerSimData& shower, double zenith, int showerNumber);
    bool ReadProfileTable(std::istream& in, const std::string& name, bool perShower, double cosZenith,
                          double valueFactor, utl::TabulatedFunction& profile, int& lastLevel);
    void FitGaisserHillas(evt::ShowerSimData& shower, const utl::TabulatedFunction& profile, int lastLevel);
    void CountMuons(evt::ShowerSimData& shower, const DataLocationsType::value_type& location);
    void ReplaceParticleIterator(const DataLocationsType::value_type& location);
    void DropParticleIterator();

    bool fIsOpen;
    std::unique_ptr<AiresShowerFileParticleIterator> fParticleIterator;
    // what the shower's ground-particle list holds of fParticleIterator
    AiresParticleListLink* fParticleListLink;
    // 0 while no channel of the library holds this file
    int fChannel;
    int fVerbosity;
    int fReturnCode;
    int fInitLevel;
    int fCodsys;
    int fIrc;
    int fSkipHeader;
    int fLogBase;
    bool fAltType;

    int fGroundParticleCodeIndex;
    int fLogRIndex;
    int fLogEIndex;
    int fThetaIndex;
    int fUxIndex;
    int fUyIndex;
    int fTimeIndex;
    int fWeightIndex;

    int fPrimaryCodeIndex;
    int fShowerNumberIndex;
    int fPrimaryLogEIndex;
    int fPrimaryZenithIndex;
    int fPrimaryAzimuthIndex;
    int fPrimaryThinningIndex;
    int fFirstInteractionDepthIndex;
    int fInjectionAltitudeIndex;
    int fGlobalTimeShiftIndex;

    int fTotalParticlesInShowerIndex;
    int fNumberGroundParticlesIndex;
    int fLongFitReturnCodeIndex;
    int fShowerMaxIndex;
    int fTotalChargedParticlesIndex;

    int fNumberDiffPrimaries;
    int fPrimaryEnergyDist;
    int fZenithDist;
    int fAzimuthDist;
    int fNumObsLvls;
    int fAtmosphereModel;
    int fFirstShowerNumber;
    int fShowerPrimaryCode;

    double fMinPrimaryEnergy;
    double fMaxPrimaryEnergy;
    double fEnergyExponent;
    double fMinZenith;
    double fMaxZenith;
    double fMinAzimuth;
    double fMaxAzimuth;
    double fThinningParameter;
    double fInjectionAltitude;
    double fInjectionDepth;
    double fGroundAltitude;
    double fGroundDepth;
    double fSiteLatitude;
    double fSiteLongitude;
    double fShowerPrimaryWeight;
    double fGeomagneticFieldStrength;
    double fGeomagneticFieldInclination;
    double fGeomagneticFieldDeclination;
    double fMinRadiusCut;
    double fMaxRadiusCut;

    int fNumRecords[5];
    int fCurrentShowerNumber;

    std::string fChargeTableAppendix;
    std::string fdEdXTableAppendix;
    std::string fGammaTableAppendix;
    std::string fElectronTableAppendix;
    std::string fMuonTableAppendix;

    DataLocationsType fDataLocations;
    DataLocationsType::const_iterator fCurrentShowerLocation;
  };

}

#endif
