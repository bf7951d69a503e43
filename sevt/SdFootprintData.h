/*
 * Keeps the measures of a footprint in two ways: as fixed members with their own accessors, and as
 * a set of values keyed by the Parameter enumeration. The setters store what they are given, with
 * no check or calculation. A fixed member reads zero until it is set, so zero alone does not tell
 * whether it was measured.
 */
#ifndef _sevt_SdFootprintData_h_
#define _sevt_SdFootprintData_h_

#include <sevt/SdFootprintEnumerations.h>
#include <utl/ParameterStorage.h>

#include <vector>

namespace sevt {

  /// Shape of the surface-detector footprint of a shower
  class SdFootprintData {
  public:
    typedef SdFootprintEnumerations::Parameter Parameter;
    typedef SdFootprintEnumerations::Alignment Alignment;

    SdFootprintData();

    double GetLength() const { return fLength; }
    void SetLength(const double length) { fLength = length; }

    double GetWidth() const { return fWidth; }
    void SetWidth(const double width) { fWidth = width; }

    double GetSpeed() const { return fSpeed; }
    double GetSpeedStandardDeviation() const { return fSpeedStandardDeviation; }
    // Takes the value and its deviation together, so that the two stay a pair.
    void SetSpeed(const double s, const double ds) { fSpeed = s; fSpeedStandardDeviation = ds; }

    double GetTOTFraction() const { return fTOTFraction; }
    void SetTOTFraction(const double fraction) { fTOTFraction = fraction; }

    double GetAreaOverPeakAsymmetry() const { return fAreaOverPeakAsymmetry; }
    void SetAreaOverPeakAsymmetry(const double asymmetry) { fAreaOverPeakAsymmetry = asymmetry; }

    Alignment GetAlignment() const { return fAlignment; }
    void SetAlignment(const Alignment alignment) { fAlignment = alignment; }

    void SetParameter(const Parameter p, const double value) { fParameters.SetParameter(p, value); }
    // Tells an unset parameter from one set to zero, which the fixed members cannot do.
    bool HasParameter(const Parameter p) const { return fParameters.HasParameter(p); }
    double GetParameter(const Parameter p) const { return fParameters.GetParameter(p); }
    std::vector<Parameter> GetParameterVector() const { return fParameters.GetEnumVector(); }

  private:
    double fLength;
    double fWidth;
    double fSpeed;
    double fSpeedStandardDeviation;
    double fTOTFraction;
    double fAreaOverPeakAsymmetry;
    Alignment fAlignment;
    // Separate from the members above: setting a parameter changes none of them.
    utl::ParameterStorage<Parameter, double, double> fParameters;
  };

}

#endif
