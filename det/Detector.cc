/*
 * Builds the station description and the site frame once, on construction.
 */
#include <det/Detector.h>

#include <sdet/SDetector.h>
#include <utl/LocalCoordinateSystem.h>
#include <utl/ReferenceEllipsoid.h>
#include <utl/UTMPoint.h>

namespace det {

  Detector::Detector() :
    fSDetector(new sdet::SDetector)
  {
    const utl::ReferenceEllipsoid& wgs84 = utl::ReferenceEllipsoid::GetWGS84();
    const utl::UTMPoint origin(kSiteNorthing, kSiteEasting, kSiteHeight, kSiteZone, kSiteBand, wgs84);
    fSiteReferenceSystem = utl::LocalCoordinateSystem::Create(origin.GetPoint(), wgs84);
  }


  Detector::~Detector()
  {
    // Deleted here because the header only declares SDetector, and delete needs the full class.
    delete fSDetector;
  }

}
