#ifndef _utl_BasicVector_h_
#define _utl_BasicVector_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/CoordinateTransformer.h>
#include <utl/Triple.h>

#include <cmath>

namespace utl {

  /**
     Common base of points, vectors and axial vectors: three Cartesian
     components together with the system they are held in.

     The pair (system, components) is only a representation. Reading a
     component in another system re-expresses the object in that system and
     keeps it so (also through a const object), so that repeated reads in
     one system cost a single identity comparison.
  */
  template<class T>
  class BasicVector {
  public:
    typedef T Type;

    /// How a constructor reads its three numbers: (x, y, z),
    /// (rho, phi, z) or (r, theta, phi).
    enum CoordinateType {
      eCartesian,
      eCylindrical,
      eSpherical
    };
    static constexpr CoordinateType kCartesian = eCartesian;
    static constexpr CoordinateType kCylindrical = eCylindrical;
    static constexpr CoordinateType kSpherical = eSpherical;

    /// Tolerance of IsCloseTo, relative to the magnitudes compared.
    static constexpr double fgEpsilon = 1e-12;

    BasicVector() :
      fCoordinateSystem(CoordinateTransformer::GetRootCoordinateSystem()),
      fVector(0, 0, 0)
    { }

    BasicVector(const double x, const double y, const double z, const CoordinateSystemPtr& cs) :
      fCoordinateSystem(cs),
      fVector(x, y, z)
    { CoordinateSystemValid(cs); }

    BasicVector(const double a, const double b, const double c, const CoordinateSystemPtr& cs,
                const CoordinateType type) :
      fCoordinateSystem(cs),
      fVector(ToCartesian(a, b, c, type))
    { CoordinateSystemValid(cs); }

    BasicVector(const T& v, const CoordinateSystemPtr& cs) :
      fCoordinateSystem(cs),
      fVector(v)
    { }

    double GetX(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.x(); }
    double GetY(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.y(); }
    double GetZ(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.z(); }

    Triple GetCoordinates(const CoordinateSystemPtr& cs) const
    { TransformTo(cs); return Triple(fVector.x(), fVector.y(), fVector.z()); }

    /// Distance from the origin of cs (for a vector: its length).
    double GetR(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.mag(); }
    double GetR2(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.mag2(); }
    /// Distance from the z axis of cs.
    double GetRho(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.perp(); }
    double GetRho2(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.perp2(); }
    /// Polar angle from the z axis of cs.
    double GetTheta(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.theta(); }
    double GetCosTheta(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.cosTheta(); }
    /// Azimuth about the z axis of cs, in (-pi, pi].
    double GetPhi(const CoordinateSystemPtr& cs) const { TransformTo(cs); return fVector.phi(); }

    Triple GetSphericalCoordinates(const CoordinateSystemPtr& cs) const
    { TransformTo(cs); return Triple(fVector.mag(), fVector.theta(), fVector.phi()); }

    Triple GetCylindricalCoordinates(const CoordinateSystemPtr& cs) const
    { TransformTo(cs); return Triple(fVector.perp(), fVector.phi(), fVector.z()); }

    /// Replace the value by the components (x, y, z) in cs, in place. Unlike
    /// assigning a new value, this copies the handle (an atomic count taken
    /// and one dropped) only when cs is another system than the one held.
    void
    Set(const double x, const double y, const double z, const CoordinateSystemPtr& cs)
    {
      if (!SameCoordinateSystem(cs)) {
        CoordinateSystemValid(cs);
        fCoordinateSystem = cs;
      }
      fVector.set(x, y, z);
    }

    /// The system the components are currently held in.
    const CoordinateSystemPtr& GetCoordinateSystem() const { return fCoordinateSystem; }

    bool SameCoordinateSystem(const CoordinateSystemPtr& cs) const
    { return fCoordinateSystem == cs; }

    /// Re-express the object in cs; its geometric value does not change.
    void
    TransformTo(const CoordinateSystemPtr& cs)
      const
    {
      if (SameCoordinateSystem(cs))
        return;
      fVector = TransformedVector(cs);
      fCoordinateSystem = cs;
    }

    /// The components in cs, leaving the object as it is.
    T
    TransformedVector(const CoordinateSystemPtr& cs)
      const
    {
      if (SameCoordinateSystem(cs))
        return fVector;
      // Neither handle may be empty here: a transformation needs both ends.
      CoordinateSystemValid(cs);
      CoordinateSystemValid(fCoordinateSystem);
      return CoordinateTransformer::Transform(fVector, *fCoordinateSystem, *cs);
    }

  protected:
    static T
    ToCartesian(const double a, const double b, const double c, const CoordinateType type)
    {
      switch (type) {
      case eCylindrical:
        return T(a * std::cos(b), a * std::sin(b), c);
      case eSpherical:
        return T(a * std::sin(b) * std::cos(c), a * std::sin(b) * std::sin(c), a * std::cos(b));
      case eCartesian:
      default:
        return T(a, b, c);
      }
    }

    /// The other object's components in this object's current system.
    template<class U>
    typename U::Type
    ComponentsOf(const U& other)
      const
    {
      other.TransformTo(fCoordinateSystem);
      return other.fVector;
    }

    template<class U> friend class BasicVector;

    mutable CoordinateSystemPtr fCoordinateSystem;
    mutable T fVector;
  };

}

#endif
