#ifndef _utl_CoordinateTransformer_h_
#define _utl_CoordinateTransformer_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/Transformation.h>

#include <CLHEP/Geometry/Normal3D.h>
#include <CLHEP/Geometry/Point3D.h>
#include <CLHEP/Geometry/Vector3D.h>

namespace utl {

  /**
     A coordinate system: a node of the tree of systems hanging from the one
     root system. Each derived system knows the map from its own coordinates
     to those of the system it was derived from (its reference). Systems are
     immutable and shared through CoordinateSystemPtr.
  */
  class CoordinateTransformer {
  public:
    /// The process-wide root of all coordinate systems (Earth-centred,
    /// Earth-fixed).
    static const CoordinateSystemPtr& GetRootCoordinateSystem();

    /// A new system whose coordinates map into those of reference by
    /// toReference.
    static CoordinateSystemPtr Create(const CoordinateSystemPtr& reference,
                                      const Transformation& toReference);

    /// The system this one was derived from; empty for the root.
    const CoordinateSystemPtr& GetReference() const { return fReference; }
    const Transformation& GetTransformationToReference() const { return fToReference; }
    unsigned int GetDepth() const { return fDepth; }

    /// The map from coordinates in system from to coordinates in system to.
    static Transformation GetTransformation(const CoordinateTransformer& from,
                                            const CoordinateTransformer& to);

    // Components held in system from, re-expressed in system to. Points
    // follow the full affine map, (axial) vectors only its linear part.
    static HepGeom::Point3D<double> Transform(const HepGeom::Point3D<double>& p,
                                              const CoordinateTransformer& from,
                                              const CoordinateTransformer& to);
    static HepGeom::Vector3D<double> Transform(const HepGeom::Vector3D<double>& v,
                                               const CoordinateTransformer& from,
                                               const CoordinateTransformer& to);
    static HepGeom::Normal3D<double> Transform(const HepGeom::Normal3D<double>& n,
                                               const CoordinateTransformer& from,
                                               const CoordinateTransformer& to);

  private:
    CoordinateTransformer();
    CoordinateTransformer(const CoordinateSystemPtr& reference, const Transformation& toReference);
    CoordinateTransformer(const CoordinateTransformer&) = delete;
    CoordinateTransformer& operator=(const CoordinateTransformer&) = delete;

    CoordinateSystemPtr fReference;
    Transformation fToReference;
    Transformation fFromReference;
    unsigned int fDepth = 0;
  };

}

#endif
