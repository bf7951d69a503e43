#ifndef _io_Point_ROOT_h_
#define _io_Point_ROOT_h_

#include <TObject.h>

namespace utl {
  class Point;
}

namespace io {

  /// Persisted form of a utl::Point: its coordinates in the detector's
  /// site coordinate system.
  class Point_ROOT : public TObject {
  public:
    Point_ROOT() : fX(0), fY(0), fZ(0) { }
    /// Copy in; `point` must not be null.
    Point_ROOT(const utl::Point* point);
    virtual ~Point_ROOT() { }

    /// The target becomes the stored point in the site system; a null
    /// target is left alone. Always 0.
    int Fill(utl::Point* point) const;

  private:
    Double_t fX;
    Double_t fY;
    Double_t fZ;

    ClassDefOverride(Point_ROOT, 4)
  };

}

#endif
