#ifndef _EventIO_Aires_AiresParticleListLink_h_
#define _EventIO_Aires_AiresParticleListLink_h_

#include <utl/VShowerFileParticleIterator.h>

namespace io {

  class AiresShowerFileParticleIterator;

  /**
    What a shower's ground-particle list holds of the AIRES reader: a link
    to the reader's particle iterator of that shower.

    The list keeps a plain pointer and may live longer than the iterator,
    which the reader replaces at its next Read and deletes at Close (a
    module may keep a copy of the event, or the event may outlive the
    file). So links are never freed: the reader cuts the link when the
    iterator goes, and a cut link raises utl::IOFailureException on every
    use instead of reaching freed memory. A link costs a few dozen bytes per
    shower read, for the life of the process.
  */
  class AiresParticleListLink : public utl::VShowerFileParticleIterator {
  public:
    /// A new link to iterator, valid until Cut.
    static AiresParticleListLink* Make(AiresShowerFileParticleIterator& iterator);

    /// The iterator is going: every later use raises.
    void Cut();

    utl::Particle* GetOneParticle() override;
    /// Hands the link's external coordinate system, which the list set, to
    /// the iterator, and rewinds it.
    void Rewind() override;
    utl::CoordinateSystemPtr ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs) override;

    explicit AiresParticleListLink(AiresShowerFileParticleIterator& iterator) : fIterator(&iterator) { }

  private:
    AiresShowerFileParticleIterator& Target() const;

    AiresShowerFileParticleIterator* fIterator;
  };

}

#endif
