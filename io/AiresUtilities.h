#ifndef _io_AiresUtilities_h_
#define _io_AiresUtilities_h_

namespace io {

  namespace Aires {

    /// Geomagnetic declination of the AIRES file opened last, in radians,
    /// by which AIRES's x axis (magnetic north) is turned against the
    /// framework's geographic frame. Set when an AIRES file is opened; one
    /// value for the whole process.
    extern double kMagneticFieldDeclination;

    /// The framework's particle code (PDG, nuclei as nucleus codes) of a
    /// particle code of the AIRES library's own coding; 0 when there is
    /// none, also for nucleus codes of no nucleus (no protons, fewer than
    /// no neutrons).
    int AiresToPDG(int code);

    /// An azimuth in AIRES's frame turned into the framework's azimuth,
    /// radians in and out, with the declination of the file opened last.
    double AiresAzimuthToNorix(double azimuth);

  }

}

#endif
