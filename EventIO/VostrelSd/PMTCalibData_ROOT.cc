/*
 * Stores the calibration of one PMT: rates, VEM values, baselines for both gains, dynode to anode
 * figures and four muon histograms. Values that the framework keeps per gain are spread over
 * separate High and Low members, and Fill joins them again. The histograms are clones arrays that
 * the record owns, made, read and freed through IntHistogram.
 */
#include <io/PMTCalibData_ROOT.h>

#include <EventIO/VostrelSd/IntHistogram.h>

#include <sevt/PMTCalibData.h>
#include <sevt/PMTConstants.h>

#include <TClass.h>
#include <TClonesArray.h>

ClassImp(io::PMTCalibData_ROOT)
ClassDictionary(io::PMTCalibData_ROOT)
{
  BaseClass(TObject);
  DataMember(fRate, "");
  DataMember(fVEMPeak, "");
  DataMember(fVEMCharge, "");
  DataMember(fBaselineHigh, "");
  DataMember(fBaselineLow, "");
  DataMember(fBaselineRMSHigh, "");
  DataMember(fBaselineRMSLow, "");
  DataMember(fDynodeAnodeRatio, "");
  DataMember(fDynodeAnodeRMS, "");
  DataMember(fEvolution, "");
  DataMember(fIsTubeOk, "");
  DataMember(fIsLowGainOk, "");
  DataMember(fDynodeAnodeDelay, "");
  DataMember(fDynodeAnodeDelayRMS, "");
  DataMember(fDynodeAnodeDelayChi2, "");
  DataMember(fNTDA, "");
  DataMember(fMuonChargeHisto, "");
  DataMember(fMuonBaseHisto, "");
  DataMember(fMuonPeakHisto, "");
  DataMember(fMuonShapeHisto, "");
  DataMember(fMuonChargeHistoOffset, "");
  DataMember(fMuonBaseHistoOffset, "");
  DataMember(fMuonPeakHistoOffset, "");
}

namespace io {

  // The histogram pointers must start as null, because DeleteHistograms is called on all four
  // whether or not they were ever made.
  PMTCalibData_ROOT::PMTCalibData_ROOT() :
    fRate(0), fVEMPeak(0), fVEMCharge(0),
    fBaselineHigh(0), fBaselineLow(0), fBaselineRMSHigh(0), fBaselineRMSLow(0),
    fDynodeAnodeRatio(0), fDynodeAnodeRMS(0),
    fEvolution(0),
    fIsTubeOk(false), fIsLowGainOk(false),
    fDynodeAnodeDelay(0), fDynodeAnodeDelayRMS(0), fDynodeAnodeDelayChi2(0),
    fNTDA(0),
    fMuonChargeHisto(nullptr), fMuonBaseHisto(nullptr), fMuonPeakHisto(nullptr), fMuonShapeHisto(nullptr),
    fMuonChargeHistoOffset(0), fMuonBaseHistoOffset(0), fMuonPeakHistoOffset(0)
  { }


  // The plain values are copied before any histogram is allocated, so a getter that throws among
  // them leaves nothing on the heap.
  PMTCalibData_ROOT::PMTCalibData_ROOT(const sevt::PMTCalibData* const calibData) :
    PMTCalibData_ROOT()
  {
    using sevt::PMTConstants::eHighGain;
    using sevt::PMTConstants::eLowGain;
    fRate = calibData->GetRate();
    fVEMPeak = calibData->GetVEMPeak();
    fVEMCharge = calibData->GetVEMCharge();
    // The gain passed to the getter selects the value, so each High member has to go with
    // eHighGain and each Low member with eLowGain, here and in Fill.
    fBaselineHigh = calibData->GetBaseline(eHighGain);
    fBaselineLow = calibData->GetBaseline(eLowGain);
    fBaselineRMSHigh = calibData->GetBaselineRMS(eHighGain);
    fBaselineRMSLow = calibData->GetBaselineRMS(eLowGain);
    fDynodeAnodeRatio = calibData->GetDynodeAnodeRatio();
    fDynodeAnodeRMS = calibData->GetDynodeAnodeRMS();
    fEvolution = calibData->GetEvolution();
    fIsTubeOk = calibData->IsTubeOk();
    fIsLowGainOk = calibData->IsLowGainOk();
    fDynodeAnodeDelay = calibData->GetDynodeAnodeDelay();
    fDynodeAnodeDelayRMS = calibData->GetDynodeAnodeDelayRMS();
    fDynodeAnodeDelayChi2 = calibData->GetDynodeAnodeDelayChi2();
    fNTDA = calibData->GetNumberTDA();
    fMuonChargeHistoOffset = calibData->GetMuonChargeHistoOffset();
    fMuonBaseHistoOffset = calibData->GetMuonBaseHistoOffset();
    fMuonPeakHistoOffset = calibData->GetMuonPeakHistoOffset();

    // the destructor does not run for a constructor that raises
    try {
      // Each pointer is set as soon as its array is complete. If the third call throws, the first
      // two arrays are freed and the other two pointers are still null. A histogram without bins
      // is stored as an empty array, not as null.
      fMuonChargeHisto = IntHistogram::Make(calibData->GetMuonChargeHisto());
      fMuonBaseHisto = IntHistogram::Make(calibData->GetMuonBaseHisto());
      fMuonPeakHisto = IntHistogram::Make(calibData->GetMuonPeakHisto());
      fMuonShapeHisto = IntHistogram::Make(calibData->GetMuonShapeHisto());
    } catch (...) {
      // As this constructor delegates, the destructor follows when the exception leaves it. The
      // pointers are null by then, so that second round finds nothing to delete.
      DeleteHistograms();
      throw;
    }
  }


  PMTCalibData_ROOT::~PMTCalibData_ROOT()
  {
    DeleteHistograms();
  }


  // IntHistogram::Delete takes each pointer by reference and sets it to null, which makes repeated
  // calls harmless.
  void
  PMTCalibData_ROOT::DeleteHistograms()
  {
    IntHistogram::Delete(fMuonChargeHisto);
    IntHistogram::Delete(fMuonBaseHisto);
    IntHistogram::Delete(fMuonPeakHisto);
    IntHistogram::Delete(fMuonShapeHisto);
  }


  int
  PMTCalibData_ROOT::Fill(sevt::PMTCalibData* const calibData)
    const
  {
    using sevt::PMTConstants::eHighGain;
    using sevt::PMTConstants::eLowGain;
    calibData->SetIsTubeOk(fIsTubeOk);
    calibData->SetIsLowGainOk(fIsLowGainOk);
    calibData->SetRate(fRate);
    calibData->SetVEMPeak(fVEMPeak);
    calibData->SetVEMCharge(fVEMCharge);
    // Baseline and RMS of one gain go back in a single call, so the four members take two calls.
    calibData->SetBaseline(fBaselineHigh, fBaselineRMSHigh, eHighGain);
    calibData->SetBaseline(fBaselineLow, fBaselineRMSLow, eLowGain);
    // The second argument is the spread that belongs to the first, as in the delay call below; the
    // chi square of the delay has a setter of its own.
    calibData->SetDynodeAnodeRatio(fDynodeAnodeRatio, fDynodeAnodeRMS);
    calibData->SetEvolution(fEvolution);
    calibData->SetNumberTDA(fNTDA);
    calibData->SetDynodeAnodeDelay(fDynodeAnodeDelay, fDynodeAnodeDelayRMS);
    calibData->SetDynodeAnodeDelayChi2(fDynodeAnodeDelayChi2);
    // GetBins returns no bins for a null pointer, so a record without histograms gives empty ones,
    // while the stored offset is still passed on. The shape histogram has no offset member and
    // goes in alone.
    calibData->SetMuonChargeHisto(IntHistogram::GetBins(fMuonChargeHisto), fMuonChargeHistoOffset);
    calibData->SetMuonPeakHisto(IntHistogram::GetBins(fMuonPeakHisto), fMuonPeakHistoOffset);
    calibData->SetMuonBaseHisto(IntHistogram::GetBins(fMuonBaseHisto), fMuonBaseHistoOffset);
    calibData->SetMuonShapeHisto(IntHistogram::GetBins(fMuonShapeHisto));
    return 0;
  }

}
