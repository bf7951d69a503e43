/*
 * Creates the optional parts of a fluorescence reconstruction on request and answers queries for
 * errors by kind. Each Make call assigns a new object, so calling it again gives up what was
 * filled in before.
 */
#include <evt/ShowerFRecData.h>

#include <utl/LameShadowPtr_imp.h>

// held through lame pointers by the reconstructed shower and by the
// reconstruction of each eye
template class utl::LameShadowPtr<evt::ShowerFRecData, utl::ThrowOnZeroDereference>;

namespace evt {

  ShowerFRecData::ShowerFRecData() :
    fEmEnergy(0),
    fTotalEnergy(0),
    fEnergyCutoff(0),
    fCorrelationXY(0),
    fCorrelationThetaPhi(0),
    fSDTimeResidual(0)
  { }


  // profiles built here get the interpolation every made function has
  void ShowerFRecData::MakeEnergyDeposit() { fEnergyDeposit = new utl::TabulatedFunctionErrors(1, 0.001); }
  void ShowerFRecData::MakeLongitudinalProfile() { fLongitudinalProfile = new utl::TabulatedFunctionErrors(1, 0.001); }
  void ShowerFRecData::MakeFluorescencePhotons() { fFluorescencePhotons = new utl::TabulatedFunctionErrors(1, 0.001); }
  void ShowerFRecData::MakeCherenkovPhotons() { fCherenkovPhotons = new utl::TabulatedFunction(1, 0.001); }
  void ShowerFRecData::MakeGHParameters(const VGaisserHillasParameter& gh) { fGHParameters = gh.Clone(); }


  // Uses find because operator[] would insert a missing kind and cannot be called on a const map.
  // Kinds are not combined: with only eStatistical set to 20, asking for eTotal gives 0, not 20.
  double
  ShowerFRecData::Lookup(const UncertaintyMap& errors, const EUncertaintyType type)
  {
    const auto it = errors.find(type);
    return it == errors.end() ? 0 : it->second;
  }


  double ShowerFRecData::GetEmEnergyError(const EUncertaintyType type) const { return Lookup(fEmEnergyError, type); }
  double ShowerFRecData::GetTotalEnergyError(const EUncertaintyType type) const { return Lookup(fTotalEnergyError, type); }
  double ShowerFRecData::GetXmaxError(const EUncertaintyType type) const { return Lookup(fXmaxError, type); }

}
