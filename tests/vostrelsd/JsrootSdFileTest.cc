// A native event file with surface-detector events read by an independent
// reader: jsroot under node reads every entry of the tree NorixVostrel and
// compares what it finds of the surface-detector records with what was
// written; any jsroot warning fails. Skipped when node or jsroot is missing.
#include "vostrelsd/SdTestEvent.h"
#include "vostrelsd/ThroughFile.h"

#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <sevt/SEvent.h>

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

  const std::string kJsrootDir = NORIX_JSROOT_DIR;

  bool
  HaveJsroot()
  {
    struct stat s;
    if (stat((kJsrootDir + "/node_modules/jsroot/package.json").c_str(), &s) != 0)
      return false;
    return std::system("node --version > /dev/null 2>&1") == 0;
  }

  /// jsroot's complaint, or empty when it read every entry as expected.
  std::string
  JsrootDisagrees(const std::string& file, const std::vector<std::string>& expected)
  {
    const sdtest::ScratchFile expect("jsroot-expect");
    const sdtest::ScratchFile out("jsroot-out");
    {
      std::ofstream e(expect.Name());
      for (const std::string& line : expected)
        e << line << "\n";
    }
    const std::string command = "cd '" + kJsrootDir + "' && node dump_tree.mjs --expect '" + expect.Name() +
      "' '" + file + "' NorixVostrel Event > '" + out.Name() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (status == 0)
      return std::string();
    std::ifstream in(out.Name());
    std::stringstream text;
    text << in.rdbuf();
    return "jsroot exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + text.str();
  }

}


TEST(JsrootSdFileTest, SurfaceDetectorEventsReadByJsroot)
{
  if (!HaveJsroot())
    GTEST_SKIP() << "node or jsroot missing (npm install --ignore-scripts jsroot@7 in " << kJsrootDir << ")";
  const sdtest::ScratchFile file("jsroot-sd");
  {
    io::EventFile out(file.Name(), io::eNew, io::eVostrel);
    evt::Event event;
    event.GetHeader().SetId("sd1");
    event.MakeSEvent();
    sdtest::FillSEvent(event.GetSEvent());
    out.Write(event);
    evt::Event bare;
    bare.GetHeader().SetId("bare");
    out.Write(bare);
    out.Close();
  }
  // a part of each record kind, as jsroot shows it (tank particles are left
  // out of the file by default); the header-only event
  // has no surface-detector record
  const std::string stations =
    "{\"arr\":["
    "{\"fId\":205,\"fT2Life\":1,\"fReconstructionStatus\":0,\"fSaturation\":[1,1],\"fRejectionStatus\":520,"
    "\"fTraceStartSecond\":1000000001,\"fTraceStartNanosecond\":3000,"
    "\"fPMTs\":{\"arr\":[{\"fId\":1,\"fStationId\":205,\"fTrace\":null,"
    "\"fPMTQuality\":{\"fVersion\":3,\"fIsTubeOk\":true,\"fHasAnode\":false,\"fIsRaining\":true},"
    "\"fPMTCalibData\":{\"fNTDA\":104,\"fMuonShapeHisto\":{\"arr\":[{\"fNumber\":100},{\"fNumber\":90},{\"fNumber\":80}]}},"
    "\"fPMTSimData\":{\"fTriggerSeconds\":[1000000101,1000000101],\"fTriggerNanoseconds\":[0,1000]}},"
    "{\"fId\":2},{\"fId\":3}]},"
    "\"fSimData\":{\"fSimulatorSignature\":\"tank sim 1\",\"fNumberOfMuons\":18,"
    "\"fTriggerNanoseconds\":[0,100,200],\"fParticles\":null},"
    "\"fRecData\":{\"fTotalSignal\":101.5,\"fSignalStart\":231,\"fStartTime_Nano\":500},"
    "\"fCalibData\":{\"fVersion\":263,\"fMuonChargeHistoOffset\":13},"
    "\"fTriggerData\":{\"fOffset\":6,\"fWindowSize\":30},"
    "\"fGPSData\":{\"fSecond\":1000000001,\"fCorrectedNanosecond\":12345}},"
    "{\"fId\":101,\"fT2Life\":2,\"fReconstructionStatus\":2},"
    "{\"fId\":309,\"fT2Life\":3,\"fReconstructionStatus\":1}]}";
  const std::string first =
    "{\"Event\":{\"fSEvent\":{"
    "\"fHeader\":{\"fId\":4711,\"fTime_GPSSecond\":1000000000,\"fTime_GPSNano\":12},"
    "\"fEventTrigger\":{\"fTriggerId\":88,\"fPreviousId\":87,\"fNumberOfStations\":3,"
    "\"fSender\":\"CDAS\",\"fAlgorithm\":\"3T2\",\"fSDPAngle\":0.25,\"fTime_GPSNano\":999},"
    "\"fMeteo\":{\"fPressure\":[850.5,851.25],\"fDayHumidity\":[]},"
    "\"fStations\":" + stations + "}}}";
  EXPECT_EQ("", JsrootDisagrees(file.Name(), { first, "{\"Event\":{\"fSEvent\":null}}" }));
}
