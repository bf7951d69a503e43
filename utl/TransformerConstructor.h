#ifndef _utl_TransformerConstructor_h_
#define _utl_TransformerConstructor_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/DerivedCSPolicy.h>
#include <utl/Transformation.h>
#include <utl/Vector.h>

namespace utl {

  /**
     Builds new coordinate systems from an existing one. The axes of a
     rotated system are those of cs turned by angle (radians, right-handed)
     about the named axis of cs; a translated system has the axes of cs and
     its origin at the tip of the offset vector.
  */
  template<class Policy>
  class TransformerConstructor {
  public:
    static CoordinateSystemPtr RotationX(const double angle, const CoordinateSystemPtr& cs)
    { return Policy::Create(cs, HepGeom::RotateX3D(angle)); }

    static CoordinateSystemPtr RotationY(const double angle, const CoordinateSystemPtr& cs)
    { return Policy::Create(cs, HepGeom::RotateY3D(angle)); }

    static CoordinateSystemPtr RotationZ(const double angle, const CoordinateSystemPtr& cs)
    { return Policy::Create(cs, HepGeom::RotateZ3D(angle)); }

    static CoordinateSystemPtr Translation(const Vector& offset, const CoordinateSystemPtr& cs)
    {
      CoordinateSystemValid(cs);
      return Policy::Create(cs, HepGeom::Translate3D(offset.GetX(cs), offset.GetY(cs), offset.GetZ(cs)));
    }

    /// A system whose coordinates map into those of cs by toReference.
    static CoordinateSystemPtr Transformation(const utl::Transformation& toReference,
                                              const CoordinateSystemPtr& cs)
    { return Policy::Create(cs, toReference); }
  };

}

#endif
