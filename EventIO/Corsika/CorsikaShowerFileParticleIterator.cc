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


    // the next sub-block of the layout of the second argument's type
    const Block* BlockInBuffer(RawFile& file, const Block*) { return file.GetNextBlockInBuffer(); }
    const BlockUnthinned*
    BlockInBuffer(RawFile& file, const BlockUnthinned*) { return file.GetNextBlockUnthinnedInBuffer(); }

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
    fProductionPoint(utl::Triple(0, 0, 0)),
    fParent(MakeEmptyParticle()),
    fGrandParent(MakeEmptyParticle()),
    fExternalCS(GetExternalShowerCoordinateSystem())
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
    fProductionPoint(utl::Triple(0, 0, 0)),
    fParent(MakeEmptyParticle()),
    fGrandParent(MakeEmptyParticle()),
    fExternalCS(GetExternalShowerCoordinateSystem())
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
    for (unsigned int code = 0; code < kCodesWithOwnParticle; ++code) {
      fCodeInfo[code] = InfoOfCode(code);
      fParticleOfCode[code].fProperties = utl::ParticleProperties::Get(fCodeInfo[code].fType);
      fCodeInfo[code].fMass = fParticleOfCode[code].fProperties->GetMass();
    }
    fBlockBufferValid = false;
    fBlockInBuffer = nullptr;
    fReadCount = 0;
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
  CorsikaShowerFileParticleIterator::LoadSubBlock()
  {
    const BlockType* block = nullptr;
    for (;;) {
      fRawFile.SeekTo(fCurrentPosition);
      block = BlockInBuffer(fRawFile, block);
      if (!block) {
        ostringstream msg;
        msg << "Error reading block " << fCurrentPosition << " in CORSIKA file.";
        LOG_ERROR(msg);
        throw CorsikaIOException(msg.str());
      }
      if (block->IsControl()) {
        fIteratorValid = false;
        return false;
      }
      // longitudinal tables written into the particle file are no particles
      if (!block->GetID().Is("LONG"))
        break;
      ++fCurrentPosition;
    }
    fBlockInBuffer = block;
    fReadCount = fRawFile.GetReadCount();
    fBlockBufferValid = true;
    return true;
  }


  CorsikaShowerFileParticleIterator::CodeInfo
  CorsikaShowerFileParticleIterator::InfoOfCode(const unsigned int code)
  {
    CodeInfo info;
    info.fType = Corsika::CorsikaToPDG(code);
    if (code == 75 || code == 76)
      info.fKind = eMuonProductionCode;
    else if (info.fType)
      info.fKind = eParticleCode;
    else
      info.fKind = IsInformationCode(code) ? eInformationCode : eUnknownCode;
    info.fMayComeFromMuonDecay = info.fType == 11 || info.fType == -11 || info.fType == 22;
    info.fMass = 0;
    return info;
  }


  // The mother and grandmother are refilled in place: history records come
  // with nearly every muon of a run that writes them.
  void
  CorsikaShowerFileParticleIterator::TakeHistory(const unsigned int code, const int id,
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
  CorsikaShowerFileParticleIterator::ParticleToFill(const unsigned int code, const int id,
                                                    const int shape)
  {
    OwnParticle& own = code < kCodesWithOwnParticle ? fParticleOfCode[code] : fParticleOfType[id];
    utl::Particle* const particle = own.fParticle[shape].get();
    if (particle && FitsShape(*particle, shape))
      return *particle;
    return MakeParticleToFill(own, id, shape);
  }


  // Whether the particle holds no more than its shape: what the caller set
  // on it (a production point or parents of its own) must not be handed out
  // again.
  inline
  bool
  CorsikaShowerFileParticleIterator::FitsShape(const utl::Particle& particle, const int shape)
  {
    if (!particle.HasParent())
      return (shape & kWithProductionPoint) || !particle.HasProductionPoint();
    return AncestorsFitShape(particle, shape);
  }


  bool
  CorsikaShowerFileParticleIterator::AncestorsFitShape(const utl::Particle& particle, const int shape)
  {
    const int generations = shape / kWithMother;
    if (!generations || (particle.HasProductionPoint() && !(shape & kWithProductionPoint)))
      return false;
    const utl::Particle& mother = particle.GetParent();
    if (mother.HasProductionPoint())
      return false;
    if (!mother.HasParent())
      return true;
    const utl::Particle& grandmother = mother.GetParent();
    return generations == 2 && !grandmother.HasParent() && !grandmother.HasProductionPoint();
  }


  utl::Particle&
  CorsikaShowerFileParticleIterator::MakeParticleToFill(OwnParticle& own, const int id,
                                                        const int shape)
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


  // (inline: called once per particle, from GetOneParticle only)
  template<class BlockType>
  inline
  utl::Particle*
  CorsikaShowerFileParticleIterator::NextParticle()
  {
    if (!fIteratorValid)
      throw CorsikaIOException("CorsikaShowerFileParticleIterator not valid.");
    const utl::CoordinateSystemPtr& cs = fExternalCS;
    // The sub-block is walked where it lies in the raw file's buffer, which
    // the shower file shares: when another record has been read into it
    // since, the sub-block is read again.
    if (fRawFile.GetReadCount() != fReadCount)
      fBlockBufferValid = false;

    // The place in the sub-block is kept in locals while records are
    // passed over, and stored before anything is called that might raise
    // or look at it.
    typedef typename BlockType::ParticleData Record;
    const Record* records = fBlockBufferValid ?
      static_cast<const BlockType*>(fBlockInBuffer)->AsParticleBlock().fParticle : nullptr;
    int index = fParticleInBlock;
    for (;;) {
      if (index == int(BlockType::kParticlesInBlock)) {
        ++fCurrentPosition;
        index = 0;
        records = nullptr;
      }
      if (!records) {
        StoreRecordPlace(index, records);
        if (!LoadSubBlock<BlockType>())
          return nullptr;
        records = static_cast<const BlockType*>(fBlockInBuffer)->AsParticleBlock().fParticle;
      }
      const Record& r = records[index++];

      // The description word is code * 1000 + hadronic generation * 10 +
      // level, negative for history records. A muon-production record
      // (code 75 or 76), every other record of a run that writes them, is
      // told by the word's range alone.
      const float word = r.fDescription;
      if (word >= 75000 && word < 77000 && !fCurved) {
        fProductionPoint = utl::Triple(r.fX * kCentimeter, r.fY * kCentimeter,
                                       r.fTorZ * kCentimeter - fObsLevelHeight);
        continue;
      }

      // The words hold whole numbers, so the parts are taken in integers,
      // which gives what the float operations give and costs far less; an
      // unusable word is an unknown code.
      const int n = fabs(word) < kMaxDescription ? int(word) : 0;
      const unsigned int m = n < 0 ? 0u - unsigned(n) : unsigned(n);
      const unsigned int tens = m / 10;
      const unsigned int code = tens / 100;
      const CodeInfo info = code < kCodesWithOwnParticle ? fCodeInfo[code] : InfoOfCode(code);

      if (word < 0) {
        StoreRecordPlace(index, records);
        TakeHistory(code, info.fType, r, BlockType::LayoutType::GetWeight(r), cs);
        continue;
      }

      if (!info.fType || int(m - 10 * tens) != int(fObservationLevel)) {
        if (info.fKind == eUnknownCode && code) {
          StoreRecordPlace(index, records);
          ReportUnknownCode(code);
        }
        ForgetHistory();
        continue;
      }

      StoreRecordPlace(index, records);

      const bool fromMuonDecay = info.fMayComeFromMuonDecay && fMarksMuonDecay &&
        tens - 100 * code > 50;
      const bool mother = fParent.IsValid();
      const int shape = (fProductionPoint.IsValid() ? kWithProductionPoint : 0) +
        (mother ? (fGrandParent.IsValid() ? 2 : 1) * kWithMother : 0);
      utl::Particle& particle = ParticleToFill(code, info.fType, shape);
      // first, since the caller waits for the roots it takes
      particle.SetMomentum(r.fPx * kGeV, r.fPy * kGeV, -r.fPz * kGeV,
                           code < kCodesWithOwnParticle ? info.fMass : particle.GetMass(), cs);
      particle.SetSource(fromMuonDecay ? utl::Particle::eShowerFromMuonDecay : utl::Particle::eShower);
      const double x = r.fX * kCentimeter;
      const double y = r.fY * kCentimeter;
      if (fProjection == eFlat)
        particle.SetPosition(x, y, 0, cs);
      else {
        const utl::Triple p = Project(x, y);
        particle.SetPosition(get<0>(p), get<1>(p), get<2>(p), cs);
      }
      particle.SetTime(utl::TimeInterval(r.fTorZ - fTimeOffset));
      particle.SetWeight(BlockType::LayoutType::GetWeight(r));
      if (shape) {
        if (fProductionPoint.IsValid()) {
          const utl::Triple& p = fProductionPoint.Get();
          particle.SetProductionPoint(get<0>(p), get<1>(p), get<2>(p), cs);
        }
        if (mother) {
          utl::Particle& m = particle.MakeOwnParent();
          CopyValues(fParent.Get(), m);
          if (fGrandParent.IsValid())
            CopyValues(fGrandParent.Get(), m.MakeOwnParent());
        }
        ForgetHistory();
      }
      return &particle;
    }
  }


  utl::Particle*
  CorsikaShowerFileParticleIterator::GetOneParticle()
  {
    return fIsThinned ? NextParticle<Block>() : NextParticle<BlockUnthinned>();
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
