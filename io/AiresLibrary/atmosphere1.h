#ifndef _aires_atmosphere1_h_
#define _aires_atmosphere1_h_

// Layered Linsley atmospheres: vertical depth T(h) = a + b exp(-h/c) in
// exponential layers under a linear top layer T(h) = a - h/c, and a linear
// layer 0 below the ground of the model. Altitudes in metres, depths in
// g/cm2.
//
// The model in use is a process-wide state record, like all of the
// library's state: the library must not be used from two threads at once.

#include <io/AiresLibrary/Field.h>

namespace aires {

  const int kMaxAtmosphereLayers = 6;

  struct atmosd_c_t {
    double H[kMaxAtmosphereLayers + 1];    // boundary altitudes
    double a[kMaxAtmosphereLayers + 1];
    double b[kMaxAtmosphereLayers + 1];
    double k[kMaxAtmosphereLayers + 1];    // -1/c, c in metres
    double X[kMaxAtmosphereLayers + 1];    // depth at the upper boundary
    double d[kMaxAtmosphereLayers + 1];
    double e[kMaxAtmosphereLayers + 1];
    double f[kMaxAtmosphereLayers + 1];
    int nlayers;
    int nexponential;                      // nlayers - 1
    int abovetop;                          // nlayers + 1
  };

  /// The model of the file's input data (filled by the input-data reader).
  struct atmoslabel_c_t {
    int label;
    int status;
    FixedText<42> name;
  };

  extern atmosd_c_t atmosd_c;
  extern atmoslabel_c_t atmoslabel_c;

  /// Sets up model 1 ("Extended Linsley's std. atmosphere.") or 2
  /// ("Linsley's atmosphere (South Pole)") and writes its label. Any other
  /// model is a fatal report (FatalReport), the model in use unchanged.
  void atmosinit(const int& model, const Field& label);

  /// Vertical depth at an altitude; layer receives the layer used (the
  /// count + 1 above the top, with depth -1e-34).
  double depthfromz(const double& altitude, int& layer);
  /// Altitude of a vertical depth (a negative depth lies above the top).
  double zfromdepth(const double& depth, int& layer);
  /// Air density at a depth, in g/cm2 per metre.
  double adstymdepth(const double& depth, int& layer);
  /// The same in g/cm3.
  double adstydepth(const double& depth, int& layer);

}

#endif
