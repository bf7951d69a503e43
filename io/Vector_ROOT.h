#ifndef _io_Vector_ROOT_h_
#define _io_Vector_ROOT_h_

#include <TObject.h>

namespace utl {
  class Vector;
  class AxialVector;
}

namespace io {

  /// Persisted form of a utl::Vector: its components in the detector's
  /// site coordinate system, so that a stored event does not depend on the
  /// coordinate systems alive when it was written.
  class Vector_ROOT : public TObject {
  public:
    Vector_ROOT() : fX(0), fY(0), fZ(0) { }
    /// Copy in; `vector` must not be null.
    Vector_ROOT(const utl::Vector* vector);
    Vector_ROOT(const Vector_ROOT&) = default;
    virtual ~Vector_ROOT() { }

    Vector_ROOT&
    operator=(const Vector_ROOT& other)
    {
      TObject::operator=(other);
      fX = other.fX;
      fY = other.fY;
      fZ = other.fZ;
      return *this;
    }

    /// The target becomes the stored vector in the site system; a null
    /// target is left alone. Always 0.
    int Fill(utl::Vector* vector) const;
    int Fill(utl::AxialVector* vector) const;

  private:
    Double_t fX;
    Double_t fY;
    Double_t fZ;

    ClassDefOverride(Vector_ROOT, 4)
  };

}

#endif
