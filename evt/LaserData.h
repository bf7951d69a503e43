/*
 * Stores the wavelength, a polarisation flag and a polarisation vector of a laser shot as
 * independent values, the first two starting as 0 and false.
 */
#ifndef _evt_LaserData_h_
#define _evt_LaserData_h_

#include <utl/Vector.h>

namespace evt {

  /// The laser shot behind a laser event: wavelength and polarisation
  class LaserData {
  public:
    LaserData();

    double GetLaserWavelength() const { return fLaserWaveLength; }
    void SetLaserWavelength(const double wavelength) { fLaserWaveLength = wavelength; }

    bool IsPolarized() const { return fPolarizationStatus; }
    // Changes the flag alone: the vector keeps its old value, so set both when the polarisation
    // changes.
    void SetPolarizationStatus(const bool polarized) { fPolarizationStatus = polarized; }

    utl::Vector& GetPolarizationVector() { return fPolarizationVector; }
    const utl::Vector& GetPolarizationVector() const { return fPolarizationVector; }
    void SetPolarizationVector(const utl::Vector& polarization) { fPolarizationVector = polarization; }

  private:
    double fLaserWaveLength;
    bool fPolarizationStatus;
    utl::Vector fPolarizationVector;
  };

}

#endif
