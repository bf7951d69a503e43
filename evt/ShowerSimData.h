/*
 * Keeps one simulated shower as plain numbers plus optional parts. A part with Has, Make and Get
 * starts absent: Make creates or replaces it, Has reports it, and Get dereferences without asking
 * first. The longitudinal and photon sets need no such step, as entries can be added from
 * construction on under an integer label, a profile type or a wavelength. Position and direction
 * carry derived state, since making either one also refreshes the shower's coordinate system.
 */
#ifndef _evt_ShowerSimData_h_
#define _evt_ShowerSimData_h_

#include <evt/AtmosphereParameters.h>
#include <evt/VGaisserHillasParameter.h>
#include <utl/CoordinateSystemPtr.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/LameShadowPtr.h>
#include <utl/MultiTabulatedFunction.h>
#include <utl/Point.h>
#include <utl/ShadowPtr.h>
#include <utl/ShowerParticleList.h>
#include <utl/TabulatedFunction.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeStamp.h>
#include <utl/VParticleProperties.h>
#include <utl/Vector.h>

#include <string>

namespace evt {
  // A declaration is enough for the pointer and references below; code that uses the laser data
  // itself needs the full class from its own header.
  class LaserData;
}

// instantiated once, in evt/LaserData.cc
extern template class utl::LameShadowPtr<evt::LaserData, utl::ThrowOnZeroDereference>;

namespace evt {

  /**
    The event's simulated shower as a simulation program produced it:
    primary, energy and geometry, longitudinal and photon profiles, the
    Gaisser-Hillas fit of the profile, the atmosphere used and the list of
    particles reaching ground.

    Depths (first interaction, Xmax) are in the framework's internal units.
  */
  class ShowerSimData {
  public:
    /// Label of a longitudinal profile
    enum ProfileType : int {
      // The values serve as integer labels in the longitudinal set, so two types with the same
      // number would address the same profile.
      eCharged = 0,
      eEnergyDeposit = 1,
      ePhoton = 2,
      eMuon = 3,
      eElectron = 4,
      eHadron = 5,
      eMuonProduction = 6
    };

    typedef utl::MultiTabulatedFunction::ConstIterator ConstPhotonIterator;

    // Numbers start at 0, so an energy or angle of 0 cannot be told apart from one that was not
    // set.
    ShowerSimData();

    int GetShowerNumber() const { return fShowerNumber; }
    void SetShowerNumber(const int number) { fShowerNumber = number; }

    std::string GetShowerRunId() const { return fShowerRunId; }
    void SetShowerRunId(const std::string& runId) { fShowerRunId = runId; }

    /// The primary's particle code; 0 (undefined) while no primary was set
    int GetPrimaryParticle() const { return fPrimaryProperties ? fPrimaryProperties->GetType() : 0; }
    // Stores the properties found for the code; GetPrimaryParticle later asks that object for its
    // type, as the number itself is not kept.
    void SetPrimaryParticle(const int type);

    double GetEnergy() const { return fEnergy; }
    void SetEnergy(const double energy) { fEnergy = energy; }

    double GetMuonNumber() const { return fMuonNumber; }
    void SetMuonNumber(const double n) { fMuonNumber = n; }

    double GetMuonWeightScale() const { return fMuonWeightScale; }
    void SetMuonWeightScale(const double scale) { fMuonWeightScale = scale; }

    double GetCalorimetricEnergy() const { return fCalorimetricEnergy; }
    void SetCalorimetricEnergy(const double energy) { fCalorimetricEnergy = energy; }

    // Azimuth and zenith are independent of the direction vector: MakeDirection does not update
    // them, and setting them does not turn the shower system.
    double GetAzimuth() const { return fAzimuth; }
    void SetAzimuth(const double azimuth) { fAzimuth = azimuth; }

    double GetZenith() const { return fZenith; }
    void SetZenith(const double zenith) { fZenith = zenith; }

    /// The electron cut for eElectron, the muon cut for eMuon; the electron cut for every other type
    double GetEnergyCutoff(const ProfileType type) const;
    // Two values back seven types: eMuon has its own and the other six share one. Setting 1 for
    // eElectron and then 2 for eHadron makes GetEnergyCutoff(eElectron) return 2.
    void SetEnergyCutoff(const double cutoff, const ProfileType type);

    double GetMinRadiusCut() const { return fMinRadiusCut; }
    // Not compared with the maximum cut, so keeping the two in order is up to the caller.
    void SetMinRadiusCut(const double r) { fMinRadiusCut = r; }

    double GetMaxRadiusCut() const { return fMaxRadiusCut; }
    void SetMaxRadiusCut(const double r) { fMaxRadiusCut = r; }

    double GetXFirst() const { return fXFirst; }
    void SetXFirst(const double xFirst) { fXFirst = xFirst; }

    bool HasPosition() const { return fPosition; }
    // Read access only: a point moved in place would leave the local and shower systems at the old
    // core, so a move has to go through MakePosition.
    const utl::Point& GetPosition() const { return *fPosition; }
    /// The core; also places the shower's local system there
    void MakePosition(const utl::Point& position);

    bool HasDirection() const { return fDirection; }
    // Constant for the same reason as the position: the shower system is computed when
    // MakeDirection stores the vector, not when it is read.
    const utl::Vector& GetDirection() const { return *fDirection; }
    /// The direction of propagation; also sets up the shower system
    void MakeDirection(const utl::Vector& direction);

    bool HasTimeStamp() const { return fTimeStamp; }
    const utl::TimeStamp& GetTimeStamp() const { return *fTimeStamp; }
    void MakeTimeStamp(const utl::TimeStamp& time);

    /// System at the core, axes parallel to those of the core's system; empty before MakePosition
    const utl::CoordinateSystemPtr& GetLocalCoordinateSystem() const { return fLocalCS; }
    /// System at the core with z pointing back along the axis; empty before MakePosition and MakeDirection
    const utl::CoordinateSystemPtr& GetShowerCoordinateSystem() const { return fShowerCS; }

    // longitudinal profiles
    bool HasLongitudinalProfile(const ProfileType type = eCharged) const
    { return fLongitudinalProfile->HasLabel(type); }
    // Changes made through this reference change the stored profile. The type must have been added
    // before, which HasLongitudinalProfile tells.
    utl::TabulatedFunction& GetLongitudinalProfile(const ProfileType type = eCharged)
    { return fLongitudinalProfile->GetTabulatedFunction(type); }
    const utl::TabulatedFunction& GetLongitudinalProfile(const ProfileType type = eCharged) const
    { return fLongitudinalProfile->GetTabulatedFunction(type); }
    void MakeLongitudinalProfile(const utl::TabulatedFunction& lp, const ProfileType type = eCharged)
    { fLongitudinalProfile->AddTabulatedFunction(lp, type); }

    // The energy deposit has no store of its own. These shortcuts work on the eEnergyDeposit
    // entry, so a profile added with MakedEdX is also found through GetLongitudinalProfile with
    // that type.
    bool HasdEdX() const { return HasLongitudinalProfile(eEnergyDeposit); }
    utl::TabulatedFunction& GetdEdX() { return GetLongitudinalProfile(eEnergyDeposit); }
    const utl::TabulatedFunction& GetdEdX() const { return GetLongitudinalProfile(eEnergyDeposit); }
    void MakedEdX(const utl::TabulatedFunction& dEdX) { MakeLongitudinalProfile(dEdX, eEnergyDeposit); }

    // photon profiles by wavelength
    void AddFluorescencePhotons(const utl::TabulatedFunction& fp, const int wavelength)
    { fFluorescencePhotons->AddTabulatedFunction(fp, wavelength); }
    // The wavelength is an integer label, so a lookup needs the number used when adding. A
    // fractional argument loses its fraction on conversion: 337.1 becomes 337.
    bool HasFluorescencePhotons(const int wavelength) const { return fFluorescencePhotons->HasLabel(wavelength); }
    const utl::TabulatedFunction& GetFluorescencePhotons(const int wavelength) const
    { return fFluorescencePhotons->GetTabulatedFunction(wavelength); }
    ConstPhotonIterator FirstFluorescenceWavelength() const { return fFluorescencePhotons->Begin(); }
    // Returns the end iterator, not the last entry: it is the stop value for a loop from
    // FirstFluorescenceWavelength and must not be dereferenced.
    ConstPhotonIterator LastFluorescenceWavelength() const { return fFluorescencePhotons->End(); }

    // Cherenkov light is spread over three separate sets; photons added here do not appear in the
    // beam or beam production accessors, even at the same wavelength.
    void AddCherenkovPhotons(const utl::TabulatedFunction& cp, const int wavelength)
    { fCherenkovPhotons->AddTabulatedFunction(cp, wavelength); }
    bool HasCherenkovPhotons(const int wavelength) const { return fCherenkovPhotons->HasLabel(wavelength); }
    const utl::TabulatedFunction& GetCherenkovPhotons(const int wavelength) const
    { return fCherenkovPhotons->GetTabulatedFunction(wavelength); }
    ConstPhotonIterator FirstCherenkovWavelength() const { return fCherenkovPhotons->Begin(); }
    // An end iterator as well, to be paired only with FirstCherenkovWavelength, because iterators
    // of different sets must not be compared.
    ConstPhotonIterator LastCherenkovWavelength() const { return fCherenkovPhotons->End(); }

    void AddCherenkovBeamPhotons(const utl::TabulatedFunction& cp, const int wavelength)
    { fCherenkovBeamPhotons->AddTabulatedFunction(cp, wavelength); }
    bool HasCherenkovBeamPhotons(const int wavelength) const { return fCherenkovBeamPhotons->HasLabel(wavelength); }
    const utl::TabulatedFunction& GetCherenkovBeamPhotons(const int wavelength) const
    { return fCherenkovBeamPhotons->GetTabulatedFunction(wavelength); }
    ConstPhotonIterator FirstCherenkovBeamWavelength() const { return fCherenkovBeamPhotons->Begin(); }
    ConstPhotonIterator LastCherenkovBeamWavelength() const { return fCherenkovBeamPhotons->End(); }

    void AddCherenkovBeamProductionPhotons(const utl::TabulatedFunction& cp, const int wavelength)
    { fCherenkovBeamProductionPhotons->AddTabulatedFunction(cp, wavelength); }
    bool HasCherenkovBeamProductionPhotons(const int wavelength) const
    { return fCherenkovBeamProductionPhotons->HasLabel(wavelength); }
    const utl::TabulatedFunction& GetCherenkovBeamProductionPhotons(const int wavelength) const
    { return fCherenkovBeamProductionPhotons->GetTabulatedFunction(wavelength); }
    ConstPhotonIterator FirstCherenkovBeamProductionWavelength() const
    { return fCherenkovBeamProductionPhotons->Begin(); }
    ConstPhotonIterator LastCherenkovBeamProductionWavelength() const
    { return fCherenkovBeamProductionPhotons->End(); }

    bool HasGHParameters() const { return fGHParameters; }
    // Lets the fit be changed in place through the base interface; its concrete form stays the one
    // given to MakeGHParameters.
    VGaisserHillasParameter& GetGHParameters() { return *fGHParameters; }
    const VGaisserHillasParameter& GetGHParameters() const { return *fGHParameters; }
    /// Stores a copy of the same concrete form; the caller keeps its fit
    void MakeGHParameters(const VGaisserHillasParameter& gh);

    bool HasAtmosphereParameters() const { return fAtmosphereParameters; }
    const AtmosphereParameters& GetAtmosphereParameters() const { return *fAtmosphereParameters; }
    void MakeAtmosphereParameters(const AtmosphereParameters& atmosphere);

    bool HasLaserData() const { return fLaserData; }
    // Defined in the source file, where the full LaserData class is included.
    LaserData& GetLaserData();
    const LaserData& GetLaserData() const;
    // Takes no data: it creates a default object, which the caller then fills through the
    // non-const GetLaserData. A second call starts over with a new one.
    void MakeLaserData();

    bool HasGroundParticles() const { return fGroundParticles; }
    utl::ShowerParticleList& GetGroundParticles() { return *fGroundParticles; }
    const utl::ShowerParticleList& GetGroundParticles() const { return *fGroundParticles; }
    /// An empty list; a reader then attaches its particle iterator to it
    void MakeGroundParticles();

  private:
    // The constructor does not create these sets and the accessors do not test for them; they rely
    // on the initialized pointer holding a set from the start, unlike the ShadowPtr parts.
    typedef utl::InitializedShadowPtr<utl::MultiTabulatedFunction, utl::ThrowOnZeroDereference> ProfileSetPtr;

    // Runs after a new position or direction is stored. Code that changes fLocalCS or fDirection
    // in another place has to call it too, or fShowerCS goes stale.
    void UpdateShowerCoordinateSystem();

    utl::ShadowPtr<utl::ShowerParticleList, utl::ThrowOnZeroDereference> fGroundParticles;
    // Empty until SetPrimaryParticle; GetPrimaryParticle tests it before use.
    utl::ParticlePropertiesPtr fPrimaryProperties;
    double fEnergy;
    double fMuonNumber;
    double fMuonWeightScale;
    double fCalorimetricEnergy;
    double fAzimuth;
    double fZenith;
    double fEnergyCutoff;
    double fEnergyCutoffMuon;
    double fMinRadiusCut;
    double fMaxRadiusCut;
    int fShowerNumber;
    std::string fShowerRunId;
    double fXFirst;
    utl::ShadowPtr<utl::Point, utl::ThrowOnZeroDereference> fPosition;
    utl::ShadowPtr<utl::Vector, utl::ThrowOnZeroDereference> fDirection;
    // Replaced together with fPosition, so both describe the same core.
    utl::CoordinateSystemPtr fLocalCS;
    // Derived, not set from outside: filled only while fLocalCS exists and fDirection has a length
    // other than zero.
    utl::CoordinateSystemPtr fShowerCS;
    utl::ShadowPtr<utl::TimeStamp, utl::ThrowOnZeroDereference> fTimeStamp;
    // Labelled by ProfileType, while the four photon sets below are labelled by wavelength.
    ProfileSetPtr fLongitudinalProfile;
    ProfileSetPtr fFluorescencePhotons;
    ProfileSetPtr fCherenkovPhotons;
    ProfileSetPtr fCherenkovBeamPhotons;
    ProfileSetPtr fCherenkovBeamProductionPhotons;
    // Points to the abstract base, which is why the copy is made with Clone and not with new.
    utl::ShadowPtr<VGaisserHillasParameter, utl::ThrowOnZeroDereference> fGHParameters;
    utl::ShadowPtr<AtmosphereParameters, utl::ThrowOnZeroDereference> fAtmosphereParameters;
    utl::LameShadowPtr<LaserData, utl::ThrowOnZeroDereference> fLaserData;
  };

}

#endif
