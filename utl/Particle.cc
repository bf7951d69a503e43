/*
 * Constructs particles and converts between momentum and the stored pair of direction and kinetic
 * energy. Properties are looked up by type code and supply the mass that these conversions need,
 * so the type must be set before the momentum.
 */
#include <utl/Particle.h>

#include <utl/NonExistentComponentException.h>
#include <utl/NucleusProperties.h>
#include <utl/ParticleProperties.h>

#include <cmath>
#include <sstream>

namespace utl {

  Particle::Particle() :
    fProperties(ParticleProperties::Get(eUndefined)),
    fSource(eShower),
    fWeight(0),
    fKineticEnergy(0)
  { }


  Particle::Particle(const int type, const Source source, const Point& position,
                     const Vector& direction, const TimeInterval& time, const double weight,
                     const double kineticEnergy) :
    fProperties(ParticleProperties::Get(type)),
    fSource(source),
    fPosition(position),
    fDirection(direction),
    fTime(time),
    fWeight(weight),
    fKineticEnergy(kineticEnergy)
  { }


  Particle::Particle(const int type, const Source source, const Point& position,
                     const Vector& momentum, const TimeInterval& time, const double weight) :
    fProperties(ParticleProperties::Get(type)),
    fSource(source),
    fPosition(position),
    fTime(time),
    fWeight(weight),
    fKineticEnergy(0)
  {
    // Replaces the zero energy and the default direction set above; it reads the mass from
    // fProperties, which is already initialised here.
    SetMomentum(momentum);
  }


  int
  Particle::NucleusCode(const int Z, const int A)
  {
    // Tested while still signed, so that the message shows the negative number and not a huge
    // unsigned one.
    if (Z < 0 || A < 0) {
      std::ostringstream msg;
      msg << "No nucleus with Z = " << Z << " and A = " << A;
      throw NonExistentComponentException(msg.str());
    }
    return NucleusProperties::TypeCode(Z, A);
  }


  Vector
  Particle::GetMomentum()
    const
  {
    const double mass = GetMass();
    // From E^2 = p^2 + m^2 with E = T + m. For T = 2 and m = 3 this is sqrt(2 * 8) = 4.
    const double p = std::sqrt(fKineticEnergy * (fKineticEnergy + 2 * mass));
    const double length = fDirection.GetMag();
    // A zero direction cannot be normalised, so the momentum is zero whatever the kinetic energy.
    if (length == 0)
      return fDirection;
    return (p / length) * fDirection;
  }


  void
  Particle::SetMomentum(const Vector& momentum)
  {
    const CoordinateSystemPtr& cs = momentum.GetCoordinateSystem();
    const Triple p = momentum.GetCoordinates(cs);
    SetMomentum(std::get<0>(p), std::get<1>(p), std::get<2>(p), cs);
  }


  void
  Particle::NoParent()
  {
    throw NonExistentComponentException("Particle has no parent");
  }


  Particle&
  Particle::MakeOwnParent()
  {
    // The count is 0 without a parent and above 1 when it is shared; both cases need a new one.
    if (fParent.use_count() != 1)
      fParent = std::make_shared<Particle>();
    return *fParent;
  }


  void
  Particle::NoProductionPoint()
  {
    throw NonExistentComponentException("Particle has no production point");
  }

}
