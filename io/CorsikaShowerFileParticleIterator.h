#ifndef _io_CorsikaShowerFileParticleIterator_h_
#define _io_CorsikaShowerFileParticleIterator_h_

#include <io/CorsikaAtmosphereParameters.h>
#include <io/CorsikaBlock.h>
#include <io/CorsikaRawFile.h>

#include <utl/CoordinateSystemPtr.h>
#include <utl/Particle.h>
#include <utl/Point.h>
#include <utl/VShowerFileParticleIterator.h>
#include <utl/Validated.h>
#include <utl/Vector.h>

#include <memory>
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

    /// A point and a vector whose components are set in place: a new value
    /// for every particle would take and drop a share of its coordinate
    /// system each time, which costs more than the rest of the particle.
    template<class Base>
    class InPlace : public Base {
    public:
      void
      Set(const double x, const double y, const double z, const utl::CoordinateSystemPtr& cs)
      {
        if (!this->SameCoordinateSystem(cs)) {
          utl::CoordinateSystemValid(cs);
          this->fCoordinateSystem = cs;
        }
        this->fVector.set(x, y, z);
      }
    };

    enum EProjection {
      eFlat,
      eProjectOnEarthRadius,
      eProjectOnLevelRadius
    };

    void SetUp(const Corsika::EventHeaderFields& header);

    /// The next record of the shower in the sub-block buffer of the layout,
    /// or null at its end.
    template<class BlockType>
    const typename BlockType::ParticleData* NextRecord(BlockType& block);

    template<class BlockType>
    utl::Particle* NextParticle(BlockType& block);

    void ForgetHistory();
    void TakeHistory(int id, const Corsika::ParticleFields& record, double weight,
                     const utl::CoordinateSystemPtr& cs);
    void Project(double& x, double& y, double& z) const;
    utl::Particle& Refill(int code, int id, utl::Particle::Source source, const utl::Point& position,
                          const utl::Vector& momentum, const utl::TimeInterval& time, double weight);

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
    utl::Particle fCurrentParticle;
    Corsika::Block fCurrentBlock;
    Corsika::BlockUnthinned fCurrentBlockUnthinned;
    bool fIsThinned;
    bool fCurvedObsLevel;
    bool fCurved;
    double fObsLevelHeight;
    bool fBlockBufferValid;
    double fZenith;
    double fAzimuth;
    utl::Validated<utl::Point> fProductionPoint;
    utl::Validated<utl::Particle> fParent;
    utl::Validated<utl::Particle> fGrandParent;

    // the particles refilled in place: one for each code of the code table
    // (codes below 200), fCurrentParticle of type fCurrentType for nuclei
    static const int kCodesWithOwnParticle = 200;
    std::vector<std::unique_ptr<utl::Particle>> fParticleOfCode;
    int fCurrentType;
    // position and momentum of the particle being made
    InPlace<utl::Point> fNextPosition;
    InPlace<utl::Vector> fNextMomentum;
    // worked out once from the header's version
    EProjection fProjection;
    bool fMarksMuonDecay;
  };

}

#endif
