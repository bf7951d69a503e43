/*
 * Registers the calibration members in the order of their declaration and sets a new record to
 * zero. Neither list picks up a new member by itself, so one added to the class has to be entered
 * in both.
 */
#include <rawdata/WimbCalib.h>

ClassImp(WimbCalib)
ClassDictionary(WimbCalib)
{
  DataMember(Version, "");
  DataMember(TubeMask, "");
  DataMember(StartSecond, "");
  DataMember(EndSecond, "");
  DataMember(NT1, "");
  DataMember(NT2, "");
  DataMember(NTot, "");
  DataMember(NumberTDA, "");
  DataMember(Evolution, "");
  DataMember(Rate, "");
  DataMember(VEMPeak, "");
  DataMember(VEMCharge, "");
  DataMember(Baseline, "");
  DataMember(BaselineRMS, "");
  DataMember(DynodeAnode, "");
  DataMember(DynodeAnodeRMS, "");
  DataMember(DynodeAnodeDelay, "");
  DataMember(DynodeAnodeDelayRMS, "");
  DataMember(DynodeAnodeDelayChi2, "");
  DataMember(TubeOk, "");
  DataMember(NTubesOk, "");
}


// The empty parentheses value-initialise an array, so its elements start at 0; without an entry
// here they would be indeterminate.
WimbCalib::WimbCalib() :
  Version(0), TubeMask(0), StartSecond(0), EndSecond(0), NT1(0), NT2(0), NTot(0),
  NumberTDA(), Evolution(), Rate(), VEMPeak(), VEMCharge(), Baseline(), BaselineRMS(),
  DynodeAnode(), DynodeAnodeRMS(), DynodeAnodeDelay(), DynodeAnodeDelayRMS(), DynodeAnodeDelayChi2(),
  TubeOk(), NTubesOk(0)
{ }
