#ifndef _io_Photon_ROOT_h_
#define _io_Photon_ROOT_h_

#include <TObject.h>

namespace utl {
  class Photon;
}

namespace io {

  class Point_ROOT;
  class Vector_ROOT;

  /// Persisted form of a utl::Photon.
  class Photon_ROOT : public TObject {
  public:
    Photon_ROOT() :
      fWeight(0), fSource(0), fWavelength(0), fPosition(nullptr), fDirection(nullptr), fTime(0) { }
    /// Copy in; `photon` must not be null.
    Photon_ROOT(const utl::Photon* photon);
    Photon_ROOT(const Photon_ROOT& other);
    virtual ~Photon_ROOT();

    Photon_ROOT& operator=(const Photon_ROOT& other);

    /// Copy out into a photon (not null); 0.
    int Fill(utl::Photon* photon);

  private:
    Double_t fWeight;
    Int_t fSource;
    Double_t fWavelength;
    Point_ROOT* fPosition;
    Vector_ROOT* fDirection;
    Double_t fTime;

    ClassDefOverride(Photon_ROOT, 5)
  };

}

#endif
