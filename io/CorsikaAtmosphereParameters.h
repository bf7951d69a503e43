#ifndef _io_CorsikaAtmosphereParameters_h_
#define _io_CorsikaAtmosphereParameters_h_

namespace io {

  namespace Corsika {

    /// The five-layer atmosphere of a run, in CORSIKA's units: the vertical
    /// depth at the lower boundary of each layer (g/cm^2), the boundary heights
    /// (cm) and the layer coefficients a, b (g/cm^2) and c (cm). A plain value.
    struct AtmosphereParameters {
      static const unsigned int kLayers = 5;

      double ZLAY[kLayers];
      double HLAY[kLayers];
      double AATM[kLayers];
      double BATM[kLayers];
      double CATM[kLayers];
    };

  }

}

#endif
