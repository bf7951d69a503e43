#ifndef _io_CorsikaUtilities_h_
#define _io_CorsikaUtilities_h_

namespace io {

  namespace Corsika {

    /// Magnetic declination by which CORSIKA's x axis (magnetic north) is
    /// turned against the framework's geographic frame, in radians.
    const double kMagneticFieldDeclination = 0.07387978723691996;

    /// The framework's particle code (PDG, nuclei as nucleus codes) of a
    /// CORSIKA particle code; 0 when there is none.
    int CorsikaToPDG(int theCorsikaCode);

    /// An azimuth in CORSIKA's frame turned into the framework's azimuth.
    double CorsikaAzimuthToNorix(double corsikaAzimuth);

  }

}

#endif
