// The persisted value records through a real ROOT file: each is written as
// a key, read back by the streaming engine and copied out. Also freezes the
// stored layouts, which files kept for years depend on.
#include <io/Config_ROOT.h>
#include <io/Event_ROOT.h>
#include <io/Header_ROOT.h>
#include <io/Particle_ROOT.h>
#include <io/Photon_ROOT.h>
#include <io/MultiTabulatedFunction_ROOT.h>
#include <io/MultiTimeDistributionD_ROOT.h>
#include <io/MultiTraceI_ROOT.h>
#include <io/Point_ROOT.h>
#include <io/TIntNumber.h>
#include <io/TabulatedFunctionErrors_ROOT.h>
#include <io/TabulatedFunction_ROOT.h>
#include <io/TimeDistributionD_ROOT.h>
#include <io/TimeDistributionI_ROOT.h>
#include <io/TraceB_ROOT.h>
#include <io/TraceD_ROOT.h>
#include <io/TraceI_ROOT.h>
#include <io/TraceUSI_ROOT.h>
#include <io/Vector_ROOT.h>

#include <det/Detector.h>
#include <evt/Header.h>
#include <utl/Particle.h>
#include <utl/Point.h>
#include <utl/Vector.h>

#include <TClass.h>
#include <TFile.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

  // One entry of ROOT's streamer description. A base class counts as an entry too, with type BASE.
  // The title is the comment attached to the member, which for arrays carries the length.
  struct Element {
    std::string fName;
    std::string fTypeName;
    std::string fTitle;
  };

  // Expected stored form of one class: its version and its entries in storage order.
  struct Layout {
    const char* fClass;
    int fVersion;
    std::vector<Element> fElements;
  };

  // Shared by the four trace records, which differ in sample type alone. The title [fSize] tells
  // ROOT how many samples the pointer refers to, and for that the counter has to be stored ahead
  // of the array.
  const std::vector<Element> kTraceElements(const char* const sampleType)
  {
    return { { "TObject", "BASE", "" }, { "fSize", "int", "" },
             { "fArray", std::string(sampleType) + "*", "[fSize]" }, { "fBinning", "double", "" },
             { "fStart", "int", "" }, { "fStop", "int", "" } };
  }

  // Table of the frozen formats, built on the first call. A failing comparison means that new
  // files would differ from existing ones, so a changed record needs a deliberate version step and
  // not just an edited row. Particle_ROOT has no TObject entry, unlike the other records listed.
  const std::vector<Layout>&
  Layouts()
  {
    static const std::vector<Layout> layouts = {
      { "io::TraceD_ROOT", 4, kTraceElements("double") },
      { "io::TraceI_ROOT", 4, kTraceElements("int") },
      { "io::TraceUSI_ROOT", 1, kTraceElements("unsigned short") },
      { "io::TraceB_ROOT", 1, kTraceElements("char") },
      { "io::TIntNumber", 4, { { "TObject", "BASE", "" }, { "fNumber", "int", "/< The integer number" } } },
      { "io::MultiTraceD_ROOT", 4, { { "TObject", "BASE", "" }, { "fTraces", "TMap*", "" } } },
      { "io::MultiTraceI_ROOT", 4, { { "TObject", "BASE", "" }, { "fTraces", "TMap*", "" } } },
      { "io::TabulatedFunction_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fX", "vector<double>", "" }, { "fY", "vector<double>", "" } } },
      { "io::TabulatedFunctionErrors_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fX", "vector<double>", "" }, { "fY", "vector<double>", "" },
          { "fXErr", "vector<double>", "" }, { "fYErr", "vector<double>", "" } } },
      { "io::MultiTabulatedFunction_ROOT", 4, { { "TObject", "BASE", "" }, { "fTabFunctions", "TMap*", "" } } },
      { "io::MultiTabulatedFunctionErrors_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fTabFunctions", "TMap*", "" } } },
      { "io::TimeDistributionI_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fMap", "map<int,int>", "" }, { "fSlotSize", "double", "" } } },
      { "io::TimeDistributionD_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fMap", "map<int,double>", "" }, { "fSlotSize", "double", "" } } },
      { "io::MultiTimeDistributionI_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fTimeDistributions", "TMap*", "" } } },
      { "io::MultiTimeDistributionD_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fTimeDistributions", "TMap*", "" } } },
      { "io::Vector_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fX", "double", "" }, { "fY", "double", "" }, { "fZ", "double", "" } } },
      { "io::Point_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fX", "double", "" }, { "fY", "double", "" }, { "fZ", "double", "" } } },
      { "io::Photon_ROOT", 5,
        { { "TObject", "BASE", "" }, { "fWeight", "double", "" }, { "fSource", "int", "" },
          { "fWavelength", "double", "" }, { "fPosition", "io::Point_ROOT*", "" },
          { "fDirection", "io::Vector_ROOT*", "" }, { "fTime", "double", "" } } },
      { "io::Particle_ROOT", 5,
        { { "fType", "int", "" }, { "fMass", "double", "" }, { "fName", "TObjString*", "" },
          { "fSource", "int", "" }, { "fDirection", "io::Vector_ROOT*", "" },
          { "fPosition", "io::Point_ROOT*", "" }, { "fTime", "double", "" }, { "fWeight", "double", "" },
          { "fEnergy", "double", "" }, { "fParent", "io::Particle_ROOT*", "" },
          { "fProductionPoint", "io::Point_ROOT*", "" } } },
      { "io::Header_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fGPSTime_Sec", "unsigned int", "" },
          { "fGPSTime_NanoSec", "unsigned int", "" }, { "fId", "TString", "" } } },
      { "io::Config_ROOT", 1, { { "TObject", "BASE", "" }, { "fConfigString", "string", "" } } },
      { "io::Event_ROOT", 4,
        { { "TObject", "BASE", "" }, { "fRawEvent", "NorixEvent*", "" },
          { "fShowerRecData", "io::ShowerRecData_ROOT*", "" },
          { "fShowerSimData", "io::ShowerSimData_ROOT*", "" }, { "fFEvent", "io::FEvent_ROOT*", "" },
          { "fSEvent", "io::SEvent_ROOT*", "" }, { "fHeader", "io::Header_ROOT*", "" } } }
    };
    return layouts;
  }


  // Gives each test a temporary file of its own. A test can send several records through it one
  // after the other, because RoundTrip starts the file afresh on every call.
  class StreamedRecords : public ::testing::Test {
  protected:
    void
    SetUp() override
    {
      // An array and not a pointer to a literal, because mkstemp writes the chosen name over the X
      // characters.
      char pattern[] = "/tmp/vostrel-keys-XXXXXX";
      const int fd = mkstemp(pattern);
      ASSERT_GE(fd, 0);
      // Only the reserved name is needed. ROOT opens the file by path, and the descriptor would
      // otherwise stay open.
      close(fd);
      fPath = pattern;
    }

    // Runs after failed tests too, so no temporary file is left behind.
    void TearDown() override { unlink(fPath.c_str()); }

    /// Writes `object` as a key of a new file and reads it back.
    template<class T>
    std::unique_ptr<T>
    RoundTrip(const T& object)
    {
      {
        // Opening with recreate discards the previous content, so the fixed key name never refers
        // to a record from an earlier call. The block closes the file before it is opened again
        // for reading.
        TFile file(fPath.c_str(), "recreate");
        // WriteObject returns the number of bytes written, and 0 means that nothing was stored.
        EXPECT_GT(file.WriteObject(&object, "record"), 0);
        file.Close();
      }
      TFile file(fPath.c_str());
      T* read = nullptr;
      // Leaves a null pointer when the key is missing or holds an object of an unrelated class.
      // The expectation after it is not fatal, so a caller would still receive that null pointer.
      file.GetObject("record", read);
      EXPECT_NE(nullptr, read);
      // The object read from the key belongs to the caller and stays usable after the file is
      // closed on return.
      return std::unique_ptr<T>(read);
    }

    std::string fPath;
  };


  utl::CoordinateSystemPtr
  Site()
  {
    return det::Detector::GetInstance().GetSiteCoordinateSystem();
  }

}


TEST(RecordLayouts, ClassVersionsMembersAndTypesAreTheStoredFormat)
{
  // The trace adds the class name to failure messages, since the comparisons below are the same
  // lines for all classes.
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.fClass);
    const TClass* const cl = TClass::GetClass(layout.fClass);
    ASSERT_NE(nullptr, cl);
    EXPECT_EQ(layout.fVersion, cl->GetClassVersion());
    // Without an argument this is the description of the class as built now, which is what new
    // files will contain.
    const TStreamerInfo* const info = cl->GetStreamerInfo();
    ASSERT_NE(nullptr, info);
    // Fatal, because the loop below uses the expected count as index into ROOT's list.
    ASSERT_EQ(int(layout.fElements.size()), info->GetNelements());
    // Entries are compared by position, so swapping two members fails even when names and types
    // stay the same.
    for (std::size_t i = 0; i < layout.fElements.size(); ++i) {
      const TStreamerElement* const element = info->GetElement(int(i));
      // The left side is a std::string, so the comparison with ROOT's character pointers is by
      // content, not by address.
      EXPECT_EQ(layout.fElements[i].fName, element->GetName());
      EXPECT_EQ(layout.fElements[i].fTypeName, element->GetTypeName());
      EXPECT_EQ(layout.fElements[i].fTitle, element->GetTitle());
    }
  }
}


TEST_F(StreamedRecords, Traces)
{
  utl::TraceUSI in;
  // Includes both ends of the unsigned 16-bit range. If the samples were taken as signed, 65535
  // would come back as -1.
  const unsigned short samples[] = { 0, 7, 65535 };
  in.Adopt(samples, 3);
  in.SetBinning(25);
  // Start 1 and stop 2 lie inside the three samples, so values merely derived from the size would
  // not match.
  in.SetStart(1);
  in.SetStop(2);
  const std::unique_ptr<io::TraceUSI_ROOT> read = RoundTrip(io::TraceUSI_ROOT(&in));
  utl::TraceUSI out;
  ASSERT_EQ(0, read->Fill(&out));
  EXPECT_EQ(std::vector<unsigned short>(samples, samples + 3),
            std::vector<unsigned short>(out.Begin(), out.End()));
  EXPECT_EQ(25, out.GetBinning());
  EXPECT_EQ(1u, out.GetStart());
  EXPECT_EQ(2u, out.GetStop());

  // A trace without samples stores an array of length 0. The target starts with four samples and
  // bin width 1, so both its content and its width have to be replaced.
  const utl::TraceD empty(0, 12.5, 0);
  const std::unique_ptr<io::TraceD_ROOT> readEmpty = RoundTrip(io::TraceD_ROOT(&empty));
  utl::TraceD emptyOut(4, 1, 1);
  ASSERT_EQ(0, readEmpty->Fill(&emptyOut));
  EXPECT_EQ(0u, emptyOut.GetSize());
  EXPECT_EQ(12.5, emptyOut.GetBinning());
}


TEST_F(StreamedRecords, FunctionsAndTimeDistributions)
{
  // Order 3 and tolerance 0.2 have no place in the stored layout, so only points and errors are
  // compared after reading.
  const utl::TabulatedFunctionErrors function({ 1, 2 }, { 0.1, 0.2 }, { 5, 6 }, { 0.5, 0.6 }, 3, 0.2);
  const std::unique_ptr<io::TabulatedFunctionErrors_ROOT> read =
    RoundTrip(io::TabulatedFunctionErrors_ROOT(&function));
  utl::TabulatedFunctionErrors out;
  read->Fill(&out);
  EXPECT_EQ((std::vector<double>{ 0.1, 0.2 }), std::vector<double>(out.XErrBegin(), out.XErrEnd()));
  EXPECT_EQ((std::vector<double>{ 5, 6 }), std::vector<double>(out.YBegin(), out.YEnd()));

  utl::TimeDistributionI counts(25);
  // A negative slot and one far away from it go through the stored map, which holds index and
  // content pairs and no empty slots between them.
  counts.AddTime(-4, 3);
  counts.AddTime(1000, 1);
  const std::unique_ptr<io::TimeDistributionI_ROOT> readCounts = RoundTrip(io::TimeDistributionI_ROOT(&counts));
  EXPECT_EQ(25, readCounts->GetBinning());
  // The target must have the stored width of 25, since Fill throws for a different one.
  utl::TimeDistributionI back(25);
  readCounts->Fill(&back);
  typedef std::map<int, int> Slots;
  EXPECT_EQ((Slots{ { -4, 3 }, { 1000, 1 } }), Slots(back.SparseBegin(), back.SparseEnd()));
}


TEST_F(StreamedRecords, LabelMaps)
{
  utl::MultiTraceI traces;
  // The labels are unsorted and include a negative one and zero. Each trace holds three samples
  // equal to its label, so a trace filed under the wrong label is noticed without a separate
  // table.
  for (const int label : { 23, -1, 5, 0 })
    traces.AddTrace(utl::TraceI(3, 25, label), label);
  const std::unique_ptr<io::MultiTraceI_ROOT> read = RoundTrip(io::MultiTraceI_ROOT(&traces));
  ASSERT_NE(nullptr, read->GetMap());
  utl::MultiTraceI out;
  ASSERT_EQ(0, read->Fill(&out));
  std::vector<int> labels;
  for (auto it = out.Begin(); it != out.End(); ++it) {
    labels.push_back(it->GetLabel());
    EXPECT_EQ(std::vector<int>(3, it->GetLabel()), std::vector<int>(it->GetTrace().Begin(), it->GetTrace().End()));
  }
  // Labels come back in ascending order, whatever the order in which they were added or stored.
  EXPECT_EQ((std::vector<int>{ -1, 0, 5, 23 }), labels);

  utl::MultiTabulatedFunction profiles;
  // Order and tolerance are left at their defaults here; what counts is that the label 7 is found
  // again with its two points.
  profiles.AddTabulatedFunction(utl::TabulatedFunction({ 1, 2 }, { 3, 4 }), 7);
  const std::unique_ptr<io::MultiTabulatedFunction_ROOT> readProfiles =
    RoundTrip(io::MultiTabulatedFunction_ROOT(&profiles));
  utl::MultiTabulatedFunction profilesOut;
  readProfiles->Fill(&profilesOut);
  ASSERT_TRUE(profilesOut.HasLabel(7));
  EXPECT_EQ(2u, profilesOut.GetTabulatedFunction(7).GetNPoints());

  // No map stays no map.
  const std::unique_ptr<io::MultiTimeDistributionD_ROOT> readEmpty =
    RoundTrip(io::MultiTimeDistributionD_ROOT());
  EXPECT_EQ(nullptr, readEmpty->GetMap());
}


TEST_F(StreamedRecords, ParticleChainAndHeader)
{
  utl::Particle parent(utl::Particle::eProton, utl::Particle::eShower, utl::Point(0, 0, 100, Site()),
                       utl::Vector(0, 0, -1, Site()), utl::TimeInterval(-1), 1, 1e15);
  utl::Particle muon(utl::Particle::eMuon, utl::Particle::eShower, utl::Point(1, 2, 3, Site()),
                     utl::Vector(1, 0, 0, Site()), utl::TimeInterval(7), 2, 3e9);
  muon.SetParent(parent);
  // The record passed in is a temporary and is gone after this statement. What is checked below
  // therefore comes from the file.
  const std::unique_ptr<io::Particle_ROOT> read = RoundTrip(io::Particle_ROOT(muon));
  utl::Particle out;
  read->Fill(out);
  EXPECT_EQ(utl::Particle::eMuon, out.GetType());
  EXPECT_EQ(3e9, out.GetKineticEnergy());
  // The parent is stored through a pointer inside the particle record, so reading has to follow it
  // and rebuild the nested record.
  ASSERT_TRUE(out.HasParent());
  EXPECT_EQ(utl::Particle::eProton, out.GetParent().GetType());
  EXPECT_NEAR(100, out.GetParent().GetPosition().GetZ(Site()), 1e-9);
  EXPECT_FALSE(out.HasProductionPoint());

  evt::Header header;
  // The length 11 covers the zero byte: 2 characters, the zero and 8 more. Without it the string
  // would end after "id" and the test would not notice an identifier cut short in the file.
  header.SetId(std::string("id\0with nul", 11));
  // The second needs an unsigned 32-bit member, as it exceeds 2147483647. Nanoseconds are stored
  // as a whole number, so 12.7 turns into 12 in the record and stays 12 in the filled header.
  header.SetTime(utl::TimeStamp(3000000000u, 12.7));
  const std::unique_ptr<io::Header_ROOT> readHeader = RoundTrip(io::Header_ROOT(&header));
  EXPECT_EQ(12u, readHeader->GetGPSNanoSecond());
  evt::Header back;
  readHeader->Fill(&back);
  EXPECT_EQ(std::string("id\0with nul", 11), back.GetId());
  EXPECT_EQ(3000000000u, back.GetTime().GetGPSSecond());
  EXPECT_EQ(12, back.GetTime().GetGPSNanoSecond());
}


TEST(HeaderRecord, ZeroTimeAndEmptyIdentifierLeaveTheHeaderAlone)
{
  evt::Header header;
  header.SetId("kept");
  header.SetTime(utl::TimeStamp(5, 6));
  // An empty record has second 0 and no identifier, and both count as not stored. The header keeps
  // its own values, where a plain copy would have erased them.
  io::Header_ROOT().Fill(&header);
  EXPECT_EQ("kept", header.GetId());
  EXPECT_EQ(5u, header.GetTime().GetGPSSecond());
  EXPECT_EQ(6, header.GetTime().GetGPSNanoSecond());
}
