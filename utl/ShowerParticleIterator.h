#ifndef _utl_ShowerParticleIterator_h_
#define _utl_ShowerParticleIterator_h_

#include <cstddef>
#include <iterator>

namespace utl {

  class Particle;
  class VShowerFileParticleIterator;

  /**
     Single-pass walk over a shower's ground particles, read one at a time
     from the file interface. All iterators of one walk share the file's
     position, as input iterators do; the default iterator is the end.
  */
  class ShowerParticleIterator {
  public:
    typedef std::input_iterator_tag iterator_category;
    typedef Particle value_type;
    typedef std::ptrdiff_t difference_type;
    typedef Particle* pointer;
    typedef Particle& reference;

    ShowerParticleIterator() : fFile(nullptr), fParticle(nullptr) { }
    /// Positioned on the file's next particle (the end when there is none).
    explicit ShowerParticleIterator(VShowerFileParticleIterator& file);

    /// Dereferencing the end raises NonExistentComponentException.
    Particle& operator*() const;
    Particle* operator->() const { return &**this; }

    ShowerParticleIterator& operator++();

    bool operator==(const ShowerParticleIterator& other) const
    { return fFile == other.fFile && fParticle == other.fParticle; }
    bool operator!=(const ShowerParticleIterator& other) const { return !(*this == other); }

  private:
    void Fetch();

    VShowerFileParticleIterator* fFile;
    Particle* fParticle;
  };

}

#endif
