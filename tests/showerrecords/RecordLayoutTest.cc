// The stored layouts of the shower records: class versions, member names,
// member order and member types are what files of every age hold.

#include <TClass.h>
#include <TObjArray.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

  struct Layout {
    const char* fClass;
    int fVersion;
    std::vector<std::string> fMembers;  ///< "name type" (type names as ROOT 6 writes them), the base first
  };

  std::vector<std::string>
  StoredMembers(const TClass& cl)
  {
    std::vector<std::string> members;
    const TStreamerInfo* const info = cl.GetStreamerInfo();
    for (Int_t i = 0; i < info->GetNelements(); ++i) {
      const TStreamerElement* const e = info->GetElement(i);
      members.push_back(std::string(e->GetName()) + " " + e->GetTypeName());
    }
    return members;
  }

  const std::vector<std::string> kFitMembers = {
    "TObject BASE",
    "fXMax double", "fXMaxError double", "fXZero double", "fXZeroError double",
    "fNMax double", "fNMaxError double", "fA double", "fAError double",
    "fB double", "fBError double", "fC double", "fCError double",
    "fRhoNMaxXMax double", "fRhoNMaxA double", "fRhoNMaxX0 double",
    "fRhoXMaxA double", "fRhoXMaxX0 double", "fRhoAX0 double",
    "fChiSqr double", "fNdof unsigned int", "fGHtype int", "fIsdEdXProfile bool"
  };

  const Layout kLayouts[] = {
    { "io::GaisserHillasParameters_ROOT", 6, kFitMembers },
    { "io::MultipleGaisserHillasParameters_ROOT", 1,
      { "TObject BASE", "fChi2Improvement double",
        "fGHParameters vector<io::GaisserHillasParameters_ROOT>" } },
    { "io::RiseTime1000_ROOT", 1,
      { "TObject BASE", "fRiseTime1000 double", "fRiseTime1000Error double", "fChi2 double",
        "fNdof double", "fAlpha double", "fBeta double", "fXmax double",
        "fXmaxErrorUp double", "fXmaxErrorDown double" } },
    { "io::SdFootprintData_ROOT", 1,
      { "TObject BASE", "fLength double", "fWidth double", "fSpeed double",
        "fSpeedStandardDeviation double", "fTOTFraction double", "fAreaOverPeakAsymmetry double",
        "fAlignment int", "fParameters map<int,double>" } },
  };

}


TEST(ShowerRecordLayout, VersionsMembersAndTypesAreTheStoredFormat)
{
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.fClass);
    const TClass* const cl = TClass::GetClass(layout.fClass);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->GetClassVersion(), layout.fVersion);
    EXPECT_EQ(StoredMembers(*cl), layout.fMembers);
  }
}
