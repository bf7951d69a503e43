/*
 * Carries surface-detector weather series to and from ROOT storage: the constructor takes them
 * from a sevt::Meteo and Fill hands them back.
 */
#ifndef _io_Meteo_ROOT_h_
#define _io_Meteo_ROOT_h_

#include <TObject.h>

#include <vector>

namespace sevt {
  class Meteo;
}

namespace io {

  /// Persisted weather data of the surface-detector event, each series whole.
  class Meteo_ROOT : public TObject {
  public:
    Meteo_ROOT() { }
    Meteo_ROOT(const sevt::Meteo* meteo);
    virtual ~Meteo_ROOT() { }

    /// Copy out; 0.
    int Fill(sevt::Meteo* meteo) const;

  private:
    std::vector<float> fPressure;
    std::vector<float> fTemperature;
    std::vector<float> fHumidity;
    std::vector<float> fDayPressure;
    std::vector<float> fDayTemperature;
    std::vector<float> fDayHumidity;

    // ROOT stores this class version with the data; raise it whenever the persisted fields change.
    ClassDefOverride(Meteo_ROOT, 1)
  };

}

#endif
