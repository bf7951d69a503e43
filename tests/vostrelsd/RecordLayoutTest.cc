// The stored layouts of the surface-detector records: class versions and
// members in their stored order are the format of files kept for years.
#include <TClass.h>
#include <TDataMember.h>
#include <TList.h>

#include <tests/common/StoredMembers.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

  // One expected row: a class name, its version and its members. The name is looked up in ROOT's
  // type system at run time, so a wrong one shows up as a failing test and not as a compile error.
  struct Layout {
    const char* fClass;
    int fVersion;
    // Each entry is the type, one blank and the member name, and must match the text from
    // testdata::StoredMembers character by character: a pointer star belongs to the type, and
    // vector and string stand without std::.
    std::vector<std::string> fMembers;  ///< "type name"
  };

  // A row changes only together with the stored format, so a failure here normally points at the
  // record class and not at the table. The number after the name is the ROOT class version; the
  // "int fVersion" entry of io::StationCalibData_ROOT is an ordinary data member and has nothing
  // to do with the 5 in that row.
  const Layout kLayouts[] = {
    { "io::SEvent_ROOT", 5,
      { "TObjArray* fStations", "io::sevtHeader_ROOT* fHeader", "io::EventTrigger_ROOT* fEventTrigger",
        "io::Meteo_ROOT* fMeteo" } },
    { "io::Station_ROOT", 7,
      { "int fId", "TObjArray* fPMTs", "io::StationSimData_ROOT* fSimData", "io::StationRecData_ROOT* fRecData",
        "io::StationCalibData_ROOT* fCalibData", "io::StationTriggerData_ROOT* fTriggerData",
        "io::StationGPSData_ROOT* fGPSData", "unsigned int fTraceStartSecond", "unsigned int fTraceStartNanosecond",
        "io::MultiTraceD_ROOT* fVemTrace", "int fReconstructionStatus", "bool fSaturation",
        "int fRejectionStatus", "int fT2Life" } },
    { "io::PMT_ROOT", 6,
      { "int fId", "int fStationId", "io::MultiTraceD_ROOT* fTrace", "io::MultiTraceI_ROOT* fFADCLGTrace",
        "io::MultiTraceI_ROOT* fFADCHGTrace", "io::MultiTraceD_ROOT* fFADCLGTraceD",
        "io::MultiTraceD_ROOT* fFADCHGTraceD", "io::PMTSimData_ROOT* fPMTSimData",
        "io::PMTRecData_ROOT* fPMTRecData", "io::PMTCalibData_ROOT* fPMTCalibData",
        "io::PMTQuality_ROOT* fPMTQuality" } },
    { "io::PMTRecData_ROOT", 7,
      { "double fRiseTime", "double fRiseTimeRMS", "double fFallTime", "double fFallTimeRMS", "double fT50",
        "double fVEMPeak", "double fVEMPeakError", "bool fIsVEMPeakFromHistogram", "double fVEMCharge",
        "double fVEMChargeError", "bool fIsVEMChargeFromHistogram", "double fAreaOverPeak", "double fTotalCharge",
        "double fTotalChargeError", "double fPeakAmplitude", "double fShapeParameter", "double fMuonChargeSlope",
        "double fMuonPulseDecayTime", "double fMuonPulseDecayTimeError", "double fDynodeAnodeRatio",
        "io::MultiTraceD_ROOT* fTrace" } },
    { "io::PMTSimData_ROOT", 6,
      { "io::MultiTimeDistributionI_ROOT* fPETimeDistribution", "io::MultiTimeDistributionD_ROOT* fBaseSignals",
        "io::MultiTimeDistributionD_ROOT* fFilterSignals", "io::MultiTimeDistributionI_ROOT* fFADCTraceHigh",
        "io::MultiTimeDistributionI_ROOT* fFADCTraceLow", "io::MultiTimeDistributionD_ROOT* fFADCTraceDHigh",
        "io::MultiTimeDistributionD_ROOT* fFADCTraceDLow", "vector<unsigned int> fTriggerSeconds",
        "vector<unsigned int> fTriggerNanoseconds", "vector<io::MultiTraceI_ROOT*> fFADCTracesHigh",
        "vector<io::MultiTraceI_ROOT*> fFADCTracesLow", "vector<io::MultiTraceD_ROOT*> fFADCTracesDHigh",
        "vector<io::MultiTraceD_ROOT*> fFADCTracesDLow" } },
    { "io::sevtHeader_ROOT", 4, { "int fId", "unsigned int fTime_GPSSecond", "unsigned int fTime_GPSNano" } },
    { "io::EventTrigger_ROOT", 4,
      { "unsigned int fTriggerId", "unsigned int fPreviousId", "unsigned int fNumberOfStations",
        "unsigned int fTime_GPSSecond", "unsigned int fTime_GPSNano", "TString fSender", "TString fAlgorithm",
        "double fSDPAngle" } },
    { "io::Meteo_ROOT", 1,
      { "vector<float> fPressure", "vector<float> fTemperature", "vector<float> fHumidity",
        "vector<float> fDayPressure", "vector<float> fDayTemperature", "vector<float> fDayHumidity" } },
    { "io::SEventSimData_ROOT", 1, { "TObjArray* fT3s" } },
    { "io::T3_ROOT", 1, { "TObjArray* fStations" } },
    { "io::T3Station_ROOT", 1, { "int fId", "double fOffset", "double fWindow" } },
    { "io::StationRecData_ROOT", 8,
      { "double fTotalSignal", "double fTotalSignalError", "double fSPDistance", "double fSPDistanceError",
        "double fAzimuthShowerPlane", "double fPeakAmplitude", "double fAreaOverPeak", "double fShapeParameter",
        "double fShapeParameterRMS", "double fRiseTime", "double fRiseTimeRMS", "double fFallTime",
        "double fFallTimeRMS", "double fT50", "double fT50RMS", "double fResidual", "double fLDFResidual",
        "unsigned int fSignalStart", "unsigned int fSignalEnd", "double fMuonComponent",
        "unsigned int fStartTime_Sec", "unsigned int fStartTime_Nano", "double fStartTimeGPSCorrection",
        "double fRecoveredSignal", "double fRecoveredSignalError", "double fCorrectedRiseTime",
        "double fCorrectedRiseTimeError", "int fRiseTimeRejectionCode" } },
    { "io::StationTriggerData_ROOT", 4, { "int fOffset", "int fWindowSize", "int fErrorCode", "int fPLDTrigger" } },
    { "io::StationGPSData_ROOT", 4,
      { "unsigned int fSecond", "unsigned int fTick", "unsigned int fTickFall", "int fOffset", "int fCurrent100",
        "int fNext100", "int fCurrent40", "int fNext40", "int fPreviousST", "int fCurrentST", "int fNextST",
        "int fCorrectedNanosecond" } },
    { "io::StationSimData_ROOT", 11,
      { "unsigned int fPlaneFrontTime_GPSSecond", "unsigned int fPlaneFrontTime_GPSNano", "bool fHoleStation",
        "unsigned int fNumberOfMuons", "string fSimulatorSignature", "vector<io::Particle_ROOT*> fParticles",
        "vector<unsigned int> fTriggerSeconds", "vector<unsigned int> fTriggerNanoseconds",
        "vector<io::StationGPSData_ROOT*> fGPSData", "vector<io::StationTriggerData_ROOT*> fTriggerData" } },
    { "io::StationCalibData_ROOT", 5,
      { "int fVersion", "unsigned int fStartSecond", "unsigned int fEndSecond", "unsigned int fNT1",
        "unsigned int fNT2", "unsigned int fNTot", "unsigned int fNTubesOk", "TClonesArray* fMuonChargeHisto",
        "int fMuonChargeHistoOffset" } },
    { "io::PMTCalibData_ROOT", 6,
      { "double fRate", "double fVEMPeak", "double fVEMCharge", "double fBaselineHigh", "double fBaselineLow",
        "double fBaselineRMSHigh", "double fBaselineRMSLow", "double fDynodeAnodeRatio", "double fDynodeAnodeRMS",
        "int fEvolution", "bool fIsTubeOk", "bool fIsLowGainOk", "double fDynodeAnodeDelay",
        "double fDynodeAnodeDelayRMS", "double fDynodeAnodeDelayChi2", "int fNTDA", "TClonesArray* fMuonChargeHisto",
        "TClonesArray* fMuonBaseHisto", "TClonesArray* fMuonPeakHisto", "TClonesArray* fMuonShapeHisto",
        "int fMuonChargeHistoOffset", "int fMuonBaseHistoOffset", "int fMuonPeakHistoOffset" } },
    { "io::PMTQuality_ROOT", 1, { "short fVersion", "bool fIsTubeOk", "bool fHasAnode", "bool fIsRaining" } },
  };

}


// Compares each row with what the ROOT dictionary reports for the class, then checks the one array
// shape that the member strings do not show.
TEST(SdRecordLayoutTest, ClassVersionsAndMembersInStoredOrder)
{
  for (const Layout& layout : kLayouts) {
    // The rows share the same checks, so without the class name in the trace a failure would not
    // tell which record differs.
    SCOPED_TRACE(layout.fClass);
    const TClass* const cl = TClass::GetClass(layout.fClass);
    // GetClass gives null for a name without a known class. The lines below dereference the
    // pointer, so this check ends the whole test, and the rows after the failing one are not
    // looked at.
    ASSERT_TRUE(cl);
    // From here on the checks are EXPECTs, so one run reports the differences of several classes
    // together.
    EXPECT_EQ(layout.fVersion, cl->GetClassVersion());
    // The TObjArray members in the table can hold only objects derived from TObject.
    EXPECT_TRUE(cl->InheritsFrom("TObject"));
    // Comparing whole vectors also checks count and order: two members that change places fail
    // here even when the version is still the expected one.
    EXPECT_EQ(layout.fMembers, testdata::StoredMembers(*cl));
  }
  // The table has this member as plain "bool fSaturation", which says nothing of its dimension.
  // The class pointer can be used without a check, because the loop has already asserted every
  // table row and io::Station_ROOT is one of them.
  const TDataMember* const saturation = TClass::GetClass("io::Station_ROOT")->GetDataMember("fSaturation");
  ASSERT_TRUE(saturation);
  EXPECT_EQ(1, saturation->GetArrayDim());
  // GetMaxIndex(0) is the length of the first dimension, so together with the line above the
  // member must be a bool array of two elements.
  EXPECT_EQ(2, saturation->GetMaxIndex(0));
}


// ROOT keeps the comment behind a member's declaration as the title of that member, so rewording
// such a comment in a record header changes the dictionary. The test pins the text for two
// members.
TEST(SdRecordLayoutTest, DictionaryComments)
{
  const struct {
    const char* fClass;
    const char* fMember;
    const char* fComment;
  } cases[] = {
    { "io::EventTrigger_ROOT", "fNumberOfStations", "# stations in trig" },
    { "io::StationSimData_ROOT", "fParticles", "stream particles" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fMember);
    const TClass* const cl = TClass::GetClass(c.fClass);
    ASSERT_TRUE(cl);
    const TDataMember* const member = cl->GetDataMember(c.fMember);
    // GetDataMember gives null for an unknown name, and the next line dereferences the result.
    ASSERT_TRUE(member);
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
    // addresses.
    EXPECT_STREQ(c.fComment, member->GetTitle());
  }
}
