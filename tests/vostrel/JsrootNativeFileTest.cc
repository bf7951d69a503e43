// A native event file read by an independent reader: jsroot under node
// reads every entry of the tree NorixVostrel (branches Event and Config)
// and of a tree holding one of each persisted value record, and compares
// them with what was written; any jsroot warning fails. Skipped when node
// or jsroot is missing.
#include "vostrel/RawTestEvents.h"

#include <io/EventFile.h>
#include <io/MultiTraceI_ROOT.h>
#include <io/Particle_ROOT.h>
#include <io/Photon_ROOT.h>
#include <io/TabulatedFunctionErrors_ROOT.h>
#include <io/TimeDistributionD_ROOT.h>
#include <io/TraceD_ROOT.h>
#include <io/Vector_ROOT.h>

#include <det/Detector.h>
#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerSimData.h>
#include <utl/TabulatedFunction.h>
#include <fwk/CentralConfig.h>
#include <utl/Particle.h>
#include <utl/Photon.h>
#include <utl/TimeStamp.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/WimbEvent.h>

#include <tests/common/RawEventsJson.h>
#include <tests/common/ScratchDir.h>

#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

  // The directory comes from a macro set at build time. It is the place where the reader script
  // and its node modules are looked up.
  const std::string kJsrootDir = NORIX_JSROOT_DIR;

  // Looks for the installed package first and starts node only when it is there. An exit status of
  // 0 from the version query means that node can be run; its output is discarded.
  bool
  HaveJsroot()
  {
    struct stat s;
    if (stat((kJsrootDir + "/node_modules/jsroot/package.json").c_str(), &s) != 0)
      return false;
    return std::system("node --version > /dev/null 2>&1") == 0;
  }

  // The process id in the name keeps test processes running at the same time from writing to each
  // other's files.
  std::string
  TempName(const std::string& stem)
  {
    return "/tmp/vostrel-js-" + std::to_string(getpid()) + "-" + stem;
  }

  /// jsroot's complaint, or empty when it read every entry as expected.
  std::string
  JsrootDisagrees(const std::string& file, const std::string& tree, const std::vector<std::string>& branches,
                  const std::vector<std::string>& expected)
  {
    // Both names contain the tree name, and the files exist only for the duration of the call.
    const std::string expect = TempName(tree + ".json");
    const std::string out = TempName(tree + ".out");
    {
      // The stream lives in its own block, so it is flushed and closed before node opens the file.
      std::ofstream e(expect);
      // One line per tree entry, in entry order.
      for (const std::string& line : expected)
        e << line << "\n";
    }
    // The command changes directory first, so the data file and the expectation file must be given
    // as absolute paths. With && node is not started when the directory cannot be entered. The
    // quotes keep paths with spaces in one piece.
    std::string command = "cd '" + kJsrootDir + "' && node dump_tree.mjs --expect '" + expect + "' '" + file +
      "' '" + tree + "'";
    for (const std::string& b : branches)
      command += " '" + b + "'";
    // Standard output is redirected first and standard error then follows it into the same file.
    // In the opposite order, error messages would go to the terminal and be missing from the
    // returned text.
    command += " > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // The output has been read into memory by now, so both files can go before the result is
    // examined, on success and failure alike.
    std::remove(expect.c_str());
    std::remove(out.c_str());
    if (status == 0)
      return std::string();
    // The value from system is a wait status, not an exit code: exit code 1 arrives as 256 on
    // Linux and has to be unpacked. A command that did not exit normally is reported as -1. The
    // text is never empty here, so callers can compare with an empty string.
    return "jsroot exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + text.str();
  }

  utl::CoordinateSystemPtr
  Site()
  {
    return det::Detector::GetInstance().GetSiteCoordinateSystem();
  }

}


TEST(JsrootNativeFile, EventAndConfigBranches)
{
  // The skip macro returns from the test, so nothing is written when the reader is missing.
  if (!HaveJsroot())
    GTEST_SKIP() << "node or jsroot missing (scripts/install-deps installs them)";
  const std::string path = TempName("native.root");
  // Set before the file is written, because the same text is expected in the Config branch of all
  // three entries.
  fwk::CentralConfig::GetInstance()->LoadText("<norix><EventFileReader/></norix>");
  {
    // The block ends the life of the file object before node reads the path.
    io::EventFile file(path, io::eNew, io::eVostrel);
    // Entry 0 has a header and nothing else, entry 1 adds a raw event, entry 2 has simulation,
    // surface-detector and reconstruction parts. Null and filled part pointers thus occur in the
    // same branch.
    for (int i = 0; i < 3; ++i) {
      evt::Event event;
      event.GetHeader().SetId("ev" + std::to_string(i));
      // The second lies above 2147483647, the largest signed 32-bit value, so reading it as signed
      // would show. The fraction of the nanoseconds is dropped in the record: 12.7 + i is expected
      // as 12 + i.
      event.GetHeader().SetTime(utl::TimeStamp(3000000000u + i, 12.7 + i));
      if (i == 1)
        event.MakeRawEvent();
      if (i == 2) {
        // Whatever part records the build has: the reader must take them all.
        event.MakeSimShower();
        event.GetSimShower().MakeLongitudinalProfile(utl::TabulatedFunction({ 100, 200 }, { 1e6, 2e6 }));
        event.MakeSEvent();
        event.MakeRecShower();
      }
      file.Write(event);
    }
  }
  // The configuration is shared by the whole process, so it is emptied again for the tests that
  // follow.
  fwk::CentralConfig::GetInstance()->Clear();

  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) {
    std::ostringstream line;
    // Parts of entry 2 are expected as an empty object, which asks for their presence without
    // spelling out their members.
    const char* const part = i == 2 ? "{}" : "null";
    // The additions bind more tightly than the stream operators, so entry 2 gets second 3000000002
    // and nanosecond 14.
    line << "{\"entry\":" << i << ",\"Event\":{\"fRawEvent\":" << (i == 1 ? "{\"fUniqueID\":0}" : "null")
         << ",\"fShowerRecData\":" << part << ",\"fShowerSimData\":" << part
         << ",\"fFEvent\":null,\"fSEvent\":" << part << ","
         << "\"fHeader\":{\"fGPSTime_Sec\":" << 3000000000u + i << ",\"fGPSTime_NanoSec\":" << 12 + i
         << ",\"fId\":\"ev" << i << "\"}},"
         << "\"Config\":{\"fConfigString\":\"<norix><EventFileReader/></norix>\"}}";
    expected.push_back(line.str());
  }
  EXPECT_EQ("", JsrootDisagrees(path, "NorixVostrel", { "Event", "Config" }, expected));
  // After a failure the file stays in /tmp, where it can be looked at.
  if (!::testing::Test::HasFailure()) std::remove(path.c_str());
}


TEST(JsrootNativeFile, ValueRecords)
{
  if (!HaveJsroot())
    GTEST_SKIP() << "node or jsroot missing (scripts/install-deps installs them)";
  const std::string path = TempName("values.root");

  // Three samples, bin width 25, start value 0. Adopt then replaces the samples, and only the
  // start is set by hand; the stop is expected at 3, the number of samples.
  utl::TraceD trace(3, 25, 0);
  const double samples[] = { 1.5, -2, 1e10 };
  trace.Adopt(samples, 3);
  trace.SetStart(1);
  utl::MultiTraceI traces;
  // Two samples of value 7 with bin width 10 under label 5. Start and stop are not set and are
  // expected as 0 and 2.
  traces.AddTrace(utl::TraceI(2, 10, 7), 5);
  const utl::TabulatedFunctionErrors function({ 1, 2 }, { 0.1, 0.2 }, { 5, 6 }, { 0.5, 0.6 }, 1, 0.001);
  utl::TimeDistributionD distribution(6.25);
  distribution.AddTime(-3, 0.5);
  distribution.AddTime(40, 2);
  const utl::Vector vector(1, 2, 3, Site());
  utl::Particle parent(utl::Particle::eProton, utl::Particle::eShower, utl::Point(0, 0, 10, Site()),
                       utl::Vector(0, 0, -1, Site()), utl::TimeInterval(-5), 1, 1e15);
  utl::Particle muon(utl::Particle::eMuon, utl::Particle::eShower, utl::Point(4, 5, 6, Site()),
                     utl::Vector(1, 0, 0, Site()), utl::TimeInterval(7.5), 2, 3e9);
  muon.SetParent(parent);
  utl::Photon photon;
  photon.SetWeight(2);
  photon.SetSource(1);
  photon.SetWavelength(357);
  photon.SetPosition(utl::Point(1, 1, 1, Site()));
  photon.SetDirection(utl::Vector(0, 1, 0, Site()));
  photon.SetTime(utl::TimeInterval(3));

  {
    // Opening a TFile makes it ROOT's current directory, so the previous one is remembered and
    // restored at the end of the block.
    TDirectory* const before = TDirectory::CurrentDirectory();
    TFile file(path.c_str(), "recreate");
    // The tree attaches to the current directory, so the file must be open first. The file then
    // owns the tree and deletes it on Close, which is why there is no delete for it below.
    TTree* const tree = new TTree("Values", "value records", 99);
    // Branch takes the address of a pointer to the object. These pointer variables and their
    // records have to stay alive until Fill has run.
    io::TraceD_ROOT* traceRecord = new io::TraceD_ROOT(&trace);
    io::MultiTraceI_ROOT* tracesRecord = new io::MultiTraceI_ROOT(&traces);
    io::TabulatedFunctionErrors_ROOT* functionRecord = new io::TabulatedFunctionErrors_ROOT(&function);
    io::TimeDistributionD_ROOT* distributionRecord = new io::TimeDistributionD_ROOT(&distribution);
    io::Vector_ROOT* vectorRecord = new io::Vector_ROOT(&vector);
    io::Photon_ROOT* photonRecord = new io::Photon_ROOT(&photon);
    io::Particle_ROOT* particleRecord = new io::Particle_ROOT(muon);
    tree->Branch("Trace", &traceRecord);
    tree->Branch("Traces", &tracesRecord);
    tree->Branch("Function", &functionRecord);
    tree->Branch("Distribution", &distributionRecord);
    tree->Branch("Vector", &vectorRecord);
    tree->Branch("Photon", &photonRecord);
    tree->Branch("Particle", &particleRecord);
    tree->Fill();
    tree->Write();
    // Closing comes before the records are deleted, so the tree is gone by the time its branch
    // addresses become invalid.
    file.Close();
    before->cd();
    delete traceRecord;
    delete tracesRecord;
    delete functionRecord;
    delete distributionRecord;
    delete vectorRecord;
    delete photonRecord;
    delete particleRecord;
  }

  // Integral doubles appear without exponent: 1e10 as 10000000000. The types 13 and 2212 are the
  // standard particle codes of the negative muon and the proton. For the parent only type, energy
  // and the end of the chain are listed.
  const std::string expected =
    "{\"entry\":0,"
    "\"Trace\":{\"fSize\":3,\"fArray\":[1.5,-2,10000000000],\"fBinning\":25,\"fStart\":1,\"fStop\":3},"
    "\"Traces\":{\"fTraces\":{\"arr\":[{\"first\":{\"fNumber\":5},"
    "\"second\":{\"fSize\":2,\"fArray\":[7,7],\"fBinning\":10,\"fStart\":0,\"fStop\":2}}]}},"
    "\"Distribution\":{\"fMap\":[{\"first\":-3,\"second\":0.5},{\"first\":40,\"second\":2}],"
    "\"fSlotSize\":6.25},"
    "\"Function\":{\"fX\":[1,2],\"fY\":[5,6],\"fXErr\":[0.1,0.2],\"fYErr\":[0.5,0.6]},"
    "\"Vector\":{\"fX\":1,\"fY\":2,\"fZ\":3},"
    "\"Photon\":{\"fWeight\":2,\"fSource\":1,\"fWavelength\":357,\"fPosition\":{\"fX\":1,\"fY\":1,\"fZ\":1},"
    "\"fDirection\":{\"fX\":0,\"fY\":1,\"fZ\":0},\"fTime\":3},"
    "\"Particle\":{\"fType\":13,\"fName\":{\"fString\":\"mu-\"},\"fSource\":0,"
    "\"fPosition\":{\"fX\":4,\"fY\":5,\"fZ\":6},\"fTime\":7.5,\"fWeight\":2,\"fEnergy\":3000000000,"
    "\"fParent\":{\"fType\":2212,\"fEnergy\":1000000000000000,\"fParent\":null},\"fProductionPoint\":null}}";
  EXPECT_EQ("", JsrootDisagrees(path, "Values", { "Trace", "Traces", "Function", "Distribution", "Vector", "Photon", "Particle" },
                                { expected }));
  if (!::testing::Test::HasFailure()) std::remove(path.c_str());
}


TEST(JsrootNativeFile, RawEventsWithSurfacePartAndEyes)
{
  if (!HaveJsroot())
    GTEST_SKIP() << "node or jsroot missing (scripts/install-deps installs them)";
  testdata::ScratchDir dir;
  const std::string path = dir.File("raw.root");
  const std::vector<NorixEvent> raws = vostreltest::RawEvents();
  {
    io::EventFile file(path, io::eNew, io::eVostrel);
    // A new event is used per raw event, so no part of one entry can carry over to the next.
    // MakeRawEvent has to come first, as it creates the object that is then assigned.
    for (const NorixEvent& raw : raws) {
      evt::Event event;
      event.MakeRawEvent();
      event.GetRawEvent() = raw;
      file.Write(event);
    }
  }
  std::vector<std::string> expected;
  for (const NorixEvent& raw : raws) {
    std::string eyes;
    // The separator is added only when something precedes it, so an event without eyes gives an
    // empty list.
    for (auto eye = raw.EyesBegin(); eye != raw.EyesEnd(); ++eye)
      eyes += (eyes.empty() ? "" : ",") + rawtest::EyeJson(*eye);
    // identifiers beyond 2^53 come as text
    const std::string id = raw.Id() < (1ull << 53) ? std::to_string(raw.Id()) : "\"" + std::to_string(raw.Id()) + "\"";
    // JavaScript numbers are doubles and exact for integers only up to 2^53. Identifier 900
    // therefore stays a number, while 18446744073709551615 is compared as quoted text.
    expected.push_back("{\"Event\":{\"fRawEvent\":{\"EventId\":" + id + ",\"SdEvent\":" +
                       (raw.HasSd() ? rawtest::SdJson(raw.Sd()) : "null") + ",\"Eyes\":[" + eyes + "]},\"fSEvent\":null}}");
  }
  // Only the Event branch is requested here; the expected lines say nothing about Config.
  EXPECT_EQ("", JsrootDisagrees(path, "NorixVostrel", { "Event" }, expected));
}
