#include <evt/AtmosphereParameters.h>

namespace evt {

  // Stores the four vectors as given. Callers keep them equally long, since the layer count comes
  // from the altitudes alone.
  AtmosphereParameters::AtmosphereParameters(const std::vector<double>& layerAltitudes,
                                             const std::vector<double>& a,
                                             const std::vector<double>& b,
                                             const std::vector<double>& c) :
    fHLAY(layerAltitudes),
    fAATM(a),
    fBATM(b),
    fCATM(c)
  { }

}
