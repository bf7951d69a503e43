#ifndef _utl_AxialVector_h_
#define _utl_AxialVector_h_

#include <utl/BasicVector.h>
#include <utl/Vector.h>

#include <CLHEP/Geometry/Normal3D.h>

namespace utl {

  /// A pseudo-vector (an axis, a plane's normal): components that follow
  /// the rotation part of a change of coordinate system.
  class AxialVector : public BasicVector<HepGeom::Normal3D<double>> {
  public:
    typedef BasicVector<HepGeom::Normal3D<double>> Base;

    AxialVector() { }
    AxialVector(const double x, const double y, const double z, const CoordinateSystemPtr& cs) :
      Base(x, y, z, cs) { }
    AxialVector(const double a, const double b, const double c, const CoordinateSystemPtr& cs,
                const CoordinateType type) :
      Base(a, b, c, cs, type) { }
    AxialVector(const Type& v, const CoordinateSystemPtr& cs) : Base(v, cs) { }

    double GetMag() const { return fVector.mag(); }
    double GetMag2() const { return fVector.mag2(); }

    /// The same components in the same system, as a plain vector.
    operator Vector() const
    { return Vector(HepGeom::Vector3D<double>(fVector.x(), fVector.y(), fVector.z()), fCoordinateSystem); }
  };

}

#endif
