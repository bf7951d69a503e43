#ifndef _io_ArtificialShowerFileParticleIterator_h_
#define _io_ArtificialShowerFileParticleIterator_h_

#include <utl/CoordinateSystemPtr.h>
#include <utl/Particle.h>
#include <utl/VShowerFileParticleIterator.h>

namespace CLHEP {
  class HepRandomEngine;
}

namespace io {

  /**
     Generates a flat field of ground particles on demand: muons, photons
     and electrons spread uniformly over a disk in the x-y plane of the
     shower coordinate system, each kind with a fixed kinetic energy, all
     with one direction relative to the shower axis, uniformly random
     arrival times and one weight. The numbers are drawn from the
     framework's detector random engine; every walk draws a new sample of
     the same size.

     The parameters come from the configuration branch
     "ArtificialShowerFile"; an invalid set (a negative or non-finite radius
     or density, or more particles than a walk can count) is refused with
     utl::IOFailureException.
  */
  class ArtificialShowerFileParticleIterator : public utl::VShowerFileParticleIterator {
  public:
    /// Generator defaults, then the configuration.
    ArtificialShowerFileParticleIterator();
    /// The parameters as given; the configuration is not read.
    ArtificialShowerFileParticleIterator(double maxRadius, double muonEnergy, double photonEnergy,
                                         double electronEnergy, double muonDensity, double photonDensity,
                                         double electronDensity, double particleZenith,
                                         double particleAzimuth, double particleTime,
                                         double particleWeight, bool randomAzimuth);

    /// Reads the generator parameters of the configuration; the particle
    /// count of a walk is not recomputed.
    void ReadXMLParameters();

    void SetShowerZenith(const double zenith) { fShowerZenith = zenith; }
    void SetShowerAzimuth(const double azimuth) { fShowerAzimuth = azimuth; }

    utl::Particle* GetOneParticle() override;
    void Rewind() override { fGeneratedParticles = 0; }
    /// cs turned by the shower azimuth about its z axis, then by the shower
    /// zenith about the new y axis: the particles lie in the x-y plane of
    /// the result.
    utl::CoordinateSystemPtr ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs) override;

    void GenerateParticle();

    /// Number of particles of every walk.
    unsigned int GetTotalParticles() const { return fTotalParticles; }

  private:
    void SetTotalParticles();

    utl::Particle fCurrentParticle;
    utl::CoordinateSystemPtr fArtificialCoordinateSystem;
    double fShowerZenith;
    double fShowerAzimuth;

    double fMaxRadius;
    double fMuonEnergy;
    double fPhotonEnergy;
    double fElectronEnergy;
    double fMuonDensity;
    double fPhotonDensity;
    double fElectronDensity;
    double fParticleZenith;
    double fParticleAzimuth;
    double fParticleTime;
    double fParticleWeight;
    bool fRandomAzimuth;

    CLHEP::HepRandomEngine* fRandomEngine;
    unsigned int fGeneratedParticles;
    unsigned int fTotalParticles;
  };

}

#endif
