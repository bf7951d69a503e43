#ifndef _utl_Point_h_
#define _utl_Point_h_

#include <utl/BasicVector.h>
#include <utl/Vector.h>

#include <CLHEP/Geometry/Point3D.h>

namespace utl {

  /// A place: components that follow the full (affine) change of
  /// coordinate system, origin shifts included.
  class Point : public BasicVector<HepGeom::Point3D<double>> {
  public:
    typedef BasicVector<HepGeom::Point3D<double>> Base;

    Point() { }
    Point(const double x, const double y, const double z, const CoordinateSystemPtr& cs) :
      Base(x, y, z, cs) { }
    Point(const double a, const double b, const double c, const CoordinateSystemPtr& cs,
          const CoordinateType type) :
      Base(a, b, c, cs, type) { }
    Point(const Type& p, const CoordinateSystemPtr& cs) : Base(p, cs) { }

    /// Shifting a point re-expresses the vector in the point's system.
    Point& operator+=(const Vector& v) { fVector += ComponentsOf(v); return *this; }
    Point& operator-=(const Vector& v) { fVector -= ComponentsOf(v); return *this; }

    Point operator+(const Vector& v) const { return Point(fVector + ComponentsOf(v), fCoordinateSystem); }
    Point operator-(const Vector& v) const { return Point(fVector - ComponentsOf(v), fCoordinateSystem); }

    /// The displacement from p to this point, in this point's system.
    Vector
    operator-(const Point& p)
      const
    {
      const Type d = fVector - ComponentsOf(p);
      return Vector(HepGeom::Vector3D<double>(d.x(), d.y(), d.z()), fCoordinateSystem);
    }

    /// Same place within a tolerance (a length in the framework's unit).
    bool
    IsCloseTo(const Point& p, const double tolerance)
      const
    {
      return (fVector - ComponentsOf(p)).mag() <= tolerance;
    }

    bool operator==(const Point& p) const { return fVector == ComponentsOf(p); }
    bool operator!=(const Point& p) const { return !(*this == p); }
  };

}

#endif
