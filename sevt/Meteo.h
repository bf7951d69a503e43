/*
 * Keeps six independent lists of weather values, which start empty and are replaced whole by their
 * setters, from a vector or a plain array. Nothing ties their lengths together or to the site
 * enumeration, so a reader must compare a site's index with the size of the very list it reads.
 */
#ifndef _sevt_Meteo_h_
#define _sevt_Meteo_h_

#include <vector>

namespace sevt {

  /// Weather record: for each quantity one value per weather site, indexed by MeteoSite
  class Meteo {
  public:
    // The values are positions in the lists, so renumbering a site would change which element is
    // read for it.
    enum MeteoSite : int {
      eCLF = 0,
      eFerrow = 1,
      eGaldin = 2,
      eHestmar = 3,
      eIbsel = 4,
      eBLS = 5
    };

    const std::vector<float>& GetPressures() const { return fPressure; }
    const std::vector<float>& GetTemperatures() const { return fTemperature; }
    const std::vector<float>& GetHumidities() const { return fHumidity; }
    const std::vector<float>& GetDayPressures() const { return fDayPressure; }
    const std::vector<float>& GetDayTemperatures() const { return fDayTemperature; }
    const std::vector<float>& GetDayHumidities() const { return fDayHumidity; }

    void SetPressures(const std::vector<float>& v) { fPressure = v; }
    void SetTemperatures(const std::vector<float>& v) { fTemperature = v; }
    void SetHumidities(const std::vector<float>& v) { fHumidity = v; }
    void SetDayPressures(const std::vector<float>& v) { fDayPressure = v; }
    void SetDayTemperatures(const std::vector<float>& v) { fDayTemperature = v; }
    void SetDayHumidities(const std::vector<float>& v) { fDayHumidity = v; }

    // Copies n floats, so the array may go afterwards; it must not lie in the list being replaced.
    // With n = 4 the list ends at index 3 and has no element for eIbsel; n = 0 empties it.
    void SetPressures(const float* const values, const unsigned int n) { fPressure.assign(values, values + n); }
    void SetTemperatures(const float* const values, const unsigned int n) { fTemperature.assign(values, values + n); }
    void SetHumidities(const float* const values, const unsigned int n) { fHumidity.assign(values, values + n); }
    void SetDayPressures(const float* const values, const unsigned int n) { fDayPressure.assign(values, values + n); }
    void SetDayTemperatures(const float* const values, const unsigned int n) { fDayTemperature.assign(values, values + n); }
    void SetDayHumidities(const float* const values, const unsigned int n) { fDayHumidity.assign(values, values + n); }

  private:
    std::vector<float> fPressure;
    std::vector<float> fTemperature;
    std::vector<float> fHumidity;
    std::vector<float> fDayPressure;
    std::vector<float> fDayTemperature;
    std::vector<float> fDayHumidity;
  };

}

#endif
