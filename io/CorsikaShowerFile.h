#ifndef _io_CorsikaShowerFile_h_
#define _io_CorsikaShowerFile_h_

#include <io/CorsikaAtmosphereParameters.h>
#include <io/CorsikaBlock.h>
#include <io/CorsikaRawFile.h>
#include <io/EventFile.h>
#include <io/VEventFile.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace evt {
  class Event;
  class ShowerSimData;
}

namespace io {

  class CorsikaShowerFileParticleIterator;

  /**
    CORSIKA output as an event file: one run per file, one shower per event.
    Opening works out the file's layout (thinned or unthinned) and indexes
    the event headers and trailers of all showers; each Read fills the
    event's simulated shower from the shower's header and trailer, attaches a
    particle iterator that reads the ground particles later, on demand, and
    reads the shower's longitudinal profile from the companion ".long" file.
    Read-only.
  */
  class CorsikaShowerFile : public VEventFile {
  public:
    CorsikaShowerFile();
    CorsikaShowerFile(const std::string& fileName, Mode mode, bool requireParticleFile);
    virtual ~CorsikaShowerFile();

    void Open(const std::string& fileName, Mode mode) override;
    void Close() override;
    void Write(const evt::Event& event) override;
    Status Read(evt::Event& event) override;
    Status FindEvent(unsigned int eventId) override;
    Status GotoPosition(unsigned int position) override;
    int GetNEvents() override;

    /// The iterator of the shower read last (null before the first Read);
    /// the file keeps it.
    CorsikaShowerFileParticleIterator*
    GetCorsikaShowerFileParticleIterator()
      const
    {
      return fParticleIterator.get();
    }

    /// Density (internal units) at a height (m) in the run's atmosphere.
    double GetDensityVsHeight(double height) const;
    /// Vertical depth (internal units) at a height (m).
    double GetDepthVsHeight(double height) const;
    /// Slant depth from a height up to the top of the atmosphere along a
    /// straight track of the given zenith (at the observation level) over a
    /// spherical earth.
    double GetSlantDepthCurved(double hObs, double theta, double hFirst) const;

    Status ReadProfile(evt::ShowerSimData& shower);
    bool SplitLine(std::string l, std::vector<std::string>& vec, std::string s) const;

  private:
    CorsikaShowerFile(const CorsikaShowerFile&) = delete;
    CorsikaShowerFile& operator=(const CorsikaShowerFile&) = delete;

    enum EPassEnd {
      eRunTrailerFound,
      eFileEnded,
      eNoEventHeader
    };

    void ReadObservationLevelOption();
    void ScanGroundFile(const std::string& fileName);
    template<class BlockType> EPassEnd ScanPass(bool probe, bool& runHeaderFound);
    template<class RunHeader> void LoadAtmosphere(const RunHeader& header, bool thinned);
    void LogAtmosphereTable() const;
    void ClearIndexes();
    void AddShower(Corsika::PositionType header, Corsika::PositionType trailer, unsigned int number);
    void ReportTruncation() const;

    template<class BlockType> Status ReadShower(evt::Event& event);
    Status SkipDamagedShower(const std::string& message);

    Corsika::RawFile fRawFile;
    std::string fLongFile;
    std::vector<Corsika::PositionType> fPositionToRaw;
    std::vector<Corsika::PositionType> fPositionOfEventTrailer;
    std::map<unsigned int, unsigned int> fIdToPosition;
    unsigned int fCurrentPosition;
    int fRunNumber;
    unsigned int fObservationLevel;
    bool fIsThinned;
    Corsika::AtmosphereParameters fAtmosphereParameters;
    std::unique_ptr<CorsikaShowerFileParticleIterator> fParticleIterator;
  };

}

#endif
