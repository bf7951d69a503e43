#ifndef _io_SdFootprintData_ROOT_h_
#define _io_SdFootprintData_ROOT_h_

#include <TObject.h>

#include <map>

namespace sevt {
  class SdFootprintData;
}

namespace io {

  /**
     Persisted footprint of the triggered stations. The parameters are
     kept by key; the pairwise values of the framework's store are not.
  */
  class SdFootprintData_ROOT : public TObject {
  public:
    SdFootprintData_ROOT();
    SdFootprintData_ROOT(const sevt::SdFootprintData& footprint);
    virtual ~SdFootprintData_ROOT() { }

    /// Copy out; 0.
    int Fill(sevt::SdFootprintData& footprint) const;

  private:
    double fLength;
    double fWidth;
    double fSpeed;
    double fSpeedStandardDeviation;
    double fTOTFraction;
    double fAreaOverPeakAsymmetry;
    int fAlignment;
    std::map<int, double> fParameters;

    ClassDefOverride(SdFootprintData_ROOT, 1)
  };

}

#endif
