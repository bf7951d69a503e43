/*
 * Carries one pixel's input to the fit as plain values that are copied member by member; each
 * setter replaces a value together with its error, so the two stay a pair.
 */
#ifndef _fevt_CoordinateData_h_
#define _fevt_CoordinateData_h_

#include <utl/Vector.h>

namespace fevt {

  /// One pixel's contribution to the geometry fit: its viewing direction, pulse time and charge
  class CoordinateData {
  public:
    // The vectors are not listed and get their default constructor; a zero error here means not
    // set yet, so test it before dividing by it.
    CoordinateData() : fT_i(0), fT_iError(0), fCharge(0), fChargeError(0) { }

    const utl::Vector& GetDirection() const { return fDirection; }
    const utl::Vector& GetDirectionError() const { return fDirectionError; }
    void SetDirection(const utl::Vector& direction, const utl::Vector& error)
    { fDirection = direction; fDirectionError = error; }

    double GetT_i() const { return fT_i; }
    double GetT_iError() const { return fT_iError; }
    void SetT_i(const double t, const double error) { fT_i = t; fT_iError = error; }

    double GetCharge() const { return fCharge; }
    double GetChargeError() const { return fChargeError; }
    void SetCharge(const double charge, const double error) { fCharge = charge; fChargeError = error; }

  private:
    utl::Vector fDirection;
    double fT_i;
    double fT_iError;
    double fCharge;
    utl::Vector fDirectionError;
    double fChargeError;
  };

}

#endif
