/*
 * Builds the optional parts of a simulated shower and keeps two coordinate systems in step with
 * its position and direction. Making the position places the local system, making the direction
 * stores the axis, and both end in the same update, which derives the shower system once both are
 * there, whichever came first. The other parts are simply created or replaced.
 */
#include <evt/ShowerSimData.h>

#include <evt/LaserData.h>
#include <utl/ParticleProperties.h>
#include <utl/TransformerConstructor.h>

namespace evt {

  namespace {
    typedef utl::TransformerConstructor<utl::DerivedCSPolicy> CSConstructor;
  }


  ShowerSimData::ShowerSimData() :
    fEnergy(0),
    fMuonNumber(0),
    fMuonWeightScale(0),
    fCalorimetricEnergy(0),
    fAzimuth(0),
    fZenith(0),
    fEnergyCutoff(0),
    fEnergyCutoffMuon(0),
    fMinRadiusCut(0),
    fMaxRadiusCut(0),
    fShowerNumber(0),
    fXFirst(0)
  { }


  void
  ShowerSimData::SetPrimaryParticle(const int type)
  {
    fPrimaryProperties = utl::ParticleProperties::Get(type);
  }


  double
  ShowerSimData::GetEnergyCutoff(const ProfileType type)
    const
  {
    return type == eMuon ? fEnergyCutoffMuon : fEnergyCutoff;
  }


  void
  ShowerSimData::SetEnergyCutoff(const double cutoff, const ProfileType type)
  {
    (type == eMuon ? fEnergyCutoffMuon : fEnergyCutoff) = cutoff;
  }


  void
  ShowerSimData::MakePosition(const utl::Point& position)
  {
    // the system first: a point without a valid system raises before anything changed
    const utl::CoordinateSystemPtr cs = position.GetCoordinateSystem();
    // Read in the point's own system, the coordinates are the shift from that system's origin to
    // the core.
    const utl::Vector toCore(position.GetX(cs), position.GetY(cs), position.GetZ(cs), cs);
    // Built in a temporary, so a failure here leaves the old position and local system in place.
    utl::CoordinateSystemPtr local = CSConstructor::Translation(toCore, cs);
    fPosition = new utl::Point(position);
    fLocalCS.swap(local);
    UpdateShowerCoordinateSystem();
  }


  void
  ShowerSimData::MakeDirection(const utl::Vector& direction)
  {
    fDirection = new utl::Vector(direction);
    UpdateShowerCoordinateSystem();
  }


  void
  ShowerSimData::UpdateShowerCoordinateSystem()
  {
    // A direction of zero length has no angles, so it counts as missing; the reset also drops a
    // system left from an earlier direction.
    if (!fLocalCS || !fDirection || !fDirection->GetMag()) {
      fShowerCS.reset();
      return;
    }
    // z along the axis towards where the shower comes from
    const utl::Vector axis = -1 * *fDirection;
    const double theta = axis.GetTheta(fLocalCS);
    const double phi = axis.GetPhi(fLocalCS);
    // The azimuth turn comes first, so the tilt by theta is about the already turned y axis. A
    // shower moving along (-1, 0, -1) has the axis (1, 0, 1): phi is 0 and theta 45 degrees.
    fShowerCS = CSConstructor::RotationY(theta, CSConstructor::RotationZ(phi, fLocalCS));
  }


  void ShowerSimData::MakeTimeStamp(const utl::TimeStamp& time) { fTimeStamp = new utl::TimeStamp(time); }
  void ShowerSimData::MakeGHParameters(const VGaisserHillasParameter& gh) { fGHParameters = gh.Clone(); }


  void
  ShowerSimData::MakeAtmosphereParameters(const AtmosphereParameters& atmosphere)
  {
    fAtmosphereParameters = new AtmosphereParameters(atmosphere);
  }


  LaserData& ShowerSimData::GetLaserData() { return *fLaserData; }
  const LaserData& ShowerSimData::GetLaserData() const { return *fLaserData; }
  void ShowerSimData::MakeLaserData() { fLaserData = new LaserData; }
  void ShowerSimData::MakeGroundParticles() { fGroundParticles = new utl::ShowerParticleList; }

}
