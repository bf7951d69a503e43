#ifndef _io_AiresShowerFileParticleIterator_h_
#define _io_AiresShowerFileParticleIterator_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/Particle.h>
#include <utl/VParticleProperties.h>
#include <utl/VShowerFileParticleIterator.h>

#include <memory>
#include <vector>

namespace io {

  class AiresShowerFile;

  /**
    Hands out the ground particles of one shower of an open AIRES file, one
    particle record at a time, as framework particles in the shower's
    external coordinate system: position in the ground plane (r cos theta,
    r sin theta, 0) in metres, the direction of motion downwards, time in
    ns, energy in eV, weight. Alternative records between the shower's
    beginning and end are passed over.

    A walk begins with Rewind; GetOneParticle gives null at the end of the
    shower or after a record that cannot be read, and raises
    utl::IOFailureException when no walk is in progress. The iterator shares
    its file's library channel: it reads runs of records (up to kRows, never
    past the shower's end), positioning the channel before each run when
    another read moved it, and hands a run's particles out one by one. It
    must not be used after its file was closed.
  */
  class AiresShowerFileParticleIterator : public utl::VShowerFileParticleIterator {
  public:
    /// The shower whose beginning- and end-of-shower records have these
    /// numbers; nothing is read.
    AiresShowerFileParticleIterator(const AiresShowerFile& file, int beginRecord, int endRecord);
    virtual ~AiresShowerFileParticleIterator() { }

    /// The next particle, one of the iterator's own, which a later call may
    /// overwrite.
    utl::Particle* GetOneParticle() override;
    void Rewind() override;
    /// cs turned about its z axis by the framework azimuth of AIRES's
    /// azimuth 0.
    utl::CoordinateSystemPtr ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs) override;

    static constexpr int kLastElementaryCode = 31;

  private:
    AiresShowerFileParticleIterator(const AiresShowerFileParticleIterator&) = delete;
    AiresShowerFileParticleIterator& operator=(const AiresShowerFileParticleIterator&) = delete;

    /// The particle handed out, filled from the particle record of row.
    utl::Particle* Decode(int row);
    utl::Particle& ParticleToFill(int code);
    utl::Particle& MakeParticleToFill(int code);
    /// Reads the next run of records into the rows; false when none could
    /// be read.
    bool ReadRows();
    void EndWalk(const char* error);

    // the room of a record's field lists
    static const int kFieldRoom = 99;
    // records read in one call
    static constexpr int kRows = 64;

    utl::Particle fCurrentParticle;
    int fChannel;
    int fVerbosity;
    int fIrc;
    int fHeadOfList;
    int fEndOfList;
    bool fAltType;
    int fGroundParticleCodeIndex;
    int fLogRIndex;
    int fLogEIndex;
    int fThetaIndex;
    int fUxIndex;
    int fUyIndex;
    int fTimeIndex;
    int fWeightIndex;
    // rows of kFieldRoom integers and kFieldRoom reals, one a record
    std::vector<int> fIntData;
    std::vector<double> fDoubleData;
    // the rows of the run that hold particles, and the next to hand out
    int fRowCount;
    int fNextRow;
    // the number of the next record to read
    int fCurrentRecordNumber;
    bool fIteratorValid;
    // the AIRES code of fCurrentParticle's properties, and those (held by
    // the code table or by fOtherProperties)
    int fCurrentCode;
    const utl::VParticleProperties* fCurrentProperties;
    utl::ParticlePropertiesPtr fOtherProperties;
    // the particles of the elementary codes (-31 to 31), each made at its
    // code's first record, and their properties
    std::unique_ptr<utl::Particle> fParticleOfCode[2 * kLastElementaryCode + 1];
    const utl::ParticlePropertiesPtr* fElementaryProperties;
  };

}

#endif
