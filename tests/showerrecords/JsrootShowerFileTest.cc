// A native event file with showers read by an independent reader: jsroot
// under node reads the tree NorixVostrel and compares the shower records
// with what was written; any jsroot warning fails. Skipped when node or
// jsroot is missing.

#include "ShowerTestEvents.h"

#include <io/EventFile.h>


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

using namespace showertest;

namespace {

  // Holds both node_modules/jsroot, which HaveJsroot() looks for, and dump_tree.mjs, which
  // JsrootDisagrees() runs after changing into this directory.
  const std::string kJsrootDir = NORIX_JSROOT_DIR;

  // Tests for the installed package first, which needs no child process, and then for a node that
  // starts. Either one missing makes the test skip instead of fail.
  bool
  HaveJsroot()
  {
    struct stat s;
    if (stat((kJsrootDir + "/node_modules/jsroot/package.json").c_str(), &s) != 0)
      return false;
    // The shell's status is 0 only when node was found and exited cleanly; a shell that cannot
    // find the command exits with 127.
    return std::system("node --version > /dev/null 2>&1") == 0;
  }

  // The process id keeps test programs running side by side apart. Within one process the same
  // stem gives the same name again.
  std::string
  TempName(const std::string& stem)
  {
    return testing::TempDir() + "/showerrecords-js-" + std::to_string(::getpid()) + "-" + stem;
  }

  /// jsroot's complaint, or empty when it read every entry as expected.
  std::string
  JsrootDisagrees(const std::string& file, const std::vector<std::string>& expected)
  {
    const std::string expect = TempName("expected.json");
    const std::string out = TempName("jsroot.out");
    {
      // The inner block closes the stream, so the expected lines are on disk before node opens the
      // file.
      std::ofstream e(expect);
      for (const std::string& line : expected)
        e << line << "\n";
    }
    // The quotes keep a path with spaces in one argument. The paths are used after the cd, so they
    // have to be absolute. Redirecting stderr after stdout puts both into the one file, and so
    // into the returned text.
    const std::string command = "cd '" + kJsrootDir + "' && node dump_tree.mjs --expect '" + expect + "' '" +
      file + "' NorixVostrel Event > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(expect.c_str());
    std::remove(out.c_str());
    if (status == 0)
      return std::string();
    // The status from std::system is a wait status, not an exit code: an exit with 1 typically
    // arrives as 256, and WEXITSTATUS turns it back into 1. -1 stands for a child that did not
    // exit normally.
    return "jsroot exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + text.str();
  }

}


TEST(JsrootShowerFile, EventWithEveryPartReadsWithoutWarnings)
{
  if (!HaveJsroot())
    GTEST_SKIP() << "node or jsroot missing (scripts/install-deps installs them)";
  const std::string path = TempName("showers.root");
  const evt::Event event = MakeEventWithEveryPart("full");
  {
    io::EventFile file(path, io::eNew, io::eVostrel);
    file.Write(event);
    file.Close();
  }

  // a sample of every record kind, in the stored members' own terms
  const std::string sim =
    "\"fShowerSimData\":{\"fPrimaryType\":1000026056,\"fEnergy\":1e19,\"fEnergyCutoffMuon\":1e8,"
    "\"fShowerNumber\":17,\"fXfirst\":2.5e38,\"fPosition\":{\"fX\":100,\"fY\":-200,\"fZ\":0},"
    "\"fTimeStamp_s\":12,\"fTimeStamp_ns\":999,"
    "\"fLongitudinalMuonProfile\":{\"fX\":[0,100,200,300,400],\"fY\":[20,32,36,32,20]},"
    "\"fCherenkovPhotons\":{\"fTabFunctions\":{\"arr\":[{\"first\":{\"fNumber\":400},"
    "\"second\":{\"fY\":[60,96,108,96,60]}}]}},"
    "\"fGHParameters\":{\"fXMax\":7.5e39,\"fXZero\":-50,\"fA\":60,\"fGHtype\":2,\"fIsdEdXProfile\":false},"
    "\"fLaserData\":{\"fLaserWavelength\":355,\"fPolarizationVector\":{\"fX\":1,\"fY\":0,\"fZ\":0}}}";
  // Entry 0 of the error map repeats the scalar fEmEnergyError, 1e18. The absent Cherenkov photons
  // must appear as null, and the station ids keep their order and the repeated 101.
  const std::string frec =
    "\"fShowerFRecData\":{\"fEmEnergy\":1e19,\"fEmEnergyError\":1e18,"
    "\"fEmEnergyErrors\":[{\"first\":0,\"second\":1e18},{\"first\":2,\"second\":2e17}],"
    "\"fCoreTime_GPSSecond\":1000,\"fCoreTime_GPSNanoSecond\":250,\"fCoreTimeError\":33.5,"
    "\"fEnergyDeposit\":{\"fX\":[200,300,400],\"fXErr\":[1,2,3]},\"fCherenkovPhotons\":null,"
    "\"fMultipleGHParameters\":{\"fChi2Improvement\":12,"
    "\"fGHParameters\":[{\"fA\":40,\"fGHtype\":3},{\"fA\":60,\"fGHtype\":2}]},"
    "\"fStationIds\":[101,7,101]}";
  const std::string srec =
    "\"fShowerSRecData\":{\"fCore\":{\"fX\":1300,\"fY\":-3300,\"fZ\":0},\"fCoreTime_GPSSecond\":7,"
    "\"fCoreTime_GPSNanoSecond\":0,\"fShowerSizeType\":1,\"fS1000\":42,\"fLDFLikelihood\":0,"
    "\"fReconstructionSeed\":[3,5,9],\"fBadPeriodId\":17,\"fRiseTime1000\":{\"fRiseTime1000\":300},"
    "\"fFootprintData\":{\"fLength\":4000,\"fParameters\":[{\"first\":1,\"second\":4.5}]}}";
  const std::string rec =
    "\"fShowerRecData\":{\"fEnergy\":1.05e19,\"fCorePosition\":{\"fX\":1250,\"fY\":-3350,\"fZ\":5}," +
    frec + "," + srec + ",\"fLaserData\":{\"fLaserWavelength\":355,\"fPolarizationStatus\":true}}";
  // One string per tree entry; the file holds a single event, so there is just entry 0.
  const std::string expected = "{\"entry\":0,\"Event\":{" + sim + "," + rec +
    ",\"fFEvent\":{\"fEyes\":{\"arr\":[{\"fId\":2}]},\"fHeader\":{\"fId\":77}},"
    "\"fSEvent\":{\"fStations\":{\"arr\":[{\"fId\":101}]}},\"fHeader\":{\"fId\":\"full\"}}}";
  // An empty string means agreement, so a failure prints jsroot's own output. The event file is
  // removed only after success and stays behind for inspection otherwise.
  EXPECT_EQ("", JsrootDisagrees(path, { expected }));
  if (!::testing::Test::HasFailure())
    std::remove(path.c_str());
}
