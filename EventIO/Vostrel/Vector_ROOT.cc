/*
 * Stores a vector as its three components in the detector's site coordinate system and rebuilds
 * it, as a utl::Vector or a utl::AxialVector, in the site system in force at the time of the Fill
 * call.
 */
#include <io/Vector_ROOT.h>

#include <TClass.h>

#include <det/Detector.h>
#include <utl/AxialVector.h>
#include <utl/Vector.h>

ClassImp(io::Vector_ROOT)
ClassDictionary(io::Vector_ROOT)
{
  BaseClass(TObject);
  DataMember(fX, "");
  DataMember(fY, "");
  DataMember(fZ, "");
}

namespace io {

  Vector_ROOT::Vector_ROOT(const utl::Vector* const vector)
  {
    // Fetched anew for every copy: the detector description may be
    // reconfigured between events.
    const utl::CoordinateSystemPtr site = det::Detector::GetInstance().GetSiteCoordinateSystem();
    fX = vector->GetX(site);
    fY = vector->GetY(site);
    fZ = vector->GetZ(site);
  }


  int
  Vector_ROOT::Fill(utl::Vector* const vector)
    const
  {
    // A null target is skipped, and the result is 0 all the same.
    if (vector)
      *vector = utl::Vector(fX, fY, fZ, det::Detector::GetInstance().GetSiteCoordinateSystem());
    return 0;
  }


  int
  Vector_ROOT::Fill(utl::AxialVector* const vector)
    const
  {
    // The same three components serve here; only the type built from them differs.
    if (vector)
      *vector = utl::AxialVector(fX, fY, fZ, det::Detector::GetInstance().GetSiteCoordinateSystem());
    return 0;
  }

}
