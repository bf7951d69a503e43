#ifndef _io_CorsikaShowerFileParticleIterator_h_
#define _io_CorsikaShowerFileParticleIterator_h_

#include <io/CorsikaAtmosphereParameters.h>
#include <io/CorsikaBlock.h>
#include <io/CorsikaRawFile.h>

#include <utl/CoordinateSystemPtr.h>
#include <utl/Particle.h>
#include <utl/Point.h>
#include <utl/Triple.h>
#include <utl/VShowerFileParticleIterator.h>
#include <utl/Validated.h>
#include <utl/Vector.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace io {

  /**
    Walks the particle records of one CORSIKA shower at one observation level
    straight from the particle file, handing them out as framework particles
    whose times count from the arrival of the shower front at the core.
    History records give each particle its mother and grandmother, muon
    production records the muon's production point. It shares the shower
    file's raw file and must not outlive it.
  */
  class CorsikaShowerFileParticleIterator : public utl::VShowerFileParticleIterator {
  public:
    CorsikaShowerFileParticleIterator(Corsika::RawFile& rawFile,
                                      const Corsika::Block::EventHeader& header,
                                      Corsika::AtmosphereParameters params,
                                      double timeOffset,
                                      Corsika::PositionType startPosition,
                                      unsigned int observationLevel,
                                      bool isThinned);

    CorsikaShowerFileParticleIterator(Corsika::RawFile& rawFile,
                                      const Corsika::BlockUnthinned::EventHeader& header,
                                      Corsika::AtmosphereParameters params,
                                      double timeOffset,
                                      Corsika::PositionType startPosition,
                                      unsigned int observationLevel,
                                      bool isThinned);

    virtual ~CorsikaShowerFileParticleIterator() { }

    /// The next particle of the level, or null at the end of the shower; the
    /// particle is the iterator's own and changes with the next call.
    utl::Particle* GetOneParticle() override;

    void Rewind() override;

    utl::CoordinateSystemPtr
    ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs) override;

  private:
    CorsikaShowerFileParticleIterator(const CorsikaShowerFileParticleIterator&) = delete;
    CorsikaShowerFileParticleIterator& operator=(const CorsikaShowerFileParticleIterator&) = delete;

    enum EProjection {
      eFlat,
      eProjectOnEarthRadius,
      eProjectOnLevelRadius
    };

    void SetUp(const Corsika::EventHeaderFields& header);

    /// Take the sub-block at fCurrentPosition, passing over longitudinal
    /// tables; false at the end of the shower.
    template<class BlockType>
    bool LoadSubBlock();

    template<class BlockType>
    utl::Particle* NextParticle();
    /// The place in the sub-block, as the walk keeps it in locals.
    void
    StoreRecordPlace(const int index, const void* const records)
    {
      fParticleInBlock = index;
      fBlockBufferValid = records;
    }

    void
    ForgetHistory()
    {
      fProductionPoint.SetValid(false);
      fParent.SetValid(false);
      fGrandParent.SetValid(false);
    }

    void TakeHistory(unsigned int code, int id, const Corsika::ParticleFields& record, double weight,
                     const utl::CoordinateSystemPtr& cs);
    void ReportUnknownCode(int code);
    /// (x, y, z) of the point (x, y) of the flat level on the curved one.
    utl::Triple Project(double x, double y) const;
    struct OwnParticle;
    /// The particle to refill for a record of this CORSIKA code and type
    /// and of this shape (kWithProductionPoint + kWithMother * generations
    /// of ancestors).
    utl::Particle& ParticleToFill(unsigned int code, int id, int shape);
    static bool FitsShape(const utl::Particle& particle, int shape);
    static bool AncestorsFitShape(const utl::Particle& particle, int shape);
    utl::Particle& MakeParticleToFill(OwnParticle& own, int id, int shape);

    double GetHeightVsDepth(double depth) const;
    double GetDepthVsHeight(double height) const;

    Corsika::RawFile& fRawFile;
    Corsika::AtmosphereParameters fAtmosphereParameters;
    const double fTimeOffset;
    const Corsika::PositionType fStartPosition;
    const double fVersion;
    const unsigned int fObservationLevel;
    Corsika::PositionType fCurrentPosition;
    int fParticleInBlock;
    bool fIteratorValid;
    // the sub-block being walked (of the file's layout) where it lies in
    // the raw file's record buffer, and the raw file's read count then
    const void* fBlockInBuffer;
    std::uint64_t fReadCount;
    bool fIsThinned;
    bool fCurvedObsLevel;
    bool fCurved;
    double fObsLevelHeight;
    bool fBlockBufferValid;
    double fZenith;
    double fAzimuth;
    // production point of the next particle, when known, in the external
    // shower coordinate system
    utl::Validated<utl::Triple> fProductionPoint;
    utl::Validated<utl::Particle> fParent;
    utl::Validated<utl::Particle> fGrandParent;
    // the base's system, looked up once: it stays where it is when it is set
    // anew
    const utl::CoordinateSystemPtr& fExternalCS;

    // What the walk needs to know of a code, looked up once for the codes
    // of the code table (below 200).
    enum ECodeKind : unsigned char {
      eParticleCode,
      eMuonProductionCode,
      eInformationCode,   // a record of no particle of its own
      eUnknownCode
    };
    struct CodeInfo {
      int fType;
      ECodeKind fKind;
      bool fMayComeFromMuonDecay;
      // of the type, at hand for the roots of the momentum (SetUp)
      double fMass;
    };
    static CodeInfo InfoOfCode(unsigned int code);
    static const unsigned int kCodesWithOwnParticle = 200;
    CodeInfo fCodeInfo[kCodesWithOwnParticle];

    // The particles refilled in place: for each code of the code table and
    // for each type of the other codes (nuclei), one of each shape that a
    // record has needed.
    static const int kWithProductionPoint = 1;
    static const int kWithMother = 2;
    static const int kShapes = 6;
    struct OwnParticle {
      utl::ParticlePropertiesPtr fProperties;
      std::unique_ptr<utl::Particle> fParticle[kShapes];
    };
    std::vector<OwnParticle> fParticleOfCode;
    std::map<int, OwnParticle> fParticleOfType;
    // codes without a particle type that have been reported
    std::set<int> fReportedCodes;
    // worked out once from the header's version
    EProjection fProjection;
    bool fMarksMuonDecay;
  };

}

#endif
