#ifndef _det_Detector_h_
#define _det_Detector_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/Point.h>
#include <utl/Singleton.h>

namespace sdet {
  class SDetector;
}

namespace det {

  /**
     The detector description, one per process
     (utl::Singleton<det::Detector>::GetInstance()).

     The site coordinate system has its origin at the observatory's
     reference point (UTM northing 6080000 m, easting 460000 m, zone 19,
     band H, 1400 m above the WGS 84 ellipsoid) and its x, y and z axes
     pointing east, north and up; it hangs from the WGS 84 Earth-centred
     system, so positions given in it convert to UTM.
  */
  class Detector : public utl::Singleton<Detector> {
  public:
    utl::CoordinateSystemPtr GetSiteCoordinateSystem() const { return fSiteReferenceSystem; }
    /// The origin of the site system.
    utl::Point GetSiteOrigin() const { return utl::Point(0, 0, 0, fSiteReferenceSystem); }

    const sdet::SDetector& GetSDetector() const { return *fSDetector; }
    /// For the framework's set-up and for tests, which decide the stations.
    sdet::SDetector& GetSDetector() { return *fSDetector; }

    static constexpr double kSiteNorthing = 6080000;
    static constexpr double kSiteEasting = 460000;
    static constexpr double kSiteHeight = 1400;
    static constexpr int kSiteZone = 19;
    static constexpr char kSiteBand = 'H';

  private:
    Detector();
    ~Detector();
    Detector(const Detector&) = delete;
    Detector& operator=(const Detector&) = delete;

    friend class utl::Singleton<Detector>;

    sdet::SDetector* fSDetector;
    utl::CoordinateSystemPtr fSiteReferenceSystem;
  };

}

#endif
