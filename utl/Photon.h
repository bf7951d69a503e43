/*
 * Plain value record of one simulated photon; its fields are independent, and no setter checks or
 * adjusts what it is given.
 */
#ifndef _utl_Photon_h_
#define _utl_Photon_h_

#include <utl/Point.h>
#include <utl/TimeInterval.h>
#include <utl/Vector.h>

namespace utl {

  /// A single (simulated) photon.
  class Photon {
  public:
    // The plain numbers would be indeterminate without these zeros; position, direction and time
    // run their own default constructors.
    Photon() : fWeight(0), fSource(0), fWavelength(0) { }
    // The time is not among the arguments: fTime keeps its default-constructed value until SetTime
    // is called.
    Photon(const Point& position, const Vector& direction, const double wavelength,
           const double weight, const int source = 0) :
      fWeight(weight), fSource(source), fPosition(position), fDirection(direction),
      fWavelength(wavelength) { }

    double GetWeight() const { return fWeight; }
    int GetSource() const { return fSource; }
    double GetWavelength() const { return fWavelength; }
    Point GetPosition() const { return fPosition; }
    Vector GetDirection() const { return fDirection; }
    TimeInterval GetTime() const { return fTime; }

    void SetWeight(const double weight) { fWeight = weight; }
    void SetSource(const int source) { fSource = source; }
    void SetPosition(const Point& position) { fPosition = position; }
    void SetDirection(const Vector& direction) { fDirection = direction; }
    void SetWavelength(const double wavelength) { fWavelength = wavelength; }
    void SetTime(const TimeInterval& time) { fTime = time; }

  private:
    double fWeight;
    int fSource;
    Point fPosition;
    Vector fDirection;
    double fWavelength;
    TimeInterval fTime;
  };

}

#endif
