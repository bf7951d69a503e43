#ifndef _utl_Vector_h_
#define _utl_Vector_h_

#include <utl/BasicVector.h>

#include <CLHEP/Geometry/Vector3D.h>

#include <algorithm>

namespace utl {

  /// A displacement or direction: components that follow only the rotation
  /// part of a change of coordinate system.
  class Vector : public BasicVector<HepGeom::Vector3D<double>> {
  public:
    typedef BasicVector<HepGeom::Vector3D<double>> Base;

    Vector() { }
    Vector(const double x, const double y, const double z, const CoordinateSystemPtr& cs) :
      Base(x, y, z, cs) { }
    Vector(const double a, const double b, const double c, const CoordinateSystemPtr& cs,
           const CoordinateType type) :
      Base(a, b, c, cs, type) { }
    Vector(const Type& v, const CoordinateSystemPtr& cs) : Base(v, cs) { }

    /// Length; the same in every Cartesian system, so nothing is transformed.
    double GetMag() const { return fVector.mag(); }
    double GetMag2() const { return fVector.mag2(); }

    /// Scale to unit length (a zero vector stays zero).
    void Normalize() { fVector.setMag(1); }

    Vector operator-() const { return Vector(-fVector, fCoordinateSystem); }

    Vector& operator*=(const double a) { fVector *= a; return *this; }
    Vector& operator/=(const double a) { fVector /= a; return *this; }
    Vector& operator+=(const Vector& v) { fVector += ComponentsOf(v); return *this; }
    Vector& operator-=(const Vector& v) { fVector -= ComponentsOf(v); return *this; }

    Vector operator+(const Vector& v) const { return Vector(fVector + ComponentsOf(v), fCoordinateSystem); }
    Vector operator-(const Vector& v) const { return Vector(fVector - ComponentsOf(v), fCoordinateSystem); }

    /// Scalar product.
    double operator*(const Vector& v) const { return fVector.dot(ComponentsOf(v)); }

    /// Vector product, in this vector's system.
    Vector Cross(const Vector& v) const
    { return Vector(fVector.cross(ComponentsOf(v)), fCoordinateSystem); }

    /// Same geometric vector within a tolerance relative to the larger length.
    bool
    IsCloseTo(const Vector& v, const double epsilon = fgEpsilon)
      const
    {
      const Type other = ComponentsOf(v);
      const double scale = std::max(fVector.mag(), other.mag());
      return (fVector - other).mag() <= epsilon * scale;
    }

    bool operator==(const Vector& v) const { return fVector == ComponentsOf(v); }
    bool operator!=(const Vector& v) const { return !(*this == v); }
  };


  inline
  Vector
  operator*(const double a, const Vector& v)
  {
    return Vector(a * v.TransformedVector(v.GetCoordinateSystem()), v.GetCoordinateSystem());
  }


  inline
  Vector
  operator*(const Vector& v, const double a)
  {
    return a * v;
  }


  inline
  Vector
  operator/(const Vector& v, const double a)
  {
    return Vector(v.TransformedVector(v.GetCoordinateSystem()) / a, v.GetCoordinateSystem());
  }

}

#endif
