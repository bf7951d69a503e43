// The stored layouts of the raw data-acquisition records: class versions
// and members in their stored order are the format of raw files and of the
// raw part of native files.
#include <rawdata/NorixEvent.h>
#include <rawdata/WimbEvent.h>

#include <TClass.h>
#include <TDataMember.h>
#include <TList.h>

#include <tests/common/StoredMembers.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

  // The expected stored form of one class, compared with what ROOT's dictionary says about it.
  struct Layout {
    // The name under which the dictionary knows the class, with its namespace where it has one.
    const char* fClass;
    // ROOT writes this number with the data and uses it to pick the layout when reading, so it
    // belongs to the file format.
    int fVersion;
    // Whether the class derives from TObject.
    bool fTObject;
    std::vector<std::string> fMembers;  ///< "type name"
  };

  // Each member list is compared as a whole, so adding, removing, renaming, retyping or moving a
  // stored member makes the test fail. Pointers keep their asterisk, while arrays appear with
  // their element type alone: Baseline is "float Baseline" here, and its length of 6 stands in
  // kArrays.
  const Layout kLayouts[] = {
    { "NorixEvent", 2, true,
      { "unsigned int Flags", "ULong64_t EventId", "WimbEvent* SdEvent", "vector<TLumvek> Eyes" } },
    { "WimbEvent", 1, true,
      { "unsigned int Id", "unsigned int NErrorZero", "unsigned char Flag1", "unsigned char Flag2",
        "unsigned char HasMeteo", "WimbT3Trigger T3", "ULong64_t Word1", "WimbMeteo Meteo",
        "WimbQuellan Quellan", "vector<WimbStation> Stations", "ULong64_t Word2", "string Text1",
        "vector<WimbT3Trigger> T3List", "ULong64_t KeyId", "string Text2" } },
    { "WimbT3Trigger", 1, false,
      { "unsigned int Id", "unsigned int PreviousId", "unsigned int NStations", "unsigned int Second",
        "unsigned int MicroSecond", "string Sender", "string Algorithm", "float SDPAngle" } },
    { "WimbMeteo", 1, false,
      { "float Pressure", "float Temperature", "float Humidity", "float DayPressure", "float DayTemperature",
        "float DayHumidity" } },
    { "WimbQuellan", 1, false, { "unsigned int Words" } },
    { "WimbStation", 1, false,
      { "int Error", "int Id", "short T2LifeA", "short T2LifeB", "string Name", "double Easting",
        "double Northing", "double Height", "WimbT2Trigger Trigger", "WimbGps* Gps", "WimbHisto* Histo",
        "WimbCalib* Calib", "WimbFadc* Fadc", "WimbPMQuality* PMQuality" } },
    { "WimbT2Trigger", 1, false,
      { "int PLDTrigger", "int Window", "int Offset", "string AlgorithmName" } },
    { "WimbGps", 1, false,
      { "unsigned int Second", "unsigned int Tick", "unsigned int TickFall", "int Current100", "int Next100",
        "int Current40", "int Next40", "int PreviousST", "int CurrentST", "int NextST", "int Offset",
        "unsigned int CorrectedNanosecond" } },
    { "WimbCalib", 1, false,
      { "unsigned short Version", "unsigned short TubeMask", "unsigned int StartSecond",
        "unsigned int EndSecond", "unsigned short NT1", "unsigned short NT2", "unsigned short NTot",
        "unsigned short NumberTDA", "unsigned short Evolution", "float Rate", "float VEMPeak",
        "float VEMCharge", "float Baseline", "float BaselineRMS", "float DynodeAnode", "float DynodeAnodeRMS",
        "float DynodeAnodeDelay", "float DynodeAnodeDelayRMS", "float DynodeAnodeDelayChi2",
        "unsigned short TubeOk", "unsigned short NTubesOk" } },
    { "WimbPMQuality", 1, false,
      { "short Version", "unsigned short TubeMask", "unsigned short AnodeMask", "unsigned short RainingMask" } },
    { "WimbHisto", 1, false,
      { "unsigned short Offset", "unsigned short Base", "unsigned short Peak", "unsigned short Charge",
        "unsigned short Sum", "unsigned int Shape" } },
    { "WimbFadc", 1, false, { "int TraceLength", "short Trace" } },
    { "TLumvek", 1, true, { "TLumvekHeader fHeader", "TLumvekGeometryData* fGeometry" } },
    { "TLumvekHeader", 1, true,
      { "unsigned int fEventNo", "unsigned char fEyeNo", "TLumvekHeader::EEventClass fEventClass",
        "TLumvekHeader::EEventType fEventType", "unsigned int fRunNo", "Tovik::TTimeStamp fTimeStamp",
        "bool fMirrorDataPresent", "unsigned int fMirrorTimeOffset" } },
    { "TLumvekGeometryData", 1, true, { "float fMirrorAzimuth", "float fMirrorElevation" } },
    { "Tovik::TTimeStamp", 1, false, { "unsigned int fSec", "unsigned int fNanoSec" } },
  };

  /// Array members and their dimensions.
  const struct {
    const char* fClass;
    // The member has to belong to the class named above it, as it is looked up there by name.
    const char* fMember;
    // Sizes from the outermost dimension inwards. Trace with 3, 2 and 768 holds 4608 values. A new
    // array member needs a row here for its sizes to be compared, since its entry in kLayouts
    // looks like that of a single value.
    std::vector<int> fDims;
  } kArrays[] = {
    { "WimbMeteo", "DayHumidity", { 6 } },
    { "WimbQuellan", "Words", { 17 } },
    { "WimbCalib", "Baseline", { 6 } },
    { "WimbCalib", "TubeOk", { 3 } },
    { "WimbHisto", "Offset", { 10 } },
    { "WimbHisto", "Base", { 3, 20 } },
    { "WimbHisto", "Peak", { 3, 150 } },
    { "WimbHisto", "Charge", { 3, 600 } },
    { "WimbHisto", "Sum", { 600 } },
    { "WimbHisto", "Shape", { 3, 20 } },
    { "WimbFadc", "Trace", { 3, 2, 768 } },
    { "TLumvekHeader", "fMirrorTimeOffset", { 6 } },
    { "TLumvekGeometryData", "fMirrorElevation", { 6 } },
  };

}


TEST(RawRecordLayout, ClassVersionsAndMembersInStoredOrder)
{
  for (const Layout& layout : kLayouts) {
    // All classes share one loop, so the trace puts the class name into each failure message.
    SCOPED_TRACE(layout.fClass);
    const TClass* const cl = TClass::GetClass(layout.fClass);
    // GetClass returns null for a name it cannot resolve. The assertion ends the test there,
    // before the pointer is used, and the classes further down the table are then not compared.
    ASSERT_TRUE(cl);
    EXPECT_EQ(layout.fVersion, cl->GetClassVersion());
    EXPECT_EQ(layout.fTObject, bool(cl->InheritsFrom("TObject")));
    // Comparing the vectors covers the number of members, their order and their texts in one step,
    // and a failure prints both lists.
    EXPECT_EQ(layout.fMembers, testdata::StoredMembers(*cl));
  }
}


TEST(RawRecordLayout, ArrayDimensions)
{
  for (const auto& a : kArrays) {
    SCOPED_TRACE(std::string(a.fClass) + "::" + a.fMember);
    // The class pointer is used without a check here, so each class named in kArrays must have a
    // dictionary. An unknown member gives null and is caught by the next line.
    const TDataMember* const member = TClass::GetClass(a.fClass)->GetDataMember(a.fMember);
    ASSERT_TRUE(member);
    // The number of dimensions must match before the loop asks for each one, so no index goes past
    // those the member has. A single value has 0 dimensions.
    ASSERT_EQ(int(a.fDims.size()), member->GetArrayDim());
    // Despite its name, GetMaxIndex gives the size of a dimension and not the last valid index:
    // for Shape it is 3 and then 20.
    for (std::size_t i = 0; i < a.fDims.size(); ++i)
      EXPECT_EQ(a.fDims[i], member->GetMaxIndex(int(i)));
  }
}


// The link to another event exists in memory only. The lookup also finds members that are marked
// as transient, so a null result means that the dictionary has no entry for the link at all, and
// streaming an event cannot write it.
TEST(RawRecordLayout, LinkIsNotStored)
{
  EXPECT_FALSE(TClass::GetClass("WimbEvent")->GetDataMember("Link"));
}
