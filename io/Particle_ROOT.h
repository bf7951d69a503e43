#ifndef _io_Particle_ROOT_h_
#define _io_Particle_ROOT_h_

#include <Rtypes.h>

class TObjString;

namespace utl {
  class Particle;
}

namespace io {

  class Point_ROOT;
  class Vector_ROOT;

  /**
     Persisted form of a utl::Particle, with its whole chain of parents.
     Not a TObject: a class of its own with a dictionary entry. Mass and
     name are written for readers of the file but never read back: the
     type code rebuilds them through the framework's particle properties.
  */
  class Particle_ROOT {
  public:
    Particle_ROOT();
    Particle_ROOT(const utl::Particle& particle);
    Particle_ROOT(const Particle_ROOT& other);
    virtual ~Particle_ROOT();

    Particle_ROOT& operator=(const Particle_ROOT& other);

    /// Copy out; 0. Without a stored direction or position the target
    /// keeps its values but still gets the stored parent and production point.
    int Fill(utl::Particle& particle);

  private:
    void Swap(Particle_ROOT& other);

    int fType;
    double fMass;
    TObjString* fName;
    int fSource;
    Vector_ROOT* fDirection;
    Point_ROOT* fPosition;
    double fTime;
    double fWeight;
    double fEnergy;
    Particle_ROOT* fParent;
    Point_ROOT* fProductionPoint;

    ClassDef(Particle_ROOT, 5)
  };

}

#endif
