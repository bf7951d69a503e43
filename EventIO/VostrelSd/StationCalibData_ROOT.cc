/*
 * Copies the calibration data of a station to a ROOT record and back. The counters and times are
 * plain values, while the muon charge histogram goes through IntHistogram, which builds the stored
 * form, turns it back into bins and releases it.
 */
#include <io/StationCalibData_ROOT.h>

#include <EventIO/VostrelSd/IntHistogram.h>

#include <sevt/StationCalibData.h>

#include <TClass.h>
#include <TClonesArray.h>

ClassImp(io::StationCalibData_ROOT)
ClassDictionary(io::StationCalibData_ROOT)
{
  BaseClass(TObject);
  DataMember(fVersion, "");
  DataMember(fStartSecond, "");
  DataMember(fEndSecond, "");
  DataMember(fNT1, "");
  DataMember(fNT2, "");
  DataMember(fNTot, "");
  DataMember(fNTubesOk, "");
  DataMember(fMuonChargeHisto, "");
  DataMember(fMuonChargeHistoOffset, "");
}

namespace io {

  StationCalibData_ROOT::StationCalibData_ROOT() :
    fVersion(0),
    fStartSecond(0),
    fEndSecond(0),
    fNT1(0),
    fNT2(0),
    fNTot(0),
    fNTubesOk(0),
    fMuonChargeHisto(nullptr),
    fMuonChargeHistoOffset(0)
  { }


  // fMuonChargeHisto is a new object owned by this record, so later changes to calibData do not
  // concern the pointer held here.
  StationCalibData_ROOT::StationCalibData_ROOT(const sevt::StationCalibData* const calibData) :
    fVersion(calibData->GetVersion()),
    fStartSecond(calibData->GetStartSecond()),
    fEndSecond(calibData->GetEndSecond()),
    fNT1(calibData->GetNT1()),
    fNT2(calibData->GetNT2()),
    fNTot(calibData->GetNTot()),
    fNTubesOk(calibData->GetNTubesOk()),
    fMuonChargeHisto(IntHistogram::Make(calibData->GetMuonChargeHisto())),
    fMuonChargeHistoOffset(calibData->GetMuonChargeHistoOffset())
  { }


  StationCalibData_ROOT::~StationCalibData_ROOT()
  {
    // Release goes through IntHistogram, the counterpart of the Make call in the constructor; the
    // pointer is null for a default-constructed record.
    IntHistogram::Delete(fMuonChargeHisto);
  }


  int
  StationCalibData_ROOT::Fill(sevt::StationCalibData* const calibData)
    const
  {
    calibData->SetVersion(fVersion);
    calibData->SetStartSecond(fStartSecond);
    calibData->SetEndSecond(fEndSecond);
    calibData->SetNT1(fNT1);
    calibData->SetNT2(fNT2);
    calibData->SetNTot(fNTot);
    calibData->SetNTubesOk(fNTubesOk);
    // Bins and offset go in together through a single setter, so both must be ready at this call.
    calibData->SetMuonChargeHisto(IntHistogram::GetBins(fMuonChargeHisto), fMuonChargeHistoOffset);
    return 0;
  }

}
