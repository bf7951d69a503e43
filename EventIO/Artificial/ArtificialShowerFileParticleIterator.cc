/*
 * Generates ground particles at random, one per call, spread evenly over a disc in the shower's
 * coordinate system. Construction sets defaults, overlays the configuration and derives the number
 * of particles from densities and radius. Each request then draws time, position, direction and
 * type into a single member particle and returns its address, until that number is reached. Type
 * shares follow the three densities, while energy is fixed for each type.
 */
#include <io/ArtificialShowerFileParticleIterator.h>

#include <fwk/CentralConfig.h>
#include <fwk/RandomEngineRegistry.h>
#include <utl/Branch.h>
#include <utl/CoordinateTransformer.h>
#include <utl/IOFailureException.h>
#include <utl/Point.h>
#include <utl/RandomEngine.h>
#include <utl/TimeInterval.h>
#include <utl/TransformerConstructor.h>
#include <utl/Vector.h>

#include <CLHEP/Random/RandFlat.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

using namespace std;

namespace io {

  namespace {

    const double kPi = 3.141592653589793;
    const double kTwoPi = 6.283185307179586;

    const char* const kBranchName = "ArtificialShowerFile";

    [[noreturn]] void
    Raise(const string& text)
    {
      throw utl::IOFailureException("Artificial IO Exception: " + text + "\n");
    }


    void
    RequireNonNegative(const char* const key, const double value)
    {
      // The negated test also catches a value that is not a number, which would pass a plain test
      // for being below 0.
      if (!(value >= 0) || std::isinf(value)) {
        ostringstream msg;
        msg << "Invalid configuration of " << kBranchName << ": " << key
            << " must be a finite value of at least 0, not " << value << ".";
        Raise(msg.str());
      }
    }


    template<typename T>
    void
    ReadIfPresent(const utl::Branch& branch, const char* const key, T& value)
    {
      const utl::Branch child = branch.GetChild(key);
      if (child)
        child.GetData(value);
    }


    // Placeholder that gives the current particle a valid state before the first draw.
    utl::Particle
    RestingParticle()
    {
      const utl::CoordinateSystemPtr& root = utl::CoordinateTransformer::GetRootCoordinateSystem();
      return utl::Particle(utl::Particle::eUndefined, utl::Particle::eShower, utl::Point(0, 0, 0, root),
                           utl::Vector(0, 0, 0, root), utl::TimeInterval(0), 0, 0);
    }

  }


  // The delegated constructor already computes a total from the defaults: 0.3 * 4000 * 4000 * pi,
  // cut to 15079644. The configuration may then change radius or densities, so the total has to be
  // computed again.
  ArtificialShowerFileParticleIterator::ArtificialShowerFileParticleIterator() :
    ArtificialShowerFileParticleIterator(4000, 2e9, 8e7, 8e7, 0.1, 0.1, 0.1, 0, 0, 2000, 100, false)
  {
    ReadXMLParameters();
    SetTotalParticles();
  }


  ArtificialShowerFileParticleIterator::ArtificialShowerFileParticleIterator(
    const double maxRadius, const double muonEnergy, const double photonEnergy, const double electronEnergy,
    const double muonDensity, const double photonDensity, const double electronDensity,
    const double particleZenith, const double particleAzimuth, const double particleTime,
    const double particleWeight, const bool randomAzimuth) :
    fCurrentParticle(RestingParticle()),
    fShowerZenith(0),
    fShowerAzimuth(0),
    fMaxRadius(maxRadius),
    fMuonEnergy(muonEnergy),
    fPhotonEnergy(photonEnergy),
    fElectronEnergy(electronEnergy),
    fMuonDensity(muonDensity),
    fPhotonDensity(photonDensity),
    fElectronDensity(electronDensity),
    fParticleZenith(particleZenith),
    fParticleAzimuth(particleAzimuth),
    fParticleTime(particleTime),
    fParticleWeight(particleWeight),
    fRandomAzimuth(randomAzimuth),
    fRandomEngine(nullptr),
    fGeneratedParticles(0),
    fTotalParticles(0)
  {
    SetTotalParticles();
  }


  void
  ArtificialShowerFileParticleIterator::ReadXMLParameters()
  {
    const utl::Branch branch = fwk::CentralConfig::GetInstance()->GetTopBranch(kBranchName);
    if (!branch)
      return;
    ReadIfPresent(branch, "ShowerRadius", fMaxRadius);
    ReadIfPresent(branch, "MuonEnergy", fMuonEnergy);
    ReadIfPresent(branch, "PhotonEnergy", fPhotonEnergy);
    ReadIfPresent(branch, "ElectronEnergy", fElectronEnergy);
    ReadIfPresent(branch, "MuonDensity", fMuonDensity);
    ReadIfPresent(branch, "PhotonDensity", fPhotonDensity);
    ReadIfPresent(branch, "ElectronDensity", fElectronDensity);
    ReadIfPresent(branch, "ParticleZenith", fParticleZenith);
    ReadIfPresent(branch, "ParticleAzimuth", fParticleAzimuth);
    ReadIfPresent(branch, "ParticleTimeWindow", fParticleTime);
    ReadIfPresent(branch, "ParticleWeight", fParticleWeight);
    ReadIfPresent(branch, "RandomParticleAzimuth", fRandomAzimuth);
  }


  // Must run after each change of the radius or a density, because GetOneParticle relies on the
  // stored total alone. Fractions are cut off, so a product below 1 gives a shower without
  // particles.
  void
  ArtificialShowerFileParticleIterator::SetTotalParticles()
  {
    // the count is a density times an area: a negative or non-finite factor,
    // or a product beyond what a walk can count, would give a meaningless
    // (or undefined) conversion to an integer
    RequireNonNegative("ShowerRadius", fMaxRadius);
    RequireNonNegative("MuonDensity", fMuonDensity);
    RequireNonNegative("PhotonDensity", fPhotonDensity);
    RequireNonNegative("ElectronDensity", fElectronDensity);
    const double total = (fMuonDensity + fPhotonDensity + fElectronDensity) * fMaxRadius * fMaxRadius * kPi;
    const double limit = numeric_limits<unsigned int>::max();
    // The bound is one above the largest count because the conversion drops the fraction:
    // 4294967295.5 still fits. The negation also rejects a product that is not a number.
    if (!(total < limit + 1.)) {
      ostringstream msg;
      // The default 6 digits could not show a total that lies just above the ten-digit limit.
      msg.precision(12);
      msg << "Invalid configuration of " << kBranchName << ": the densities and the radius give " << total
          << " particles, more than the " << numeric_limits<unsigned int>::max() << " a shower can hold.";
      Raise(msg.str());
    }
    fTotalParticles = static_cast<unsigned int>(total);
  }


  // Returns null once the total is reached, at once if it is 0. The pointer refers to the same
  // member each time, so the next call overwrites the particle; a caller that wants to keep one
  // must copy it.
  utl::Particle*
  ArtificialShowerFileParticleIterator::GetOneParticle()
  {
    if (fGeneratedParticles == fTotalParticles)
      return nullptr;
    GenerateParticle();
    ++fGeneratedParticles;
    return &fCurrentParticle;
  }


  // The order of the draws is part of the result: moving, adding or removing one changes all later
  // particles for the same seed.
  void
  ArtificialShowerFileParticleIterator::GenerateParticle()
  {
    fRandomEngine = &fwk::RandomEngineRegistry::GetInstance().Get(fwk::RandomEngineRegistry::eDetector).GetEngine();

    const double u = CLHEP::RandFlat::shoot(fRandomEngine, 0, 1);
    const double density = fMuonDensity + fPhotonDensity + fElectronDensity;
    // Arrival times are uniform between 0 and the configured window.
    const double t = CLHEP::RandFlat::shoot(fRandomEngine, 0, 1) * fParticleTime;

    const double r = fMaxRadius;
    double x;
    double y;
    // Points from the enclosing square are redrawn until one lies in the disc, which makes them
    // uniform in area; about 79% are accepted. A radius of 0 gives the centre on the first try.
    do {
      x = CLHEP::RandFlat::shoot(fRandomEngine, -r, r);
      y = CLHEP::RandFlat::shoot(fRandomEngine, -r, r);
    } while (x * x + y * y > r * r);

    // A fixed azimuth takes no random number, so switching this option also shifts the sequence
    // for the particles that follow.
    const double phi = fRandomAzimuth ? CLHEP::RandFlat::shoot(fRandomEngine, 0, kTwoPi) : fParticleAzimuth;
    const double theta = fParticleZenith;
    const double sinTheta = sin(theta);

    int type;
    double energy;
    // One uniform number is compared with cumulative shares: with three equal densities, below 1/3
    // is a muon, below 2/3 a photon, the rest electrons. GetOneParticle never gets here with a
    // density sum of 0, because the total is then 0 too.
    if (u < fMuonDensity / density) {
      type = utl::Particle::eMuon;
      energy = fMuonEnergy;
    } else if (u < (fMuonDensity + fPhotonDensity) / density) {
      type = utl::Particle::ePhoton;
      energy = fPhotonEnergy;
    } else {
      type = utl::Particle::eElectron;
      energy = fElectronEnergy;
    }

    const utl::CoordinateSystemPtr& cs = GetExternalShowerCoordinateSystem();
    // The direction has unit length and points down for a zenith below 90 degrees: zenith 0 gives
    // (0, 0, -1). The angles are relative to the shower system, so they describe where the
    // particle moves with respect to the shower, not to the ground.
    fCurrentParticle = utl::Particle(type, utl::Particle::eShower, utl::Point(x, y, 0, cs),
                                     utl::Vector(sinTheta * cos(phi), sinTheta * sin(phi), -cos(theta), cs),
                                     utl::TimeInterval(t), fParticleWeight, energy);
  }


  utl::CoordinateSystemPtr
  ArtificialShowerFileParticleIterator::ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs)
  {
    typedef utl::TransformerConstructor<utl::DerivedCSPolicy> Make;
    // The inner rotation about Z by the azimuth comes first, then the tilt by the zenith about the
    // Y axis already turned. Swapping them would point the Z axis elsewhere unless one of the
    // angles makes its rotation trivial.
    return Make::RotationY(fShowerZenith, Make::RotationZ(fShowerAzimuth, cs));
  }

}
