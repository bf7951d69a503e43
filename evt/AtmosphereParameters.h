#ifndef _evt_AtmosphereParameters_h_
#define _evt_AtmosphereParameters_h_

#include <vector>

namespace evt {

  /**
    Layered atmosphere of a shower simulation: for each layer the altitude
    of its lower boundary and the three coefficients of the density profile
    (the CORSIKA parametrisation, thickness a + b exp(-h / c)).
  */
  class AtmosphereParameters {
  public:
    AtmosphereParameters(const std::vector<double>& layerAltitudes,
                         const std::vector<double>& a,
                         const std::vector<double>& b,
                         const std::vector<double>& c);

    unsigned int GetNLayers() const { return fHLAY.size(); }
    const std::vector<double>& GetLayerAltitudes() const { return fHLAY; }
    const std::vector<double>& GetA() const { return fAATM; }
    const std::vector<double>& GetB() const { return fBATM; }
    const std::vector<double>& GetC() const { return fCATM; }

  private:
    std::vector<double> fHLAY;
    std::vector<double> fAATM;
    std::vector<double> fBATM;
    std::vector<double> fCATM;
  };

}

#endif
