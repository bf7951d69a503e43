/*
 * Gathers what the fluorescence reconstruction finds about one shower. The profiles and the
 * Gaisser-Hillas fit are optional: a Make call creates the part, the matching Has call tells
 * whether it exists, and the getters then give access to it. Energies, geometry and correlations
 * are plain values that exist from the start. Errors sit in maps by kind, apart from the values
 * they belong to, so one energy can carry several errors while a kind that was never set takes no
 * entry.
 */
#ifndef _evt_ShowerFRecData_h_
#define _evt_ShowerFRecData_h_

#include <evt/MultipleGaisserHillasParameters.h>
#include <evt/VGaisserHillasParameter.h>
#include <utl/Point.h>
#include <utl/ShadowPtr.h>
#include <utl/TabulatedFunction.h>
#include <utl/TabulatedFunctionErrors.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeInterval.h>
#include <utl/TimeStamp.h>
#include <utl/Vector.h>

#include <map>
#include <vector>

namespace evt {

  /**
    Fluorescence-detector reconstruction of a shower: profiles, the
    Gaisser-Hillas fit (Xmax lives there), energies with their
    uncertainties by kind, and the geometry.
  */
  class ShowerFRecData {
  public:
    // These values are the map keys, so iteration over the errors runs in their order: total,
    // statistical, atmospheric. Functions that take a kind use eTotal when it is left out.
    enum EUncertaintyType : int {
      eTotal = 0,
      eStatistical = 1,
      eAtmospheric = 2
    };
    typedef std::map<EUncertaintyType, double> UncertaintyMap;
    typedef UncertaintyMap::const_iterator UncertaintyIterator;

    ShowerFRecData();

    // Ask this before using the getters below: they dereference the pointer without a test of
    // their own, and it is empty until MakeEnergyDeposit runs. The other optional parts follow the
    // same pattern.
    bool HasEnergyDeposit() const { return fEnergyDeposit; }
    utl::TabulatedFunctionErrors& GetEnergyDeposit() { return *fEnergyDeposit; }
    const utl::TabulatedFunctionErrors& GetEnergyDeposit() const { return *fEnergyDeposit; }
    void MakeEnergyDeposit();

    bool HasLongitudinalProfile() const { return fLongitudinalProfile; }
    utl::TabulatedFunctionErrors& GetLongitudinalProfile() { return *fLongitudinalProfile; }
    const utl::TabulatedFunctionErrors& GetLongitudinalProfile() const { return *fLongitudinalProfile; }
    void MakeLongitudinalProfile();

    bool HasFluorescencePhotons() const { return fFluorescencePhotons; }
    utl::TabulatedFunctionErrors& GetFluorescencePhotons() { return *fFluorescencePhotons; }
    const utl::TabulatedFunctionErrors& GetFluorescencePhotons() const { return *fFluorescencePhotons; }
    void MakeFluorescencePhotons();

    bool HasCherenkovPhotons() const { return fCherenkovPhotons; }
    // This profile is a TabulatedFunction, not a TabulatedFunctionErrors like the other three.
    utl::TabulatedFunction& GetCherenkovPhotons() { return *fCherenkovPhotons; }
    const utl::TabulatedFunction& GetCherenkovPhotons() const { return *fCherenkovPhotons; }
    void MakeCherenkovPhotons();

    bool HasGHParameters() const { return fGHParameters; }
    // Gives access to the stored copy, so changes made here do not reach the fit that was passed
    // to MakeGHParameters.
    VGaisserHillasParameter& GetGHParameters() { return *fGHParameters; }
    const VGaisserHillasParameter& GetGHParameters() const { return *fGHParameters; }
    /// Stores a copy of the same concrete form; the caller keeps its fit
    void MakeGHParameters(const VGaisserHillasParameter& gh);

    // The container is a direct member and exists from the start, so there is no Make call for it;
    // what counts as having alternative fits is that at least one was added.
    bool HasMultipleGHParameters() const { return !fMultipleGHParameters.GetVirtualParameters().empty(); }
    MultipleGaisserHillasParameters& GetMultipleGHParameters() { return fMultipleGHParameters; }
    const MultipleGaisserHillasParameters& GetMultipleGHParameters() const { return fMultipleGHParameters; }

    double GetEmEnergy() const { return fEmEnergy; }
    // Replaces the energy but only the error of the given kind. After SetEmEnergy(5, 1) and
    // SetEmEnergy(6, 2, eStatistical) the energy is 6, the statistical error 2, and the total
    // error still 1 from the first call.
    void SetEmEnergy(const double energy, const double energyError, const EUncertaintyType type = eTotal)
    { fEmEnergy = energy; fEmEnergyError[type] = energyError; }
    void SetEmEnergyError(const double energyError, const EUncertaintyType type = eTotal)
    { fEmEnergyError[type] = energyError; }
    /// The error of that kind; 0 when none was set
    double GetEmEnergyError(const EUncertaintyType type = eTotal) const;
    // The range covers only the kinds that were set and is empty when there are none.
    UncertaintyIterator GetEmEnergyErrorsBegin() const { return fEmEnergyError.begin(); }
    UncertaintyIterator GetEmEnergyErrorsEnd() const { return fEmEnergyError.end(); }

    double GetTotalEnergy() const { return fTotalEnergy; }
    void SetTotalEnergy(const double energy, const double energyError, const EUncertaintyType type = eTotal)
    { fTotalEnergy = energy; fTotalEnergyError[type] = energyError; }
    // Adds or replaces one kind of error and leaves the energy alone, which suits filling in
    // further kinds after SetTotalEnergy.
    void SetTotalEnergyError(const double energyError, const EUncertaintyType type = eTotal)
    { fTotalEnergyError[type] = energyError; }
    /// The error of that kind; 0 when none was set
    double GetTotalEnergyError(const EUncertaintyType type = eTotal) const;
    UncertaintyIterator GetTotalEnergyErrorsBegin() const { return fTotalEnergyError.begin(); }
    UncertaintyIterator GetTotalEnergyErrorsEnd() const { return fTotalEnergyError.end(); }

    // Only the errors of Xmax are kept here, so replacing the Gaisser-Hillas fit leaves them as
    // they were; set them again with a new fit.
    void SetXmaxError(const double xmaxError, const EUncertaintyType type = eTotal) { fXmaxError[type] = xmaxError; }
    // Tells an error that was set to 0 from one that was never set; GetXmaxError returns 0 for
    // both.
    bool HasXmaxError(const EUncertaintyType type = eTotal) const { return fXmaxError.count(type); }
    /// The error of that kind; 0 when none was set
    double GetXmaxError(const EUncertaintyType type = eTotal) const;
    UncertaintyIterator GetXmaxErrorsBegin() const { return fXmaxError.begin(); }
    UncertaintyIterator GetXmaxErrorsEnd() const { return fXmaxError.end(); }

    double GetEnergyCutoff() const { return fEnergyCutoff; }
    void SetEnergyCutoff(const double cutoff) { fEnergyCutoff = cutoff; }

    const utl::Vector& GetAxis() const { return fAxis; }
    void SetAxis(const utl::Vector& axis) { fAxis = axis; }
    const utl::Vector& GetAxisError() const { return fAxisError; }
    void SetAxisError(const utl::Vector& error) { fAxisError = error; }

    const utl::Point& GetCorePosition() const { return fCore; }
    void SetCorePosition(const utl::Point& core) { fCore = core; }
    const utl::Vector& GetCoreError() const { return fCoreError; }
    void SetCoreError(const utl::Vector& error) { fCoreError = error; }

    double GetCorrelationXY() const { return fCorrelationXY; }
    void SetCorrelationXY(const double rho) { fCorrelationXY = rho; }

    const utl::TimeStamp& GetCoreTime() const { return fCoreTime; }
    const utl::TimeInterval& GetCoreTimeError() const { return fCoreTimeError; }
    // Time and error are replaced together, so an old error cannot stay behind with a new time.
    void SetCoreTime(const utl::TimeStamp& coreTime, const utl::TimeInterval& coreTimeErr)
    { fCoreTime = coreTime; fCoreTimeError = coreTimeErr; }

    double GetCorrelationThetaPhi() const { return fCorrelationThetaPhi; }
    void SetCorrelationThetaPhi(const double rho) { fCorrelationThetaPhi = rho; }

    double GetSDTimeResidual() const { return fSDTimeResidual; }
    void SetSDTimeResidual(const double residual) { fSDTimeResidual = residual; }

    // Appends without looking for duplicates: adding the same station twice lists it twice, and
    // the order of the calls is kept.
    void AddStationId(const unsigned short id) { fStationIds.push_back(id); }
    const std::vector<unsigned short>& GetStationIds() const { return fStationIds; }

  private:
    typedef utl::ShadowPtr<utl::TabulatedFunctionErrors, utl::ThrowOnZeroDereference> ProfilePtr;

    static double Lookup(const UncertaintyMap& errors, const EUncertaintyType type);

    ProfilePtr fEnergyDeposit;
    ProfilePtr fLongitudinalProfile;
    ProfilePtr fFluorescencePhotons;
    utl::ShadowPtr<utl::TabulatedFunction, utl::ThrowOnZeroDereference> fCherenkovPhotons;
    utl::ShadowPtr<VGaisserHillasParameter, utl::ThrowOnZeroDereference> fGHParameters;
    // Plain doubles have no default value, so a new one must also be given a start value in the
    // constructor.
    double fEmEnergy;
    double fTotalEnergy;
    UncertaintyMap fEmEnergyError;
    UncertaintyMap fTotalEnergyError;
    UncertaintyMap fXmaxError;
    double fEnergyCutoff;
    utl::Vector fAxis;
    utl::Vector fAxisError;
    utl::Point fCore;
    utl::Vector fCoreError;
    double fCorrelationXY;
    utl::TimeStamp fCoreTime;
    utl::TimeInterval fCoreTimeError;
    double fCorrelationThetaPhi;
    double fSDTimeResidual;
    std::vector<unsigned short> fStationIds;
    MultipleGaisserHillasParameters fMultipleGHParameters;
  };

}

#endif
