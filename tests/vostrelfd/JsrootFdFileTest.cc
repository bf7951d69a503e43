// A native event file with a fluorescence-detector event read by an
// independent reader: jsroot under node reads every entry of the tree
// NorixVostrel and compares what it finds of the FD records with what was
// written; any jsroot warning fails. Skipped when node or jsroot is missing.
#include "FdEventBuilder.h"

#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/FEvent.h>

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

  // The directory comes from the build as a macro. It has to hold dump_tree.mjs and the installed
  // node_modules.
  const std::string kJsrootDir = NORIX_JSROOT_DIR;

  // Checks the two needs separately: the installed jsroot package by its package.json, then node
  // by running it. The file is looked for first, so no shell is started when the package is
  // missing.
  bool
  HaveJsroot()
  {
    struct stat s;
    if (stat((kJsrootDir + "/node_modules/jsroot/package.json").c_str(), &s) != 0)
      return false;
    return std::system("node --version > /dev/null 2>&1") == 0;
  }


  // The process id in the name keeps test programs that run at the same time from overwriting each
  // other's files.
  std::string
  Scratch(const std::string& stem)
  {
    return testing::TempDir() + "/vostrelfd-" + std::to_string(getpid()) + "-" + stem;
  }


  /// jsroot's complaint, or empty when it read every entry as expected.
  std::string
  JsrootDisagrees(const std::string& file, const std::vector<std::string>& expected)
  {
    const std::string expect = Scratch("jsroot-expect.json");
    const std::string out = Scratch("jsroot-out.txt");
    {
      // The inner block closes the stream, which flushes it, before node opens the file.
      std::ofstream e(expect);
      // One line for each tree entry, so an expected string must not contain a line break.
      for (const std::string& line : expected)
        e << line << "\n";
    }
    // The command changes into the jsroot directory first, so the paths handed over have to be
    // absolute. The output file is named before 2>&1, which sends warnings and errors to that file
    // as well.
    const std::string command = "cd '" + kJsrootDir + "' && node dump_tree.mjs --expect '" + expect + "' '" +
      file + "' NorixVostrel Event > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    std::string complaint;
    // The output is read only on failure, to become part of the message.
    if (status != 0) {
      std::ifstream in(out);
      std::stringstream text;
      text << in.rdbuf();
      // std::system returns a wait status, not the exit code. A script that ends with code 3 is
      // reported as "jsroot exit 3: " and its output, while an end by a signal gives -1.
      complaint = "jsroot exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + text.str();
    }
    // Reached on success and on failure, so neither scratch file stays behind.
    std::remove(expect.c_str());
    std::remove(out.c_str());
    return complaint;
  }

}


TEST(JsrootFdFile, FluorescenceDetectorEventReadByJsroot)
{
  // A missing tool skips the test instead of failing it, and the message names the command that
  // installs it.
  if (!HaveJsroot())
    GTEST_SKIP() << "node or jsroot missing (npm install --ignore-scripts jsroot@7 in " << kJsrootDir << ")";
  const std::string file = Scratch("jsroot-fd.root");
  {
    // The block ends the life of the writer before jsroot reads the file.
    io::EventFile out(file, io::eNew, io::eVostrel);
    evt::Event event;
    event.GetHeader().SetId("fd1");
    event.MakeFEvent();
    fdtest::BuildFullEvent(event.GetFEvent());
    out.Write(event);
    // This event never gets MakeFEvent, so its tree entry has to show a null fFEvent.
    evt::Event bare;
    bare.GetHeader().SetId("bare");
    out.Write(bare);
    out.Close();
  }
  // a part of each record kind as jsroot shows it; label maps list their
  // pairs, the header-only event has no FD record
  const std::string pixel =
    "{\"fId\":101,\"fTelescopeId\":2,\"fEyeId\":1,\"fStatus\":6,\"fSatStatus\":1,"
    "\"fSimData\":{\"fPhotonTrace\":{\"fTraces\":{\"arr\":["
    "{\"first\":{\"fNumber\":0},\"second\":{\"fSize\":6,\"fArray\":[2.5,3.5,4.5,5.5,6.5,7.5],\"fStart\":1}},"
    "{\"first\":{\"fNumber\":6},\"second\":{\"fArray\":[9.25,10.25,11.25]}}]}},"
    "\"fNumSamples\":602,\"fBoxcarsumMax\":77,\"fFltDuration\":20},"
    "\"fRecData\":{\"fCharge\":1236.5,\"fT_i\":25.5,\"fT_iError\":1.5,\"fPulseIsFound\":true},"
    "\"fTriggerData\":{\"fThreshold\":50,\"fThresholdChanged\":true,\"fFLTTrace\":{\"fSize\":5,\"fBinning\":100}}}";
  // Channel 101 carries simulated and reconstructed traces, and the labels 0 and 2 keep its two
  // simulated traces apart. Channel 102 is checked by id and status alone.
  const std::string channels =
    "{\"arr\":[{\"fId\":101,\"fStatus\":6,\"fSimData\":{\"fFADCTrace\":{\"fTraces\":{\"arr\":["
    "{\"first\":{\"fNumber\":0},\"second\":{\"fArray\":[301,302,303,304,305,306,307,308]}},"
    "{\"first\":{\"fNumber\":2},\"second\":{\"fArray\":[5,6,7,8,9,10,11,12]}}]}}},"
    "\"fRecData\":{\"fFADCTrace\":{\"fTraces\":{\"arr\":[{\"second\":{\"fArray\":[-3,-2,-1,0]}}]}}}},"
    "{\"fId\":102,\"fStatus\":5}]}";
  // Joined from the strings above, so those have to be defined first. fPhotonTraces is a std::map
  // and appears as a plain array of first and second pairs, while the labelled traces inside it
  // sit under fTraces and arr. For key 6 just the key is compared.
  const std::string telescope =
    "{\"fId\":2,\"fEyeId\":1,\"fStatus\":6,\"fRawTelPointing\":\"upward\",\"fTimeOffset\":19,"
    "\"fTracesStartTime_GPSSecond\":1100000002,\"fTracesStartTime_GPSNanoSecond\":500,"
    "\"fSim\":{\"fTimeStamp_nsec\":1000,\"fNumberOfPhotonBins\":1000,\"fPhotonTraces\":["
    "{\"first\":2,\"second\":{\"fTraces\":{\"arr\":[{\"first\":{\"fNumber\":0},\"second\":{\"fArray\":[0,20,0]}},"
    "{\"first\":{\"fNumber\":1},\"second\":{\"fArray\":[0,21,0]}}]}}},{\"first\":6}],"
    "\"fDistanceTrace\":{\"fArray\":[0,0,8000]},\"fSltTimeShift\":7,\"fConfigSignatureStr\":\"sim-v3\"},"
    "\"fTrigger\":{\"fTLTAccepted\":true,\"fTLTLabel\":\"Shower\",\"fSLTData\":[{\"fSLTPattern\":"
    "[77,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}],\"fMultiplicity\":{\"fArray\":[4,0,0]}},"
    "\"fChannels\":" + channels + ",\"fPixels\":{\"arr\":[" + pixel + ",{\"fId\":240}]}}";
  // Telescope 2 is compared in detail and telescope 5 by its id, which shows that the eye's list
  // holds more than one.
  const std::string eye =
    "{\"fId\":1,\"fStatus\":6,"
    "\"fRecData\":{\"fEyeId\":1,\"fRpTZeroCorrelation\":1.11,\"fTimeFitNDof\":11,\"fTimeStamp_nsec\":400,"
    "\"fSDP\":{\"fX\":0.1,\"fY\":0.2,\"fZ\":0.97},\"fSDPFitNDof\":7,\"fPhiTCoreCorrelation\":10,"
    "\"fLightProfile\":{\"fTabFunctions\":{\"arr\":[{\"first\":{\"fNumber\":0},\"second\":{\"fY\":[10,20,30]}},"
    "{\"first\":{\"fNumber\":14},\"second\":{\"fY\":[2,4,6]}}]}}},"
    "\"fTriggerData\":{\"fT3Accepted\":true,\"fT3Class\":\"Shower\",\"fSDPTheta\":0.5,\"fAzimuthAtGround\":2.5},"
    "\"fHeader\":{\"fEventNo\":1234,\"fEventClass\":13,\"fGPSTime_NanoSec\":99,\"fIsVostrelTimeCorrected\":true},"
    "\"fTelescopes\":{\"arr\":[" + telescope + ",{\"fId\":5}]}}";
  // The opposite extreme: an eye and a telescope without their optional records. These are
  // expected as explicit nulls, and the telescope's two arrays as empty ones.
  const std::string bareEye =
    "{\"fId\":4,\"fStatus\":1,\"fRecData\":null,\"fHeader\":null,\"fTelescopes\":{\"arr\":["
    "{\"fId\":3,\"fStatus\":2,\"fSim\":null,\"fChannels\":{\"arr\":[]},\"fPixels\":{\"arr\":[]}}]}}";
  // Puts both eyes into one event. fNEyes is 2, in line with the two entries of fEyes.
  const std::string first =
    "{\"Event\":{\"fFEvent\":{\"fHeader\":{\"fId\":777,\"fNEyes\":2,\"fTime_GPSTime\":1100000000,"
    "\"fTime_GPSNanoTime\":12},\"fEyes\":{\"arr\":[" + eye + "," + bareEye + "]}},\"fHeader\":{\"fId\":\"fd1\"}}}";
  // The expected lines follow the order of writing: the full event, then the one with just a
  // header.
  EXPECT_EQ("", JsrootDisagrees(file, { first, "{\"Event\":{\"fFEvent\":null}}" }));
  std::remove(file.c_str());
}
