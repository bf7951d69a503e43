/*
 * Reads ground particles one by one through the file interface, holding just the current one; the
 * constructor already reads the first, and running out turns the iterator into the end value.
 */
#include <utl/ShowerParticleIterator.h>

#include <utl/NonExistentComponentException.h>
#include <utl/VShowerFileParticleIterator.h>

namespace utl {

  ShowerParticleIterator::ShowerParticleIterator(VShowerFileParticleIterator& file) :
    fFile(&file),
    fParticle(nullptr)
  {
    Fetch();
  }


  void
  ShowerParticleIterator::Fetch()
  {
    fParticle = fFile->GetOneParticle();
    // Clearing fFile too makes an exhausted iterator equal to a default-constructed one, the end
    // of a walk.
    if (!fParticle)
      fFile = nullptr;
  }


  Particle&
  ShowerParticleIterator::operator*()
    const
  {
    if (!fParticle)
      throw NonExistentComponentException("Dereferencing the end of a shower's particle list");
    return *fParticle;
  }


  ShowerParticleIterator&
  ShowerParticleIterator::operator++()
  {
    if (!fFile)
      throw NonExistentComponentException("Advancing past the end of a shower's particle list");
    Fetch();
    return *this;
  }

}
