#include <io/AiresShowerFileParticleIterator.h>
#include <io/AiresShowerFile.h>
#include <io/AiresUtilities.h>
#include <io/AiresWrapper.h>

#include <utl/CoordinateTransformer.h>
#include <utl/DerivedCSPolicy.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>
#include <utl/Point.h>
#include <utl/TimeInterval.h>
#include <utl/TransformerConstructor.h>
#include <utl/Vector.h>

#include <cmath>

namespace io {

  namespace {

    const double kGeV = 1e9;

    utl::Particle
    MakeEmptyParticle()
    {
      const utl::CoordinateSystemPtr& root = utl::CoordinateTransformer::GetRootCoordinateSystem();
      return utl::Particle(utl::Particle::eUndefined, utl::Particle::eShower, utl::Point(0, 0, 0, root),
                           utl::Vector(0, 0, 0, root), utl::TimeInterval(0), 0, 0);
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
    fIntData(),
    fDoubleData(),
    fCurrentRecordNumber(-1),
    fIteratorValid(false)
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

    for (; fCurrentRecordNumber < fEndOfList; ++fCurrentRecordNumber) {
      // The channel is shared with the file and its other iterators: it is
      // put back before each read (at no cost when nothing moved it). A
      // read from anywhere else would hand out another record's values.
      int before = fCurrentRecordNumber - 1;
      if (!AiresWrapper::crogotorec(&fChannel, &before, &fVerbosity, &fIrc) ||
          !AiresWrapper::getcrorecord(&fChannel, fIntData, fDoubleData, &fAltType, &fVerbosity, &fIrc,
                                      kFieldRoom, kFieldRoom)) {
        EndWalk("Error attempting to retrieve record from AIRES file.");
        return nullptr;
      }
      // only default records are particles
      if (fAltType)
        continue;
      Decode();
      ++fCurrentRecordNumber;
      return &fCurrentParticle;
    }
    EndWalk(nullptr);
    return nullptr;
  }


  void
  AiresShowerFileParticleIterator::Decode()
  {
    const double r = std::pow(10., fDoubleData[fLogRIndex]);
    const double theta = fDoubleData[fThetaIndex];
    const double ux = fDoubleData[fUxIndex];
    const double uy = fDoubleData[fUyIndex];
    const double s = 1 - ux * ux - uy * uy;
    // the particles move downwards
    const double uz = s > 0 ? -std::sqrt(s) : 0;
    const double energy = std::pow(10., fDoubleData[fLogEIndex]) * kGeV;
    const int code = Aires::AiresToPDG(fIntData[fGroundParticleCodeIndex]);
    const utl::CoordinateSystemPtr& cs = GetExternalShowerCoordinateSystem();
    fCurrentParticle = utl::Particle(code, utl::Particle::eShower,
                                     utl::Point(r * std::cos(theta), r * std::sin(theta), 0, cs),
                                     utl::Vector(ux, uy, uz, cs), utl::TimeInterval(fDoubleData[fTimeIndex]),
                                     fDoubleData[fWeightIndex], energy);
  }


  void
  AiresShowerFileParticleIterator::EndWalk(const char* const error)
  {
    fIteratorValid = false;
    if (error)
      LOG_ERROR(error);
  }

}
