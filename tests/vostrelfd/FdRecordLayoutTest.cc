// The stored layouts of the fluorescence-detector records: class versions,
// members in their stored order and their types are the format of files
// kept for years.
#include <TClass.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

  // One row of the expected-format table. The test looks the class up by name and holds its
  // version and its list of elements against this row, so a deliberate change of a record's layout
  // needs a matching change here.
  struct Layout {
    // Fully qualified, because the name goes as it stands to TClass::GetClass. It also labels the
    // failures of this row.
    const char* fClass;
    // Compared with the version ROOT reports for the compiled class. Raising a class version
    // without raising the number here fails the test.
    int fVersion;
    // Compared as plain text, so the spelling has to be ROOT's own: basic types instead of
    // typedefs (an Int_t member appears as "int"), no std:: prefix, and a space between closing
    // angle brackets, as in "list<pair<double,double> >".
    std::vector<std::string> fElements;  ///< "type name", after the TObject base
  };

  // Hands out a reference to one table that is built on the first call and lives until the process
  // ends, so callers may keep references to its rows.
  const std::vector<Layout>&
  Layouts()
  {
    // Rows that look alike are not interchangeable. fSDPFitNDof and fTimeFitNDof are unsigned int
    // in io::EyeRecData_ROOT but double in io::TelescopeRecData_ROOT, and fSDP stands at a
    // different place in the two. When a member is added, take its type and position from its own
    // class and not from the neighbouring row.
    static const std::vector<Layout> layouts = {
      { "io::FEvent_ROOT", 4, { "TObjArray* fEyes", "io::fevtHeader_ROOT* fHeader" } },
      { "io::Eye_ROOT", 6,
        { "int fId", "io::EyeRecData_ROOT* fRecData", "io::EyeTriggerData_ROOT* fTriggerData",
          "io::EyeHeader_ROOT* fHeader", "TObjArray* fTelescopes", "int fStatus" } },
      { "io::EyeRecData_ROOT", 9,
        { "unsigned int fEyeId", "double fTZero", "double fTZeroError", "double fChiZero", "double fChiZeroError",
          "double fRp", "double fRpError", "double fRpTZeroCorrelation", "double fRpChi0Correlation",
          "double fChi0TZeroCorrelation", "double fTimeFitChiSquare", "unsigned int fTimeFitNDof",
          "unsigned int fTimeStamp_sec", "unsigned int fTimeStamp_nsec", "io::Vector_ROOT fSDP",
          "double fSDPThetaError", "double fSDPPhiError", "double fSDPThetaPhiCorrelation",
          "double fSDPFitChiSquare", "unsigned int fSDPFitNDof", "double fNorthEastCorrelation",
          "double fNorthThetaCorrelation", "double fNorthPhiCorrelation", "double fNorthTCoreCorrelation",
          "double fEastThetaCorrelation", "double fEastPhiCorrelation", "double fEastTCoreCorrelation",
          "double fThetaPhiCorrelation", "double fThetaTCoreCorrelation", "double fPhiTCoreCorrelation",
          "double fAxisFitChiSquare", "unsigned int fAxisFitNDof",
          "io::MultiTabulatedFunctionErrors_ROOT* fLightProfile" } },
      { "io::Telescope_ROOT", 7,
        { "int fId", "int fEyeId", "io::TelescopeSimData_ROOT* fSim", "io::TelescopeTriggerData_ROOT* fTrigger",
          "unsigned int fTracesStartTime_GPSSecond", "unsigned int fTracesStartTime_GPSNanoSecond",
          "TClonesArray* fChannels", "TClonesArray* fPixels", "unsigned int fTimeOffset",
          "TString fRawTelPointing", "int fStatus" } },
      { "io::TelescopeSimData_ROOT", 9,
        { "unsigned int fTimeStamp_sec", "unsigned int fTimeStamp_nsec", "int fNumberOfPhotonBins",
          "map<int,io::MultiTraceD_ROOT*>* fPhotonTraces", "io::TraceD_ROOT* fDistanceTrace", "int fNFltPixels",
          "int fNFltPixelsFromShower", "int fNFltPixelsFromBackground", "int fNPixelWithShowerLight",
          "int fNReadOutPixels", "int fSltTriggerTime", "int fSltTimeShift", "string fConfigSignatureStr" } },
      { "io::TelescopeRecData_ROOT", 10,
        { "unsigned int fEyeId", "unsigned int fTelescopeId", "double fZeta", "double fSDPThetaError",
          "double fSDPPhiError", "double fSDPThetaPhiCorrelation", "double fSDPFitChiSquare", "double fSDPFitNDof",
          "io::Vector_ROOT fSDP", "double fTZero", "double fTZeroError", "double fChiZero", "double fChiZeroError",
          "double fRp", "double fRpError", "double fRpTZeroCorrelation", "double fRpChi0Correlation",
          "double fChi0TZeroCorrelation", "double fTimeFitChiSquare", "double fTimeFitNDof",
          "double fNorthEastCorrelation", "double fNorthThetaCorrelation", "double fNorthPhiCorrelation",
          "double fNorthTCoreCorrelation", "double fEastThetaCorrelation", "double fEastPhiCorrelation",
          "double fEastTCoreCorrelation", "double fThetaPhiCorrelation", "double fThetaTCoreCorrelation",
          "double fPhiTCoreCorrelation", "double fAxisFitChiSquare", "unsigned int fAxisFitNDof",
          "unsigned int fTimeStamp_sec", "unsigned int fTimeStamp_nsec",
          "io::MultiTabulatedFunctionErrors_ROOT* fLightProfile",
          "list<pair<double,double> > fSpotFarFromBorderTimes",
          "io::MultiTabulatedFunctionErrors_ROOT* fLightCollectionEfficiency",
          "vector<vector<unsigned int> > fPixelsInZeta" } },
      { "io::Pixel_ROOT", 6,
        { "int fId", "int fTelescopeId", "int fEyeId", "io::PixelSimData_ROOT* fSimData",
          "io::PixelRecData_ROOT* fRecData", "io::PixelTriggerData_ROOT* fTriggerData", "int fStatus",
          "io::Pixel_ROOT::SaturationStatus fSatStatus" } },
      { "io::PixelSimData_ROOT", 6,
        { "io::MultiTraceD_ROOT* fPhotonTrace", "int fNumSamples", "double fMean", "double fRMS", "int fThreshold",
          "double fMeanBgPhotonFlux", "int fBoxcarsumMax", "double fBoxcarsumMean", "double fBoxcarsumRms",
          "int fFltTime", "int fFltDuration" } },
      { "io::PixelRecData_ROOT", 4,
        { "io::MultiTraceD_ROOT* fPhotonTrace", "int fFirstTriggeredTimeBin", "double fCharge", "int fPulseStart",
          "int fPulseStop", "double fBaseline", "double fRMS", "double fCentroid", "double fCentroidError",
          "double fChi_i", "double fT_i", "double fT_iError", "bool fPulseIsFound" } },
      { "io::Channel_ROOT", 5,
        { "int fId", "int fTelescopeId", "int fEyeId", "io::ChannelSimData_ROOT* fSimData",
          "io::ChannelRecData_ROOT* fRecData", "int fStatus" } },
      { "io::ChannelSimData_ROOT", 4, { "io::MultiTraceI_ROOT* fFADCTrace" } },
      { "io::ChannelRecData_ROOT", 1, { "io::MultiTraceI_ROOT* fFADCTrace" } },
      { "io::fevtHeader_ROOT", 5,
        { "int fId", "int fNEyes", "unsigned int fTime_GPSTime", "unsigned int fTime_GPSNanoTime" } },
      { "io::EyeHeader_ROOT", 5,
        { "unsigned int fEventNo", "unsigned int fRunNo", "int fEventType", "int fEventClass",
          "unsigned int fGPSTime_Sec", "unsigned int fGPSTime_NanoSec", "bool fHasBadTimeCorrection",
          "bool fIsVostrelTimeCorrected" } },
      { "io::EyeTriggerData_ROOT", 4,
        { "bool fT3Accepted", "TString fT3Class", "unsigned int fTimeStamp_sec", "unsigned int fTimeStamp_nsec",
          "double fSDPTheta", "double fSDPPhi", "double fAzimuthAtGround", "unsigned int fNPixels" } },
      { "io::SLTData_ROOT", 1,
        { "vector<int> fRowMask", "vector<int> fSLTPattern", "vector<bool> fParityErrorBit",
          "vector<bool> fTrigger", "vector<bool> fSpare" } },
      { "io::TelescopeTriggerData_ROOT", 5,
        { "bool fTLTAccepted", "TString fTLTLabel", "vector<io::SLTData_ROOT> fSLTData",
          "io::TraceI_ROOT* fMultiplicity" } },
      { "io::PixelTriggerData_ROOT", 5,
        { "int fThreshold", "int fPreviousThreshold", "bool fThresholdChanged", "double fMean",
          "double fVariance", "double fRate", "io::TraceB_ROOT* fFLTTrace" } },
    };
    return layouts;
  }

}


// Needs no file: it asks ROOT for the description of each class as it is compiled into this
// process, turns the elements into "type name" strings and compares them with the table. A changed
// version, a renamed, retyped, added or removed member and a changed order each make it fail.
TEST(FdRecordLayout, ClassVersionsMembersAndTypesAreTheStoredFormat)
{
  // A failed ASSERT leaves the whole test, so the rows after it go unchecked, while a failed
  // EXPECT lets the loop go on and report further classes.
  for (const Layout& layout : Layouts()) {
    // Without this a mismatch would not say which class it belongs to, since the same lines run
    // for each row. The trace ends with the iteration.
    SCOPED_TRACE(layout.fClass);
    // Null when ROOT knows no class of that name, for instance because its dictionary is not
    // linked in. The lines below dereference the pointer, hence the ASSERT.
    const TClass* const cl = TClass::GetClass(layout.fClass);
    ASSERT_NE(nullptr, cl);
    EXPECT_EQ(layout.fVersion, cl->GetClassVersion());
    // Called without a version, this gives the description of the current class version, the one
    // that new files are written with.
    const TStreamerInfo* const info = cl->GetStreamerInfo();
    ASSERT_NE(nullptr, info);
    // Element 0 is read next, so there has to be at least one.
    ASSERT_LE(1, info->GetNelements());
    // A base class appears in the description as an element that bears the base's name. TObject
    // has to come first, and it is checked here because the table leaves it out.
    EXPECT_STREQ("TObject", info->GetElement(0)->GetName());
    std::vector<std::string> elements;
    // Starts behind the TObject base. For io::FEvent_ROOT the description has three elements, and
    // the loop collects the last two, fEyes and fHeader.
    for (int i = 1; i < info->GetNelements(); ++i) {
      const TStreamerElement* const element = info->GetElement(i);
      // Builds the same form as the table: the type name "TObjArray*", a space and the member name
      // "fEyes" give "TObjArray* fEyes".
      elements.push_back(std::string(element->GetTypeName()) + " " + element->GetName());
    }
    // Compares length, order and text in one go, and on failure prints both lists.
    EXPECT_EQ(layout.fElements, elements);
  }
}
