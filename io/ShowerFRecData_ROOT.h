/*
 * Flattens a reconstructed fluorescence shower into plain numbers, maps and pointed-to records
 * that ROOT can write, and rebuilds it through Fill. Geometry, profiles and fit parameters are
 * records of their own, so a pointer member can also be null.
 */
#ifndef _io_ShowerFRecData_ROOT_h_
#define _io_ShowerFRecData_ROOT_h_

#include <TObject.h>

#include <map>
#include <vector>

namespace evt {
  class ShowerFRecData;
}

namespace io {

  class GaisserHillasParameters_ROOT;
  class MultipleGaisserHillasParameters_ROOT;
  class Point_ROOT;
  class TabulatedFunctionErrors_ROOT;
  class TabulatedFunction_ROOT;
  class Vector_ROOT;

  /**
     Persisted fluorescence-detector part of a reconstructed shower. The
     uncertainty maps are keyed by evt::ShowerFRecData::EUncertaintyType;
     the scalar errors are their eTotal entries.
  */
  class ShowerFRecData_ROOT : public TObject {
  public:
    ShowerFRecData_ROOT();
    /// Copy in; `frec` must not be null.
    ShowerFRecData_ROOT(const evt::ShowerFRecData* frec);
    virtual ~ShowerFRecData_ROOT();

    /// Copy out into a freshly made part; 0.
    int Fill(evt::ShowerFRecData* frec) const;

  private:
    friend struct ShowerRecordTestAccess;

    ShowerFRecData_ROOT(const ShowerFRecData_ROOT&) = delete;
    ShowerFRecData_ROOT& operator=(const ShowerFRecData_ROOT&) = delete;

    void CopyIn(const evt::ShowerFRecData& frec);

    Double_t fEmEnergy;
    Double_t fEmEnergyError;
    Double_t fTotalEnergy;
    Double_t fTotalEnergyError;
    Double_t fEnergyCutoff;
    // The enum values are stored as plain integers, so renumbering the enum would change what the
    // keys in existing files mean.
    std::map<int, double> fEmEnergyErrors;
    std::map<int, double> fTotalEnergyErrors;
    std::map<int, double> fXmaxErrors;
    Vector_ROOT* fAxis;
    Vector_ROOT* fAxisError;
    Point_ROOT* fCore;
    Vector_ROOT* fCoreError;
    // Whole seconds and nanoseconds are kept apart as integers: one double near 1e9 s advances in
    // steps of about 119 ns and would lose the nanoseconds.
    UInt_t fCoreTime_GPSSecond;
    UInt_t fCoreTime_GPSNanoSecond;
    Double_t fCoreTimeError;
    TabulatedFunctionErrors_ROOT* fEnergyDeposit;
    TabulatedFunctionErrors_ROOT* fLongitudinalProfile;
    TabulatedFunctionErrors_ROOT* fFluorescencePhotons;
    TabulatedFunction_ROOT* fCherenkovPhotons;
    GaisserHillasParameters_ROOT* fGHParameters;
    MultipleGaisserHillasParameters_ROOT* fMultipleGHParameters;
    Double_t fCorrelationXY;
    Double_t fCorrelationThetaPhi;
    Double_t fSDTimeResidual;
    // Elements have 16 bits, so ids up to 65535 fit; 65536 would be stored as 0.
    std::vector<UShort_t> fStationIds;

    ClassDefOverride(ShowerFRecData_ROOT, 6)
  };

}

#endif
