#ifndef _utl_Transformation_h_
#define _utl_Transformation_h_

#include <CLHEP/Geometry/Transform3D.h>

namespace utl {

  /// Affine map between the Cartesian coordinates of two systems.
  typedef HepGeom::Transform3D Transformation;
  typedef HepGeom::Rotate3D Rotation;
  typedef HepGeom::RotateX3D RotationX;
  typedef HepGeom::RotateY3D RotationY;
  typedef HepGeom::RotateZ3D RotationZ;
  typedef HepGeom::Translate3D Translation;

}

#endif
