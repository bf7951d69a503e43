#ifndef _io_SenecaShowerFileParticleIterator_h_
#define _io_SenecaShowerFileParticleIterator_h_

#include <io/Status.h>

#include <utl/CoordinateSystemPtr.h>
#include <utl/Particle.h>
#include <utl/VShowerFileParticleIterator.h>

namespace io {

  class SenecaFileParser;
  struct SenecaParticleRecord;

  /// Hands out the ground particles of the shower that a SenecaFileParser
  /// read last, decoding one record per call from the parser's stream.
  class SenecaShowerFileParticleIterator : public utl::VShowerFileParticleIterator {
  public:
    SenecaShowerFileParticleIterator();
    explicit SenecaShowerFileParticleIterator(SenecaFileParser* parser);

    /// Binds to the parser's current shower: the walk starts at the stream's
    /// present position, just after the shower header.
    Status SetSenecaFileParser(SenecaFileParser* parser);

    utl::Particle* GetOneParticle() override;
    void Rewind() override;
    /// SENECA gives positions and momenta with the x and y axes turned by
    /// pi about the vertical.
    utl::CoordinateSystemPtr ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs) override;

    /// The framework's particle code of a SENECA code; 0 for codes without one.
    static int SenecaToDPAParticle(int code);

  private:
    SenecaFileParser* fSenecaFile;
    const SenecaParticleRecord* fCurrentSenecaParticle;
    bool fIteratorValid;
    utl::Particle fCurrentParticle;
    unsigned int fOriginalPosition;
    unsigned int fCurrentPosition;
  };

}

#endif
