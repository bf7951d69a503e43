/*
 * Turns the particle records of a Seneca file into utl::Particle objects one at a time, so a
 * shower's ground particles need not all be in memory. SetSenecaFileParser has to come first: it
 * attaches the parser and notes where the particles start. GetOneParticle then moves the parser on
 * by one record and refills a single particle member, and Rewind takes the parser back to the
 * noted start. The reading position belongs to the parser, which is shared with its supplier, so
 * moving it from outside also moves this walk.
 */
#include <io/SenecaShowerFileParticleIterator.h>
#include <io/SenecaFileParser.h>

#include <utl/CoordinateTransformer.h>
#include <utl/Point.h>
#include <utl/TimeInterval.h>
#include <utl/TransformerConstructor.h>
#include <utl/Vector.h>

#include <unordered_map>

using namespace std;

namespace io {

  namespace {

    const double kGeV = 1e9;
    const double kPi = 3.141592653589793;
    // SENECA writes arrival times as light-travel lengths in metres and
    // converts them back with this rounded speed of light (m/ns)
    const double kSenecaSpeedOfLight = 0.299;

    // The map is built on the first call, which keeps it independent of the initialization order
    // of other statics. No entry maps to 0, so 0 is free to mean an unknown code. The codes 20 and
    // -20 become 310 and 130, the short and long neutral kaons, so negative codes can't be derived
    // by flipping the sign of the result.
    const unordered_map<int, int>&
    ParticleCodes()
    {
      static const unordered_map<int, int> codes = {
        { 10, 22 }, { 11, 12 }, { 12, 11 }, { 13, 14 }, { 14, 13 }, { 15, 16 },
        { 20, 310 }, { 110, 111 }, { 120, 211 }, { 130, 321 }, { 220, 221 },
        { 1120, 2212 }, { 1220, 2112 }, { 2130, 3122 }, { -2130, -3122 },
        { -1220, -2112 }, { -1120, -2212 }, { -130, -321 }, { -120, -211 },
        { -20, 130 }, { -15, -16 }, { -14, -13 }, { -13, -14 }, { -12, -11 }, { -11, -12 },
      };
      return codes;
    }

  }


  // Starts without a parser, in which state GetOneParticle returns null and Rewind does nothing.
  // The undefined particle is a placeholder until the first successful read.
  SenecaShowerFileParticleIterator::SenecaShowerFileParticleIterator() :
    fSenecaFile(nullptr),
    fCurrentSenecaParticle(nullptr),
    fIteratorValid(false),
    fCurrentParticle(utl::Particle::eUndefined, utl::Particle::eShower,
                     utl::Point(0, 0, 0, utl::CoordinateTransformer::GetRootCoordinateSystem()),
                     utl::Vector(0, 0, 0, utl::CoordinateTransformer::GetRootCoordinateSystem()),
                     utl::TimeInterval(0), 0, 0),
    fOriginalPosition(0),
    fCurrentPosition(0)
  { }


  SenecaShowerFileParticleIterator::SenecaShowerFileParticleIterator(SenecaFileParser* const parser) :
    SenecaShowerFileParticleIterator()
  {
    SetSenecaFileParser(parser);
  }


  // A null parser counts as eFail. After a failure both positions are 0 and the iterator is
  // invalid, which keeps Rewind from seeking to a meaningless place.
  Status
  SenecaShowerFileParticleIterator::SetSenecaFileParser(SenecaFileParser* const parser)
  {
    fSenecaFile = parser;
    const Status status = parser ? parser->FileStatus() : eFail;
    if (status != eSuccess) {
      fOriginalPosition = fCurrentPosition = 0;
      fIteratorValid = false;
      return status;
    }
    fOriginalPosition = fCurrentPosition = parser->GetCurrentPosition();
    fIteratorValid = true;
    return eSuccess;
  }


  // The result points to the member fCurrentParticle: the caller must not delete it and has to
  // copy what it needs before the next call. Null stands for a missing parser, a failed or
  // finished read, or an unknown code.
  utl::Particle*
  SenecaShowerFileParticleIterator::GetOneParticle()
  {
    if (!fSenecaFile || fSenecaFile->ReadParticle() != eSuccess)
      return nullptr;
    fCurrentSenecaParticle = fSenecaFile->GetParticleRecord();
    fCurrentPosition = fSenecaFile->GetPosition();

    const SenecaParticleRecord& r = *fCurrentSenecaParticle;
    const int type = SenecaToDPAParticle(r.ID);
    // an unknown code ends the walk: what follows it cannot be trusted to
    // be particles of this shower
    if (!type)
      return nullptr;

    const utl::CoordinateSystemPtr& cs = GetExternalShowerCoordinateSystem();
    // Records have no height here, so each particle is put on the z = 0 plane of the shower
    // system.
    const utl::Point position(r.X, r.Y, 0, cs);
    // The z component changes sign: a Pz of 2 becomes -2e9.
    const utl::Vector momentum(r.Px * kGeV, r.Py * kGeV, -r.Pz * kGeV, cs);
    // A T of 299 m divided by 0.299 m/ns gives 1000 ns.
    fCurrentParticle = utl::Particle(type, utl::Particle::eShower, position, momentum,
                                     utl::TimeInterval(r.T / kSenecaSpeedOfLight), r.Weight);
    return &fCurrentParticle;
  }


  void
  SenecaShowerFileParticleIterator::Rewind()
  {
    if (!fSenecaFile || !fIteratorValid)
      return;
    fSenecaFile->GotoPosition(fOriginalPosition);
    fCurrentPosition = fSenecaFile->GetPosition();
  }


  utl::CoordinateSystemPtr
  SenecaShowerFileParticleIterator::ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs)
  {
    // Half a turn about z reverses x and y and keeps z, so the point (1, 2, 0) of the new system
    // is (-1, -2, 0) in cs.
    return utl::TransformerConstructor<utl::DerivedCSPolicy>::RotationZ(kPi, cs);
  }


  int
  SenecaShowerFileParticleIterator::SenecaToDPAParticle(const int code)
  {
    const unordered_map<int, int>& codes = ParticleCodes();
    const auto it = codes.find(code);
    return it == codes.end() ? 0 : it->second;
  }

}
