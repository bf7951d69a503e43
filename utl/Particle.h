#ifndef _utl_Particle_h_
#define _utl_Particle_h_

#include <utl/Point.h>
#include <utl/TimeInterval.h>
#include <utl/VParticleProperties.h>
#include <utl/Vector.h>

#include <cmath>
#include <memory>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace utl {

  /**
     A particle: type (with its properties), source, position, direction,
     time, statistical weight and kinetic energy (eV), optionally a parent
     particle and a production point.

     Copies share the parent, the production point and the properties with
     the particle they were copied from.
  */
  class Particle {
  public:
    enum Source {
      eShower = 0,
      eBackground = 1,
      eShowerFromMuonDecay = 2
    };

    /// Codes of the Particle Data Group (negative for antiparticles);
    /// nuclei as nucleus codes (NucleusCode).
    enum Type {
      eUndefined = 0,
      eElectron = 11, ePositron = -11,
      eNuElectron = 12, eAntiNuElectron = -12,
      eMuon = 13, eAntiMuon = -13,
      eNuMuon = 14, eAntiNuMuon = -14,
      eTau = 15, eAntiTau = -15,
      eNuTau = 16, eAntiNuTau = -16,
      ePhoton = 22,
      ePiZero = 111,
      eRhoZero = 113,
      ePiPlus = 211, ePiMinus = -211,
      eRhoPlus = 213, eRhoMinus = -213,
      eEta = 221,
      eOmegaMeson = 223,
      eKaon0L = 130, eKaon0S = 310,
      eKaonPlus = 321, eKaonMinus = -321,
      eDeltaMinus = 1114,
      eLambda = 3122, eAntiLambda = -3122,
      eSigmaPlus = 3222, eSigmaZero = 3212, eSigmaMinus = 3112,
      eAntiSigmaPlus = -3222, eAntiSigmaZero = -3212, eAntiSigmaMinus = -3112,
      eXiZero = 3322, eXiMinus = 3312, eAntiXiZero = -3322, eAntiXiMinus = -3312,
      eOmegaMinus = 3334, eAntiOmegaMinus = -3334,
      eLambdac = 4122,
      eNeutron = 2112, eAntiNeutron = -2112,
      eDeltaZero = 2114,
      eProton = 2212, eAntiProton = -2212,
      eDeltaPlus = 2214, eDeltaPlusPlus = 2224,
      eIron = 1000026056
    };

    /// An undefined particle (code 0) at the root origin, at rest, weight 0.
    Particle();

    Particle(int type, Source source, const Point& position, const Vector& direction,
             const TimeInterval& time, double weight, double kineticEnergy);

    /// From the momentum (in eV): the direction is the momentum's, the
    /// kinetic energy that of a particle of this type's mass.
    Particle(int type, Source source, const Point& position, const Vector& momentum,
             const TimeInterval& time, double weight);

    /// Type code of the nucleus of charge Z and mass number A.
    static int NucleusCode(int Z, int A);

    int GetType() const { return fProperties->GetType(); }
    std::string GetName() const { return fProperties->GetName(); }
    double GetMass() const { return fProperties->GetMass(); }
    const ParticlePropertiesPtr& GetProperties() const { return fProperties; }

    Source GetSource() const { return fSource; }
    double GetWeight() const { return fWeight; }
    double GetKineticEnergy() const { return fKineticEnergy; }
    double GetTotalEnergy() const { return fKineticEnergy + GetMass(); }
    /// Momentum (eV) along the direction.
    Vector GetMomentum() const;

    const Point& GetPosition() const { return fPosition; }
    const Vector& GetDirection() const { return fDirection; }
    const TimeInterval& GetTime() const { return fTime; }

    void SetSource(const Source source) { fSource = source; }
    void SetPosition(const Point& position) { fPosition = position; }
    void SetDirection(const Vector& direction) { fDirection = direction; }
    void SetTime(const TimeInterval& time) { fTime = time; }
    void SetWeight(const double weight) { fWeight = weight; }
    void SetKineticEnergy(const double energy) { fKineticEnergy = energy; }
    void SetTotalEnergy(const double energy) { fKineticEnergy = energy - GetMass(); }
    /// Direction and kinetic energy from a momentum (eV).
    void SetMomentum(const Vector& momentum);

    /// The same from the components (x, y, z) of a position, direction or
    /// momentum in cs, set in place: no temporary values and no copies of
    /// the handle of cs while the particle is already held in it. For
    /// readers that refill one particle per record.
    void SetPosition(const double x, const double y, const double z, const CoordinateSystemPtr& cs)
    { fPosition.Set(x, y, z, cs); }
    void SetDirection(const double x, const double y, const double z, const CoordinateSystemPtr& cs)
    { fDirection.Set(x, y, z, cs); }
    void SetMomentum(const double px, const double py, const double pz, const CoordinateSystemPtr& cs)
    { SetMomentum(px, py, pz, GetMass(), cs); }
    /// The same with the mass of the particle's type given, for readers
    /// that keep the masses at hand: the roots wait for the mass, and
    /// reaching it through the properties takes a chain of loads.
    void SetMomentum(double px, double py, double pz, double mass, const CoordinateSystemPtr& cs);
    /// The type of a refilled particle, by its (shared) properties; the
    /// kinetic energy is that of the old mass until the next SetMomentum.
    void SetProperties(const ParticlePropertiesPtr& properties) { fProperties = properties; }

    bool HasParent() const { return bool(fParent); }
    /// Raise NonExistentComponentException when there is no parent.
    Particle& GetParent() { if (!fParent) NoParent(); return *fParent; }
    const Particle& GetParent() const { if (!fParent) NoParent(); return *fParent; }
    /// Keep a copy of parent: later changes of parent do not reach it.
    void SetParent(const Particle& parent) { fParent = std::make_shared<Particle>(parent); }
    /// The parent, for a reader to refill in place: the particle's own
    /// when no copy of the particle shares it (as it is, with its own
    /// parent and production point), else a new undefined one at rest that
    /// takes its place while the copies keep the old one.
    Particle& MakeOwnParent();

    bool HasProductionPoint() const { return bool(fProductionPoint); }
    /// Raises NonExistentComponentException when there is none.
    const Point& GetProductionPoint() const
    { if (!fProductionPoint) NoProductionPoint(); return *fProductionPoint; }
    void SetProductionPoint(const Point& point) { fProductionPoint = std::make_shared<Point>(point); }
    /// The same from the components of the point in cs, in place when no
    /// copy of the particle shares the production point.
    void SetProductionPoint(double x, double y, double z, const CoordinateSystemPtr& cs);

  private:
    [[noreturn]] static void NoParent();
    [[noreturn]] static void NoProductionPoint();

    std::shared_ptr<Particle> fParent;
    std::shared_ptr<Point> fProductionPoint;
    ParticlePropertiesPtr fProperties;
    Source fSource;
    Point fPosition;
    Vector fDirection;
    TimeInterval fTime;
    double fWeight;
    double fKineticEnergy;
  };


  inline
  void
  Particle::SetProductionPoint(const double x, const double y, const double z,
                               const CoordinateSystemPtr& cs)
  {
    if (fProductionPoint.use_count() == 1)
      fProductionPoint->Set(x, y, z, cs);
    else
      fProductionPoint = std::make_shared<Point>(x, y, z, cs);
  }


  // Inline: it is the hot spot of every reader's particle loop. The kinetic
  // energy is p^2 / (E + m): the plain E - m loses all digits when p is
  // small against m.
  inline
  void
  Particle::SetMomentum(const double px, const double py, const double pz, const double mass,
                        const CoordinateSystemPtr& cs)
  {
    const double p2 = px * px + py * py + pz * pz;
#ifdef __SSE2__
    // The two roots and four quotients are what a particle costs, and the
    // one unit that takes them does two at once in paired lanes, each lane
    // rounded exactly as alone.
    if (p2 > 0) {
      const __m128d roots = _mm_sqrt_pd(_mm_set_pd(p2, p2 + mass * mass));
      const __m128d p = _mm_unpackhi_pd(roots, roots);
      const __m128d e = _mm_add_sd(roots, _mm_set_sd(mass));
      double xy[2];
      double zk[2];
      _mm_storeu_pd(xy, _mm_div_pd(_mm_set_pd(py, px), p));
      _mm_storeu_pd(zk, _mm_div_pd(_mm_set_pd(p2, pz), _mm_unpacklo_pd(p, e)));
      fKineticEnergy = zk[1];
      fDirection.Set(xy[0], xy[1], zk[0], cs);
      return;
    }
#endif
    if (p2 == 0)
      fKineticEnergy = 0;
    else
      fKineticEnergy = p2 / (std::sqrt(p2 + mass * mass) + mass);
    if (p2 > 0) {
      const double p = std::sqrt(p2);
      fDirection.Set(px / p, py / p, pz / p, cs);
    } else
      fDirection.Set(px, py, pz, cs);
  }

}

#endif
