/*
 * Stores a utl::Point as three coordinates in the detector's site coordinate system and rebuilds
 * it in the site system in force when Fill is called.
 */
#include <io/Point_ROOT.h>

#include <TClass.h>

#include <det/Detector.h>
#include <utl/Point.h>

ClassImp(io::Point_ROOT)
ClassDictionary(io::Point_ROOT)
{
  BaseClass(TObject);
  DataMember(fX, "");
  DataMember(fY, "");
  DataMember(fZ, "");
}

namespace io {

  Point_ROOT::Point_ROOT(const utl::Point* const point)
  {
    const utl::CoordinateSystemPtr site = det::Detector::GetInstance().GetSiteCoordinateSystem();
    fX = point->GetX(site);
    fY = point->GetY(site);
    fZ = point->GetZ(site);
  }


  int
  Point_ROOT::Fill(utl::Point* const point)
    const
  {
    // A null target is skipped and still reported as 0.
    if (point)
      *point = utl::Point(fX, fY, fZ, det::Detector::GetInstance().GetSiteCoordinateSystem());
    return 0;
  }

}
