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

  // One record class and the layout it must have. The class is given by name, so this test needs
  // none of the record headers.
  struct Layout {
    const char* fClass;
    int fVersion;
    std::vector<std::string> fMembers;  ///< "name type" (type names as ROOT 6 writes them), the base first
  };

  // Walks the class's streamer info in element order and turns each element into one string, so
  // that a renamed, moved, added, removed or retyped member changes the result.
  std::vector<std::string>
  StoredMembers(const TClass& cl)
  {
    std::vector<std::string> members;
    // Without an argument this gives the description of the class's current version, the one that
    // new files are written with.
    const TStreamerInfo* const info = cl.GetStreamerInfo();
    for (Int_t i = 0; i < info->GetNelements(); ++i) {
      const TStreamerElement* const e = info->GetElement(i);
      // A member gives for instance "fXMax double". A base class is an element too, with the class
      // as its name and BASE as its type, hence "TObject BASE" at the head of the lists.
      members.push_back(std::string(e->GetName()) + " " + e->GetTypeName());
    }
    return members;
  }

  // Must stay above kLayouts: objects at namespace scope in one file are initialised in the order
  // of their definition, and kLayouts copies this list while it is being built.
  const std::vector<std::string> kFitMembers = {
    "TObject BASE",
    "fXMax double", "fXMaxError double", "fXZero double", "fXZeroError double",
    "fNMax double", "fNMaxError double", "fA double", "fAError double",
    "fB double", "fBError double", "fC double", "fCError double",
    "fRhoNMaxXMax double", "fRhoNMaxA double", "fRhoNMaxX0 double",
    "fRhoXMaxA double", "fRhoXMaxX0 double", "fRhoAX0 double",
    "fChiSqr double", "fNdof unsigned int", "fGHtype int", "fIsdEdXProfile bool"
  };

  // The expected format, written out by hand so that it does not follow the classes when they
  // change. A type ending in * is a part held by pointer, which may be absent, while one without
  // it is stored in place, like fPolarizationVector in the laser record. Turning one into the
  // other changes the format even if the name stays. An intended change of a record has to be
  // entered here too, with its version. The type names must match ROOT's spelling exactly,
  // including "map<int,double>" without a space.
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
    { "io::LaserData_ROOT", 1,
      { "TObject BASE", "fLaserWavelength double", "fPolarizationStatus bool",
        "fPolarizationVector io::Vector_ROOT" } },
    { "io::ShowerSimData_ROOT", 12,
      { "TObject BASE", "fPrimaryType int", "fEnergy double", "fMuonNumber double",
        "fMuonWeightScale double", "fCalorimetricEnergy double", "fAzimuth double", "fZenith double",
        "fEnergyCutoff double", "fEnergyCutoffMuon double", "fMinRadiusCut double",
        "fMaxRadiusCut double", "fShowerNumber int", "fShowerRunId TString", "fXfirst double",
        "fPosition io::Point_ROOT*", "fDirection io::Vector_ROOT*", "fTimeStamp_s unsigned int",
        "fTimeStamp_ns unsigned int", "fLongitudinalProfile io::TabulatedFunction_ROOT*",
        "fLongitudinalMuonProfile io::TabulatedFunction_ROOT*",
        "fLongitudinalGammaProfile io::TabulatedFunction_ROOT*",
        "fLongitudinalElectronProfile io::TabulatedFunction_ROOT*",
        "fLongitudinalMuonProdProfile io::TabulatedFunction_ROOT*", "fdEdX io::TabulatedFunction_ROOT*",
        "fFluorescencePhotons io::MultiTabulatedFunction_ROOT*",
        "fCherenkovPhotons io::MultiTabulatedFunction_ROOT*",
        "fCherenkovBeamPhotons io::MultiTabulatedFunction_ROOT*",
        "fCherenkovBeamProductionPhotons io::MultiTabulatedFunction_ROOT*",
        "fGHParameters io::GaisserHillasParameters_ROOT*", "fLaserData io::LaserData_ROOT*" } },
    { "io::ShowerRecData_ROOT", 5,
      { "TObject BASE", "fEnergy double", "fEnergyError double", "fShowerAxis io::Vector_ROOT*",
        "fCorePosition io::Point_ROOT*", "fShowerFRecData io::ShowerFRecData_ROOT*",
        "fShowerSRecData io::ShowerSRecData_ROOT*", "fLaserData io::LaserData_ROOT*" } },
    { "io::ShowerFRecData_ROOT", 6,
      { "TObject BASE", "fEmEnergy double", "fEmEnergyError double", "fTotalEnergy double",
        "fTotalEnergyError double", "fEnergyCutoff double", "fEmEnergyErrors map<int,double>",
        "fTotalEnergyErrors map<int,double>", "fXmaxErrors map<int,double>",
        "fAxis io::Vector_ROOT*", "fAxisError io::Vector_ROOT*", "fCore io::Point_ROOT*",
        "fCoreError io::Vector_ROOT*", "fCoreTime_GPSSecond unsigned int",
        "fCoreTime_GPSNanoSecond unsigned int", "fCoreTimeError double",
        "fEnergyDeposit io::TabulatedFunctionErrors_ROOT*",
        "fLongitudinalProfile io::TabulatedFunctionErrors_ROOT*",
        "fFluorescencePhotons io::TabulatedFunctionErrors_ROOT*",
        "fCherenkovPhotons io::TabulatedFunction_ROOT*",
        "fGHParameters io::GaisserHillasParameters_ROOT*",
        "fMultipleGHParameters io::MultipleGaisserHillasParameters_ROOT*",
        "fCorrelationXY double", "fCorrelationThetaPhi double", "fSDTimeResidual double",
        "fStationIds vector<unsigned short>" } },
    { "io::ShowerSRecData_ROOT", 12,
      { "TObject BASE", "fLDF io::TabulatedFunctionErrors_ROOT*", "fCore io::Point_ROOT*",
        "fCoreError io::Vector_ROOT*", "fCorrelationXY double", "fCoreTime_GPSSecond unsigned int",
        "fCoreTime_GPSNanoSecond unsigned int", "fCoreTimeError double", "fAxis io::Vector_ROOT*",
        "fBeta double", "fBetaError double", "fBetaSystematics double", "fCurvature double",
        "fCurvatureError double", "fShowerSizeType int", "fS1000 double", "fS1000Error double",
        "fS1000Systematics double", "fLDFOptimumDistance double", "fLDFChi2 double",
        "fLDFNdof double", "fLDFLikelihood double", "fThetaError double", "fPhiError double",
        "fCorrelationThetaPhi double", "fAngleChi2 double", "fAngleNdof double",
        "fTimeResidualMean double", "fTimeResidualSpread double", "fEnergy double",
        "fEnergyError double", "fNumberOfActiveStations int", "fT4Trigger int", "fT5Trigger int",
        "fReconstructionSeed int", "fLDFRecStage double", "fBadPeriodId int",
        "fRiseTime1000 io::RiseTime1000_ROOT*", "fFootprintData io::SdFootprintData_ROOT*" } },
  };

}


// Compares the registered description of each class with the table. No file is written or read, so
// a mismatch points at the class definitions or their dictionaries and not at the input and output
// code.
TEST(ShowerRecordLayout, VersionsMembersAndTypesAreTheStoredFormat)
{
  for (const Layout& layout : kLayouts) {
    // The checks are the same for all records, so the class name is added to any failure message.
    SCOPED_TRACE(layout.fClass);
    // Looking the class up by name also shows that its dictionary can be found from the name
    // alone, which is all that a file provides.
    const TClass* const cl = TClass::GetClass(layout.fClass);
    // The pointer is used right below, so a class that is not found ends the whole test here and
    // the layouts after it are not compared.
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->GetClassVersion(), layout.fVersion);
    // Comparing whole vectors covers the number and the order of the members as well as their
    // names and types.
    EXPECT_EQ(StoredMembers(*cl), layout.fMembers);
  }
  const TClass* const srec = TClass::GetClass("io::ShowerSRecData_ROOT");
  ASSERT_TRUE(srec);
  // The type name of this member is just "int" in the table, which does not show that it is an
  // array. Its length is part of the stored format too, so it is checked separately: three ids, as
  // the surface record test expects.
  EXPECT_EQ(srec->GetStreamerInfo()->GetElement("fReconstructionSeed")->GetArrayLength(), 3);
}
