/*
 * Stores the surface detector reconstruction of a shower as a ROOT record: mostly plain numbers,
 * plus owned child records for the lateral distribution, geometry, rise time and footprint. The
 * converting constructor copies a framework object through CopyIn, and Fill writes the values back
 * through setters that often take a value with its error. Null pointers stand for absent children.
 * The reconstruction seed has no pointer, so a zero in its first element marks it as absent
 * instead.
 */
#include <io/ShowerSRecData_ROOT.h>

#include <EventIO/Shower/ShowerRecordTools.h>
#include <io/Point_ROOT.h>
#include <io/RiseTime1000_ROOT.h>
#include <io/SdFootprintData_ROOT.h>
#include <io/TabulatedFunctionErrors_ROOT.h>
#include <io/Vector_ROOT.h>

#include <evt/ShowerSRecData.h>
#include <utl/TimeInterval.h>

#include <TClass.h>

#include <vector>

ClassImp(io::ShowerSRecData_ROOT)
ClassDictionary(io::ShowerSRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fLDF, "");
  DataMember(fCore, "");
  DataMember(fCoreError, "");
  DataMember(fCorrelationXY, "");
  DataMember(fCoreTime_GPSSecond, "");
  DataMember(fCoreTime_GPSNanoSecond, "");
  DataMember(fCoreTimeError, "");
  DataMember(fAxis, "");
  DataMember(fBeta, "");
  DataMember(fBetaError, "");
  DataMember(fBetaSystematics, "");
  DataMember(fCurvature, "");
  DataMember(fCurvatureError, "");
  DataMember(fShowerSizeType, "");
  // Holds the shower size of whichever type fShowerSizeType names, not only S1000, and the error
  // and systematics fields follow the same rule. Reading it without the type can therefore
  // mislead.
  DataMember(fS1000, "");
  DataMember(fS1000Error, "");
  DataMember(fS1000Systematics, "");
  DataMember(fLDFOptimumDistance, "");
  DataMember(fLDFChi2, "");
  DataMember(fLDFNdof, "");
  DataMember(fLDFLikelihood, "");
  DataMember(fThetaError, "");
  DataMember(fPhiError, "");
  DataMember(fCorrelationThetaPhi, "");
  DataMember(fAngleChi2, "");
  DataMember(fAngleNdof, "");
  DataMember(fTimeResidualMean, "");
  DataMember(fTimeResidualSpread, "");
  DataMember(fEnergy, "");
  DataMember(fEnergyError, "");
  DataMember(fNumberOfActiveStations, "");
  DataMember(fT4Trigger, "");
  DataMember(fT5Trigger, "");
  // A fixed array of three station ids, all zero when there is no seed to store.
  DataMember(fReconstructionSeed, "");
  DataMember(fLDFRecStage, "");
  DataMember(fBadPeriodId, "");
  DataMember(fRiseTime1000, "");
  DataMember(fFootprintData, "");
}

namespace io {

  typedef ShowerRecordTools Tools;


  // The null pointers and the zero seed are what Fill and the destructor recognize as absent.
  // CopyIn sets only what it finds, so it depends on these values too.
  ShowerSRecData_ROOT::ShowerSRecData_ROOT() :
    fLDF(nullptr), fCore(nullptr), fCoreError(nullptr),
    fCorrelationXY(0),
    fCoreTime_GPSSecond(0), fCoreTime_GPSNanoSecond(0), fCoreTimeError(0),
    fAxis(nullptr),
    fBeta(0), fBetaError(0), fBetaSystematics(0),
    fCurvature(0), fCurvatureError(0),
    fShowerSizeType(evt::ShowerSRecData::eS1000),
    fS1000(0), fS1000Error(0), fS1000Systematics(0),
    fLDFOptimumDistance(0),
    fLDFChi2(0), fLDFNdof(0), fLDFLikelihood(0),
    fThetaError(0), fPhiError(0), fCorrelationThetaPhi(0),
    fAngleChi2(0), fAngleNdof(0),
    fTimeResidualMean(0), fTimeResidualSpread(0),
    fEnergy(0), fEnergyError(0),
    fNumberOfActiveStations(0), fT4Trigger(0), fT5Trigger(0),
    fReconstructionSeed{ 0, 0, 0 },
    fLDFRecStage(0), fBadPeriodId(0),
    fRiseTime1000(nullptr), fFootprintData(nullptr)
  { }


  // Delegating to the default constructor makes the destructor release
  // the records made so far when a framework call fails halfway.
  ShowerSRecData_ROOT::ShowerSRecData_ROOT(const evt::ShowerSRecData* const srec) :
    ShowerSRecData_ROOT()
  {
    // The argument must not be null, as it is dereferenced here.
    CopyIn(*srec);
  }


  // Releases the six owned children; a pointer member added later has to be listed here too.
  ShowerSRecData_ROOT::~ShowerSRecData_ROOT()
  {
    Tools::Delete(fLDF);
    Tools::Delete(fCore);
    Tools::Delete(fCoreError);
    Tools::Delete(fAxis);
    Tools::Delete(fRiseTime1000);
    Tools::Delete(fFootprintData);
  }


  // To be called once, on a record with null pointers, since children created earlier would be
  // lost without being deleted.
  void
  ShowerSRecData_ROOT::CopyIn(const evt::ShowerSRecData& s)
  {
    // The lateral distribution is optional, so a missing one leaves fLDF null.
    if (s.HasLDF())
      fLDF = new TabulatedFunctionErrors_ROOT(&s.GetLDF());

    // Core, core error and, further down, the axis are copied without a presence test, so a
    // completed copy has all three.
    fCore = new Point_ROOT(&s.GetCorePosition());
    fCoreError = new Vector_ROOT(&s.GetCoreError());
    fCorrelationXY = s.GetCorrelationXY();

    // Whole seconds and the nanoseconds within them are stored apart, because a single double
    // can't hold a present-day GPS time to the nanosecond.
    fCoreTime_GPSSecond = Tools::GetSecond(s.GetCoreTime());
    fCoreTime_GPSNanoSecond = Tools::GetNanosecond(s.GetCoreTime());
    fCoreTimeError = s.GetCoreTimeError().GetInterval();

    fAxis = new Vector_ROOT(&s.GetAxis());

    fBeta = s.GetBeta();
    fBetaError = s.GetBetaError();
    fBetaSystematics = s.GetBetaSystematics();
    fCurvature = s.GetCurvature();
    fCurvatureError = s.GetCurvatureError();
    // The type is copied along with the size values below, which have no meaning without it.
    fShowerSizeType = s.GetShowerSizeType();
    fS1000 = s.GetShowerSize();
    fS1000Error = s.GetShowerSizeError();
    fS1000Systematics = s.GetShowerSizeSystematics();
    fLDFOptimumDistance = s.GetLDFOptimumDistance();
    fLDFChi2 = s.GetLDFChi2();
    fLDFNdof = s.GetLDFNdof();
    fThetaError = s.GetThetaError();
    fPhiError = s.GetPhiError();
    fCorrelationThetaPhi = s.GetCorrelationThetaPhi();
    fAngleChi2 = s.GetAngleChi2();
    fAngleNdof = s.GetAngleNdof();
    fTimeResidualMean = s.GetTimeResidualMean();
    fTimeResidualSpread = s.GetTimeResidualSpread();
    fEnergy = s.GetEnergy();
    fEnergyError = s.GetEnergyError();
    fNumberOfActiveStations = s.GetNumberOfActiveStations();
    fT4Trigger = s.GetT4Trigger();
    fT5Trigger = s.GetT5Trigger();

    // only a seed of exactly three stations is kept
    const std::vector<int>& seed = s.GetReconstructionSeed();
    // A seed of 12, 15 and 20 is copied element by element. One of just 12 and 15 is dropped, and
    // the array keeps the zeros from the constructor, which Fill reads as no seed.
    if (seed.size() == 3)
      for (int i = 0; i < 3; ++i)
        fReconstructionSeed[i] = seed[i];

    fLDFRecStage = s.GetLDFRecStage();
    fBadPeriodId = s.GetBadPeriodId();

    // Rise time and footprint are optional like the lateral distribution, and their null pointers
    // tell Fill to skip them.
    if (s.HasRiseTime1000())
      fRiseTime1000 = new RiseTime1000_ROOT(&s.GetRiseTime1000());
    if (s.HasFootprintData())
      fFootprintData = new SdFootprintData_ROOT(s.GetFootprintData());
  }


  // Transfers the stored values into an existing part. Optional children are made only if the part
  // lacks them, so it can be used on a new part as well as on one that is already populated. Plain
  // numbers are written in any case and replace what was there.
  int
  ShowerSRecData_ROOT::Fill(evt::ShowerSRecData* const s)
  {
    if (fLDF) {
      // Make is called only when needed, and the getter below can then count on an object being
      // there.
      if (!s->HasLDF())
        s->MakeLDF();
      fLDF->Fill(&s->GetLDF());
    }

    if (fCore)
      s->SetCorePosition(Tools::MakePoint(*fCore));
    // The x-y correlation describes the core error, so the two are restored together or not at
    // all.
    if (fCoreError) {
      s->SetCoreError(Tools::MakeVector(*fCoreError));
      s->SetCorrelationXY(fCorrelationXY);
    }
    // Time and its error are set whether or not the core exists, since they are plain numbers with
    // no absent state.
    s->SetCoreTime(Tools::MakeTime(fCoreTime_GPSSecond, fCoreTime_GPSNanoSecond),
                   utl::TimeInterval(fCoreTimeError));
    if (fAxis)
      s->SetAxis(Tools::MakeVector(*fAxis));

    // Value and statistical error share a setter, while the systematic part has its own; the
    // shower size below follows the same pattern.
    s->SetBeta(fBeta, fBetaError);
    s->SetBetaSystematics(fBetaSystematics);
    s->SetCurvature(fCurvature, fCurvatureError);
    // Casting back from the stored number ties the files to the enumerator values, which therefore
    // have to stay as they are.
    s->SetShowerSizeType(evt::ShowerSRecData::ShowerSizeType(fShowerSizeType));
    s->SetShowerSize(fS1000, fS1000Error);
    s->SetShowerSizeSystematics(fS1000Systematics);
    s->SetLDFOptimumDistance(fLDFOptimumDistance);
    // Chi-square and degrees of freedom are passed as a pair, here and for the angular fit, since
    // one is of little use without the other.
    s->SetLDFChi2(fLDFChi2, fLDFNdof);
    s->SetThetaError(fThetaError);
    s->SetPhiError(fPhiError);
    s->SetCorrelationThetaPhi(fCorrelationThetaPhi);
    s->SetAngleChi2(fAngleChi2, fAngleNdof);
    s->SetTimeResidualMean(fTimeResidualMean);
    s->SetTimeResidualSpread(fTimeResidualSpread);
    s->SetEnergy(fEnergy, fEnergyError);
    s->SetNumberOfActiveStations(fNumberOfActiveStations);
    s->SetT4Trigger(fT4Trigger);
    s->SetT5Trigger(fT5Trigger);

    // The first id decides for the whole array. With 12, 15 and 20 stored, the pointer range
    // ending at +3 builds a vector of exactly these three; with 0 in front, the seed of the part
    // is left alone.
    if (fReconstructionSeed[0])
      s->SetReconstructionSeed(std::vector<int>(fReconstructionSeed, fReconstructionSeed + 3));

    s->SetLDFRecStage(fLDFRecStage);
    s->SetBadPeriodId(fBadPeriodId);

    // As with the lateral distribution, an existing object is refilled and a missing one is made
    // first.
    if (fRiseTime1000) {
      if (!s->HasRiseTime1000())
        s->MakeRiseTime1000();
      fRiseTime1000->Fill(&s->GetRiseTime1000());
    }
    if (fFootprintData) {
      if (!s->HasFootprintData())
        s->MakeFootprintData();
      // Passed by reference, unlike the other children, because the footprint record's Fill takes
      // its target that way.
      fFootprintData->Fill(s->GetFootprintData());
    }
    return 0;
  }

}
