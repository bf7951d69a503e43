#include <io/CorsikaShowerFileParticleIterator.h>
#include <io/CorsikaIOException.h>
#include <io/CorsikaUtilities.h>

#include <utl/CoordinateTransformer.h>
#include <utl/DerivedCSPolicy.h>
#include <utl/ErrorLogger.h>
#include <utl/ParticleProperties.h>
#include <utl/TimeInterval.h>
#include <utl/TransformerConstructor.h>
#include <utl/Vector.h>

#include <cmath>
#include <sstream>

using namespace std;
using namespace io::Corsika;

namespace io {

  namespace {

    const double kCentimeter = 0.01;
    const double kGeV = 1e9;
    const double kGramPerSquareCentimeter = 6.241509744511525e37;
    const double kEarthRadius = 6371315;

    // Largest magnitude of a description word that converts to an integer.
    const float kMaxDescription = 2e9f;

    utl::Particle
    MakeEmptyParticle()
    {
      const utl::CoordinateSystemPtr root = utl::CoordinateTransformer::GetRootCoordinateSystem();
      return utl::Particle(utl::Particle::eUndefined, utl::Particle::eShower,
                           utl::Point(0, 0, 0, root), utl::Vector(0, 0, 0, root),
                           utl::TimeInterval(0), 1);
    }


    // Records of these codes tell about another particle (muon production,
    // decaying muons at their start and end) or carry Cherenkov photon
    // bunches; they are no particles of their own.
    bool
    IsInformationCode(const int code)
    {
      switch (code) {
      case 75: case 76: case 85: case 86: case 95: case 96: case 9900:
        return true;
      default:
        return false;
      }
    }


    bool ReadSubBlock(RawFile& file, Block& block) { return file.GetNextBlock(block); }
    bool ReadSubBlock(RawFile& file, BlockUnthinned& block) { return file.GetNextBlockUnthinned(block); }


    // The three parts of a particle's description word, code * 1000 +
    // hadronic generation * 10 + observation level; the code is signed
    // (negative for history records), the other two are of |word|.
    struct Description {
      int fCode;
      int fGeneration;
      int fLevel;
    };

    // The words hold whole numbers, so the parts are taken in integers,
    // which gives what the float operations give and costs far less; the
    // magnitude is split by 10 and then by 100, two cheap divisions by
    // constants in place of three.
    inline
    Description
    Decode(const float word)
    {
      Description d = { 0, 0, 0 };
      // an unusable word is an unknown code: the record is skipped
      if (!(fabs(word) < kMaxDescription))
        return d;
      const int n = int(word);
      const unsigned int m = n < 0 ? 0u - unsigned(n) : unsigned(n);
      const unsigned int tens = m / 10;
      const unsigned int thousands = tens / 100;
      d.fCode = n < 0 ? -int(thousands) : int(thousands);
      d.fGeneration = tens - 100 * thousands;
      d.fLevel = m - 10 * tens;
      return d;
    }

  }


  CorsikaShowerFileParticleIterator::CorsikaShowerFileParticleIterator(
    RawFile& rawFile, const Block::EventHeader& header, const AtmosphereParameters params,
    const double timeOffset, const PositionType startPosition,
    const unsigned int observationLevel, const bool isThinned) :
    fRawFile(rawFile),
    fAtmosphereParameters(params),
    fTimeOffset(timeOffset),
    fStartPosition(startPosition),
    fVersion(header.fVersion),
    fObservationLevel(observationLevel),
    fIsThinned(isThinned),
    fProductionPoint(utl::Point(0, 0, 0, utl::CoordinateTransformer::GetRootCoordinateSystem())),
    fParent(MakeEmptyParticle()),
    fGrandParent(MakeEmptyParticle())
  {
    SetUp(header);
  }


  CorsikaShowerFileParticleIterator::CorsikaShowerFileParticleIterator(
    RawFile& rawFile, const BlockUnthinned::EventHeader& header, const AtmosphereParameters params,
    const double timeOffset, const PositionType startPosition,
    const unsigned int observationLevel, const bool isThinned) :
    fRawFile(rawFile),
    fAtmosphereParameters(params),
    fTimeOffset(timeOffset),
    fStartPosition(startPosition),
    fVersion(header.fVersion),
    fObservationLevel(observationLevel),
    fIsThinned(isThinned),
    fProductionPoint(utl::Point(0, 0, 0, utl::CoordinateTransformer::GetRootCoordinateSystem())),
    fParent(MakeEmptyParticle()),
    fGrandParent(MakeEmptyParticle())
  {
    SetUp(header);
  }


  void
  CorsikaShowerFileParticleIterator::SetUp(const EventHeaderFields& header)
  {
    fCurrentPosition = 0;
    fParticleInBlock = 0;
    fIteratorValid = false;
    // the conversion of a code and the properties of its type are looked up
    // once, not per record
    fParticleOfCode.resize(kCodesWithOwnParticle);
    for (int code = 0; code < kCodesWithOwnParticle; ++code) {
      OwnParticle& own = fParticleOfCode[code];
      own.fType = Corsika::CorsikaToPDG(code);
      own.fProperties = utl::ParticleProperties::Get(own.fType);
    }
    fBlockBufferValid = false;
    fCurrentBlock = Block();
    fCurrentBlockUnthinned = BlockUnthinned();
    fCurvedObsLevel = header.fCurvedObsLevel != 0;
    fCurved = header.fFlagCurved != 0;
    fObsLevelHeight = header.fObservationHeight[0] * kCentimeter;
    fZenith = header.fTheta;
    fAzimuth = header.fPhi;
    ForgetHistory();

    // the versions are compared at the precision of the header word
    const float version = float(fVersion);
    if (version == 6.98f || (version >= 6.981f && version < 6.99f && fCurvedObsLevel))
      fProjection = eProjectOnEarthRadius;
    else if (version >= 6.99f && fCurvedObsLevel)
      fProjection = eProjectOnLevelRadius;
    else
      fProjection = eFlat;
    fMarksMuonDecay = version >= 6.71f;
  }


  void
  CorsikaShowerFileParticleIterator::Rewind()
  {
    fCurrentPosition = fStartPosition;
    fParticleInBlock = 0;
    fBlockBufferValid = false;
    fIteratorValid = true;
  }


  utl::CoordinateSystemPtr
  CorsikaShowerFileParticleIterator::ComputeExternalShowerCoordinateSystem(
    const utl::CoordinateSystemPtr& cs)
  {
    return utl::TransformerConstructor<utl::DerivedCSPolicy>::RotationZ(
      Corsika::CorsikaAzimuthToNorix(0), cs);
  }


  template<class BlockType>
  bool
  CorsikaShowerFileParticleIterator::LoadSubBlock(BlockType& block)
  {
    // The sub-block is kept until its last record is taken: the raw file is
    // shared with the shower file and may have moved in between.
    for (;;) {
      fRawFile.SeekTo(fCurrentPosition);
      if (!ReadSubBlock(fRawFile, block)) {
        ostringstream msg;
        msg << "Error reading block " << fCurrentPosition << " in CORSIKA file.";
        LOG_ERROR(msg);
        throw CorsikaIOException(msg.str());
      }
      if (block.IsControl()) {
        fIteratorValid = false;
        return false;
      }
      // longitudinal tables written into the particle file are no particles
      if (!block.GetID().Is("LONG"))
        break;
      ++fCurrentPosition;
    }
    fBlockBufferValid = true;
    return true;
  }


  template<class BlockType>
  inline
  const typename BlockType::ParticleData*
  CorsikaShowerFileParticleIterator::NextRecord(BlockType& block)
  {
    if (!fIteratorValid)
      throw CorsikaIOException("CorsikaShowerFileParticleIterator not valid.");
    if (!fBlockBufferValid && !LoadSubBlock(block))
      return nullptr;

    const typename BlockType::ParticleData* const record =
      &block.AsParticleBlock().fParticle[fParticleInBlock];
    if (++fParticleInBlock >= int(BlockType::kParticlesInBlock)) {
      ++fCurrentPosition;
      fParticleInBlock = 0;
      fBlockBufferValid = false;
    }
    return record;
  }


  // The mother and grandmother are refilled in place: history records come
  // with nearly every muon of a run that writes them.
  void
  CorsikaShowerFileParticleIterator::TakeHistory(const int code, const int id,
                                                 const ParticleFields& r, const double weight,
                                                 const utl::CoordinateSystemPtr& cs)
  {
    if (!id)
      ReportUnknownCode(code);

    // in a curved run the history positions are not in the shower frame
    if (fCurved || fGrandParent.IsValid())
      return;

    const double px = r.fPx * kGeV;
    const double py = r.fPy * kGeV;
    const double pz = -r.fPz * kGeV;
    const utl::ParticlePropertiesPtr& properties = code < kCodesWithOwnParticle ?
      fParticleOfCode[code].fProperties : utl::ParticleProperties::Get(id);
    if (!fParent.IsValid()) {
      utl::Particle& mother = fParent.Get();
      mother.SetProperties(properties);
      mother.SetSource(utl::Particle::eShower);
      mother.SetPosition(r.fX * kCentimeter, r.fY * kCentimeter,
                         r.fTorZ * kCentimeter - fObsLevelHeight, cs);
      mother.SetMomentum(px, py, pz, cs);
      mother.SetTime(utl::TimeInterval(0));
      mother.SetWeight(weight);
      fParent.SetValid(true);
      return;
    }

    // The grandmother record holds the mother's height and, in place of y,
    // the depth travelled by the grandmother: step back along its direction
    // from the mother to the height of that depth.
    const utl::Vector momentum(px, py, pz, cs);
    const double cosTheta = momentum.GetCosTheta(cs);
    const double length = momentum.GetMag();
    const double motherHeight = r.fTorZ * kCentimeter;
    double distance = 0;
    if (cosTheta != 0 && length > 0) {
      const double depth = GetDepthVsHeight(motherHeight) -
        r.fY * kGramPerSquareCentimeter * cosTheta;
      distance = (GetHeightVsDepth(depth) - motherHeight) / cosTheta;
    }
    utl::Particle& grandmother = fGrandParent.Get();
    grandmother.SetProperties(properties);
    grandmother.SetSource(utl::Particle::eShower);
    grandmother.SetPosition(length > 0 ?
                            fParent.Get().GetPosition() - (distance / length) * momentum :
                            fParent.Get().GetPosition());
    grandmother.SetMomentum(px, py, pz, cs);
    grandmother.SetTime(utl::TimeInterval(0));
    grandmother.SetWeight(weight);
    fGrandParent.SetValid(true);
  }


  // Once per code and shower: a file of many records of a code that the
  // table lacks would bury everything else in the log otherwise.
  void
  CorsikaShowerFileParticleIterator::ReportUnknownCode(const int code)
  {
    if (fReportedCodes.insert(code).second)
      LOG_WARNING("Unknown corsika particle code " + to_string(code));
  }


  utl::Triple
  CorsikaShowerFileParticleIterator::Project(const double x, const double y)
    const
  {
    const double r = kEarthRadius + fObsLevelHeight;
    const double alpha = sqrt(x * x + y * y) /
      (fProjection == eProjectOnEarthRadius ? kEarthRadius : r);
    const double phi = atan2(y, x);
    const double rho = r * sin(alpha);
    return utl::Triple(rho * cos(phi), rho * sin(phi), r * (cos(alpha) - 1));
  }


  // Making a particle looks its type's properties up and shares them, which
  // costs more than all the rest of a record; so each type keeps particles
  // of its own that are refilled in place, one for each shape (with or
  // without production point, mother, grandmother), and the one handed out
  // is that of its type and shape (valid, as promised, until the next
  // call). Everything is set anew but the type and what the shape holds,
  // which is refilled in place too unless a copy of the particle shares it.
  inline
  utl::Particle&
  CorsikaShowerFileParticleIterator::ParticleToFill(const int code, const int id, const int shape)
  {
    OwnParticle& own = code < kCodesWithOwnParticle ? fParticleOfCode[code] : fParticleOfType[id];
    utl::Particle* const particle = own.fParticle[shape].get();
    if (particle && !ExceedsShape(*particle, shape))
      return *particle;
    return MakeParticleToFill(own, id, shape);
  }


  // Whether the particle holds more than its shape: what the caller set on
  // it (a production point or parents of its own) must not be handed out
  // again.
  bool
  CorsikaShowerFileParticleIterator::ExceedsShape(const utl::Particle& particle, const int shape)
  {
    const bool productionPoint = shape & kWithProductionPoint;
    const int generations = shape / kWithMother;
    if (particle.HasProductionPoint() && !productionPoint)
      return true;
    if (!particle.HasParent())
      return false;
    if (!generations)
      return true;
    const utl::Particle& mother = particle.GetParent();
    if (mother.HasProductionPoint())
      return true;
    if (!mother.HasParent())
      return false;
    const utl::Particle& grandmother = mother.GetParent();
    return generations < 2 || grandmother.HasParent() || grandmother.HasProductionPoint();
  }


  utl::Particle&
  CorsikaShowerFileParticleIterator::MakeParticleToFill(OwnParticle& own, const int id, const int shape)
  {
    const utl::CoordinateSystemPtr& root = utl::CoordinateTransformer::GetRootCoordinateSystem();
    own.fParticle[shape].reset(new utl::Particle(id, utl::Particle::eShower, utl::Point(0, 0, 0, root),
                                                 utl::Vector(0, 0, 0, root), utl::TimeInterval(0), 0, 0));
    return *own.fParticle[shape];
  }


  namespace {

    // the values of a particle, without its parent and production point
    void
    CopyValues(const utl::Particle& from, utl::Particle& to)
    {
      to.SetProperties(from.GetProperties());
      to.SetSource(from.GetSource());
      to.SetPosition(from.GetPosition());
      to.SetDirection(from.GetDirection());
      to.SetTime(from.GetTime());
      to.SetWeight(from.GetWeight());
      to.SetKineticEnergy(from.GetKineticEnergy());
    }

  }


  template<class BlockType>
  utl::Particle*
  CorsikaShowerFileParticleIterator::NextParticle(BlockType& block)
  {
    const utl::CoordinateSystemPtr& cs = GetExternalShowerCoordinateSystem();

    while (const typename BlockType::ParticleData* const record = NextRecord(block)) {
      const typename BlockType::ParticleData& r = *record;
      const Description d = Decode(r.fDescription);
      const int code = abs(d.fCode);
      const int id = code < kCodesWithOwnParticle ?
        fParticleOfCode[code].fType : Corsika::CorsikaToPDG(code);
      const double weight = BlockType::LayoutType::GetWeight(r);

      if ((d.fCode == 75 || d.fCode == 76) && !fCurved) {
        fProductionPoint.Get().Set(r.fX * kCentimeter, r.fY * kCentimeter,
                                   r.fTorZ * kCentimeter - fObsLevelHeight, cs);
        fProductionPoint.SetValid(true);
        continue;
      }

      if (r.fDescription < 0) {
        TakeHistory(code, id, r, weight, cs);
        continue;
      }

      if (!id || d.fLevel != int(fObservationLevel)) {
        if (!id && code && !IsInformationCode(code))
          ReportUnknownCode(code);
        ForgetHistory();
        continue;
      }

      const bool fromMuonDecay = fMarksMuonDecay && d.fGeneration > 50 &&
        (id == 11 || id == -11 || id == 22);
      double x = r.fX * kCentimeter;
      double y = r.fY * kCentimeter;
      double z = 0;
      // (by value: coordinates handed out by reference would live in memory
      // on the flat path too)
      if (fProjection != eFlat)
        tie(x, y, z) = Project(x, y);

      const bool mother = fParent.IsValid();
      const int shape = (fProductionPoint.IsValid() ? kWithProductionPoint : 0) +
        (mother ? (fGrandParent.IsValid() ? 2 : 1) * kWithMother : 0);
      utl::Particle& particle = ParticleToFill(code, id, shape);
      particle.SetSource(fromMuonDecay ? utl::Particle::eShowerFromMuonDecay : utl::Particle::eShower);
      particle.SetPosition(x, y, z, cs);
      particle.SetMomentum(r.fPx * kGeV, r.fPy * kGeV, -r.fPz * kGeV, cs);
      particle.SetTime(utl::TimeInterval(r.fTorZ - fTimeOffset));
      particle.SetWeight(weight);
      if (shape) {
        if (fProductionPoint.IsValid()) {
          const utl::Triple p = fProductionPoint.Get().GetCoordinates(cs);
          particle.SetProductionPoint(get<0>(p), get<1>(p), get<2>(p), cs);
        }
        if (mother) {
          utl::Particle& m = particle.MakeOwnParent();
          CopyValues(fParent.Get(), m);
          if (fGrandParent.IsValid())
            CopyValues(fGrandParent.Get(), m.MakeOwnParent());
        }
      }
      ForgetHistory();
      return &particle;
    }
    return nullptr;
  }


  utl::Particle*
  CorsikaShowerFileParticleIterator::GetOneParticle()
  {
    return fIsThinned ? NextParticle(fCurrentBlock) : NextParticle(fCurrentBlockUnthinned);
  }


  double
  CorsikaShowerFileParticleIterator::GetDepthVsHeight(const double height)
    const
  {
    const AtmosphereParameters& a = fAtmosphereParameters;
    const double h = fabs(height / kCentimeter);
    int l = 0;
    for (int i = 4; i >= 1; --i)
      if (h > a.HLAY[i]) {
        l = i;
        break;
      }
    const double depth = l < 4 ?
      a.AATM[l] + a.BATM[l] * exp(-h / a.CATM[l]) :
      a.AATM[4] - h * a.BATM[4] / a.CATM[4];
    return depth * kGramPerSquareCentimeter;
  }


  double
  CorsikaShowerFileParticleIterator::GetHeightVsDepth(const double depth)
    const
  {
    const AtmosphereParameters& a = fAtmosphereParameters;
    const double x = (depth < 0 ? 0 : depth) / kGramPerSquareCentimeter;
    double h = 0;
    for (int l = 0; l < 4; ++l)
      if (a.ZLAY[l] >= x && x > a.ZLAY[l + 1]) {
        const double ratio = a.BATM[l] ? (x - a.AATM[l]) / a.BATM[l] : 0;
        // outside the layer's formula the depth lies at the layer's top
        h = ratio > 0 ? -a.CATM[l] * log(ratio) : a.HLAY[l + 1];
      }
    if (x > 0 && x <= a.ZLAY[4])
      h = a.BATM[4] ? (a.AATM[4] - x) * a.CATM[4] / a.BATM[4] : a.HLAY[4];
    return h * kCentimeter;
  }

}
