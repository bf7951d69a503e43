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

  struct Layout {
    const char* fClass;
    int fVersion;
    std::vector<std::string> fElements;  ///< "type name", after the TObject base
  };

  const std::vector<Layout>&
  Layouts()
  {
    static const std::vector<Layout> layouts = {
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


TEST(FdRecordLayout, ClassVersionsMembersAndTypesAreTheStoredFormat)
{
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.fClass);
    const TClass* const cl = TClass::GetClass(layout.fClass);
    ASSERT_NE(nullptr, cl);
    EXPECT_EQ(layout.fVersion, cl->GetClassVersion());
    const TStreamerInfo* const info = cl->GetStreamerInfo();
    ASSERT_NE(nullptr, info);
    ASSERT_LE(1, info->GetNelements());
    EXPECT_STREQ("TObject", info->GetElement(0)->GetName());
    std::vector<std::string> elements;
    for (int i = 1; i < info->GetNelements(); ++i) {
      const TStreamerElement* const element = info->GetElement(i);
      elements.push_back(std::string(element->GetTypeName()) + " " + element->GetName());
    }
    EXPECT_EQ(layout.fElements, elements);
  }
}
