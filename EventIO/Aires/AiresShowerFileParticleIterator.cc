#include <io/AiresShowerFileParticleIterator.h>
#include <io/AiresShowerFile.h>
#include <io/AiresUtilities.h>
#include <io/AiresWrapper.h>

#include <utl/CoordinateTransformer.h>
#include <utl/DerivedCSPolicy.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>
#include <utl/ParticleProperties.h>
#include <utl/Point.h>
#include <utl/TimeInterval.h>
#include <utl/TransformerConstructor.h>
#include <utl/Vector.h>

#include <algorithm>
#include <cmath>

namespace io {

  namespace {

    const double kGeV = 1e9;
    const double kLn10 = 2.302585092994045684;

    utl::Particle
    MakeEmptyParticle()
    {
      const utl::CoordinateSystemPtr& root = utl::CoordinateTransformer::GetRootCoordinateSystem();
      return utl::Particle(utl::Particle::eUndefined, utl::Particle::eShower, utl::Point(0, 0, 0, root),
                           utl::Vector(0, 0, 0, root), utl::TimeInterval(0), 0, 0);
    }


    /// The framework's properties of the particles of the elementary AIRES
    /// codes, looked up once for the process.
    const utl::ParticlePropertiesPtr*
    ElementaryProperties()
    {
      struct Table {
        utl::ParticlePropertiesPtr fProperties[2 * AiresShowerFileParticleIterator::kLastElementaryCode + 1];
        Table()
        {
          const int last = AiresShowerFileParticleIterator::kLastElementaryCode;
          for (int c = -last; c <= last; ++c)
            fProperties[c + last] = utl::ParticleProperties::Get(Aires::AiresToPDG(c));
        }
      };
      static const Table table;
      return table.fProperties;
    }

  }


  AiresShowerFileParticleIterator::AiresShowerFileParticleIterator(const AiresShowerFile& file,
                                                                   const int beginRecord,
                                                                   const int endRecord) :
    fCurrentParticle(MakeEmptyParticle()),
    fChannel(file.fChannel),
    fVerbosity(file.fVerbosity),
    fIrc(file.fIrc),
    fHeadOfList(beginRecord + 1),
    fEndOfList(endRecord),
    fAltType(file.fAltType),
    fGroundParticleCodeIndex(file.fGroundParticleCodeIndex),
    fLogRIndex(file.fLogRIndex),
    fLogEIndex(file.fLogEIndex),
    fThetaIndex(file.fThetaIndex),
    fUxIndex(file.fUxIndex),
    fUyIndex(file.fUyIndex),
    fTimeIndex(file.fTimeIndex),
    fWeightIndex(file.fWeightIndex),
    fIntData(kRows * kFieldRoom),
    fDoubleData(kRows * kFieldRoom),
    fRowCount(0),
    fNextRow(0),
    fCurrentRecordNumber(-1),
    fIteratorValid(false),
    fCurrentCode(0),
    fCurrentProperties(fCurrentParticle.GetProperties().get()),
    fElementaryProperties(ElementaryProperties())
  { }


  void
  AiresShowerFileParticleIterator::Rewind()
  {
    // Positioned before the first particle record, which the first read
    // then takes without a skip; a positioning that fails here fails again,
    // and is reported, at that read.
    int before = fHeadOfList - 1;
    AiresWrapper::crogotorec(&fChannel, &before, &fVerbosity, &fIrc);
    fCurrentRecordNumber = fHeadOfList;
    fRowCount = 0;
    fNextRow = 0;
    fIteratorValid = true;
  }


  utl::CoordinateSystemPtr
  AiresShowerFileParticleIterator::ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs)
  {
    return utl::TransformerConstructor<utl::DerivedCSPolicy>::RotationZ(Aires::AiresAzimuthToNorix(0), cs);
  }


  utl::Particle*
  AiresShowerFileParticleIterator::GetOneParticle()
  {
    if (!fIteratorValid)
      throw utl::IOFailureException("AiresShowerFileParticleIterator not valid.");

    for (;;) {
      if (fNextRow < fRowCount)
        return Decode(fNextRow++);
      if (fCurrentRecordNumber >= fEndOfList) {
        EndWalk(nullptr);
        return nullptr;
      }
      if (!ReadRows()) {
        EndWalk("Error attempting to retrieve record from AIRES file.");
        return nullptr;
      }
    }
  }


  // The channel is shared with the file and its other iterators: it is put
  // back when another read moved it. A read from anywhere else would hand
  // out another record's values. The records read ahead are values of the
  // file, which stay what they are whatever reads the channel meanwhile.
  bool
  AiresShowerFileParticleIterator::ReadRows()
  {
    const int rows = std::min(kRows, fEndOfList - fCurrentRecordNumber);
    const int n = AiresWrapper::getcrorecordsafter(&fChannel, fCurrentRecordNumber - 1, rows, fIntData.data(),
                                                   fDoubleData.data(), &fAltType, &fVerbosity, &fIrc,
                                                   kFieldRoom, kFieldRoom);
    // only default records are particles: another can only be a run's last
    fRowCount = n - (n > 0 && fAltType);
    fNextRow = 0;
    fCurrentRecordNumber += n;
    return n > 0;
  }


  // The particle handed out is refilled in place, without temporary points
  // and vectors, and keeps its properties: looking them up and sharing them
  // costs more than the rest of a record, and the codes of records in turn
  // differ more often than not. So each elementary code has a particle of
  // its own; any other code refills fCurrentParticle, which takes new
  // properties only with a new code. A particle to which the caller gave
  // a parent, a production point or other properties is made afresh.
  inline
  utl::Particle&
  AiresShowerFileParticleIterator::ParticleToFill(const int code)
  {
    if (code >= -kLastElementaryCode && code <= kLastElementaryCode) {
      const utl::Particle* const own = fParticleOfCode[code + kLastElementaryCode].get();
      if (own && !own->HasParent() && !own->HasProductionPoint() &&
          own->GetProperties() == fElementaryProperties[code + kLastElementaryCode])
        return *fParticleOfCode[code + kLastElementaryCode];
    }
    return MakeParticleToFill(code);
  }


  utl::Particle&
  AiresShowerFileParticleIterator::MakeParticleToFill(const int code)
  {
    if (code >= -kLastElementaryCode && code <= kLastElementaryCode) {
      const utl::ParticlePropertiesPtr& properties = fElementaryProperties[code + kLastElementaryCode];
      std::unique_ptr<utl::Particle>& own = fParticleOfCode[code + kLastElementaryCode];
      if (own)
        *own = MakeEmptyParticle();
      else
        own.reset(new utl::Particle(MakeEmptyParticle()));
      own->SetProperties(properties);
      return *own;
    }
    utl::Particle& p = fCurrentParticle;
    if (p.HasParent() || p.HasProductionPoint())
      p = MakeEmptyParticle();
    if (code != fCurrentCode || p.GetProperties().get() != fCurrentProperties) {
      fOtherProperties = utl::ParticleProperties::Get(Aires::AiresToPDG(code));
      p.SetProperties(fOtherProperties);
      fCurrentProperties = fOtherProperties.get();
      fCurrentCode = code;
    }
    return p;
  }


  // (inline: called once per particle, from GetOneParticle only)
  inline
  utl::Particle*
  AiresShowerFileParticleIterator::Decode(const int row)
  {
    const double* const d = &fDoubleData[row * kFieldRoom];
    // the file was opened for decimal logarithms
    const double r = std::exp(kLn10 * d[fLogRIndex]);
    const double theta = d[fThetaIndex];
    const double ux = d[fUxIndex];
    const double uy = d[fUyIndex];
    const double s = 1 - ux * ux - uy * uy;
    // the particles move downwards
    const double uz = s > 0 ? -std::sqrt(s) : 0;
    const int code = fIntData[row * kFieldRoom + fGroundParticleCodeIndex];
    const utl::CoordinateSystemPtr& cs = GetExternalShowerCoordinateSystem();

    utl::Particle& p = ParticleToFill(code);
    p.SetSource(utl::Particle::eShower);
    p.SetPosition(r * std::cos(theta), r * std::sin(theta), 0, cs);
    p.SetDirection(ux, uy, uz, cs);
    p.SetTime(utl::TimeInterval(d[fTimeIndex]));
    p.SetWeight(d[fWeightIndex]);
    p.SetKineticEnergy(std::exp(kLn10 * d[fLogEIndex]) * kGeV);
    return &p;
  }


  void
  AiresShowerFileParticleIterator::EndWalk(const char* const error)
  {
    fIteratorValid = false;
    if (error)
      LOG_ERROR(error);
  }

}
