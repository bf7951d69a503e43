// jsroot, an independent reader, reads a file our layer wrote; every value
// is compared there, and any jsroot diagnostic fails the test.

#include "RecordClasses.h"
#include "TestFiles.h"

#include <TClonesArray.h>
#include <TFile.h>
#include <TObjString.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

using roottest::ScratchFile;

namespace {

  // On false, `why` holds the reason, which the test gives as its skip message.
  bool
  HaveJsroot(std::string& why)
  {
    if (std::system("command -v node >/dev/null 2>&1") != 0) {
      why = "node is not installed";
      return false;
    }
    // An empty package.json counts as not installed, the same as having nothing to read.
    if (!roottest::ReadAll(std::string(NORIX_JSROOT_DIR) + "/node_modules/jsroot/package.json").size()) {
      why = "the npm package jsroot is not installed (scripts/install-deps)";
      return false;
    }
    return true;
  }

  /// Runs the node script; returns its exit status and output.
  int
  RunCrossCheck(const std::string& file, const std::string& expectations, std::string& output)
  {
    // The script runs in its own folder, so a relative path would be looked up from there. Its
    // error output is joined to the normal output, so that diagnostics reach the failure message.
    const std::string command = "cd '" + std::string(NORIX_JSROOT_DIR) + "' && node crosscheck.mjs '" +
                                file + "' '" + expectations + "' 2>&1";
    FILE* const p = popen(command.c_str(), "r");
    // -1 stands for a command that could not be started or did not exit by itself. It is neither 0
    // nor the skip code 77, so the test fails.
    if (!p)
      return -1;
    char line[4096];
    while (std::fgets(line, sizeof(line), p))
      output += line;
    // pclose waits for the script and gives a wait status, not the exit code: on Linux an exit
    // with 77 comes back as 19712, so it has to be unpacked.
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Names, values and order of writing must agree with Expectations(); a change here needs the
  // same change there.
  void
  WriteFile(const char* const name)
  {
    TFile f(name, "recreate", "cross-check", 1);
    rtest::Everything e;
    e.Fill(3);
    // jsroot decodes negative 64-bit values with a small low word wrongly;
    // a positive one tests the member without tripping over that.
    e.fLong64 = 8000000000000000001LL;
    e.Write("everything");
    // Writing twice under one name makes cycles 1 and 2 of "text". The 300 characters of the
    // second are too many for the one-byte length of a ROOT string and so test the longer form.
    TObjString("first cycle").Write("text");
    TObjString(std::string(300, 'y').c_str()).Write("text");
    TList list;
    list.Add(new TObjString("a"));
    list.Add(new rtest::Label(-4), "opt");
    f.WriteTObject(&list, "list");
    // The list does not own its elements, so they are deleted by hand, once they are in the file.
    list.Delete();
    // Member-wise, our default: jsroot reads clones arrays only that way
    // (it ignores the object-wise bit; ROOT's own object-wise sample is
    // read by the conformance tests instead).
    TClonesArray clones("rtest::Label", 3);
    // The objects are built in the array's own memory, so they need no delete. Their values are
    // -1, 6 and 13.
    for (int i = 0; i < 3; ++i)
      new (clones[i]) rtest::Label(i * 7 - 1);
    f.WriteTObject(&clones, "clones");
    TMap map;
    map.Add(new rtest::Label(5), new TObjString("five"));
    f.WriteTObject(&map, "map");
    map.DeleteAll();
    TDirectory* const sub = f.mkdir("sub");
    // Write() without a directory goes to the current one; without this step "inner" would land
    // beside the other keys and not in "sub".
    sub->cd();
    TObjString("inside").Write("inner");
    // Closing completes the file, which another process is about to read.
    f.Close();
  }

  std::string
  Quoted(const std::string& s)
  {
    // Nothing is escaped, which is enough for the strings passed here, each one letter repeated.
    return "\"" + s + "\"";
  }

  std::string
  Expectations()
  {
    // The newer cycle of "text" is listed before the older, as ROOT keeps its keys. The two
    // largest integers are given as strings because a JavaScript number is exact only up to 2^53,
    // about 9.007e15. The raw string is interrupted where a long run of one letter is put in.
    return R"({
  "keys": ["everything;1", "text;2", "text;1", "list;1", "clones;1", "map;1", "sub;1"],
  "directories": { "sub": ["inner;1"] },
  "objects": {
    "text;1": { "fString": "first cycle" },
    "text;2": { "fString": )" + Quoted(std::string(300, 'y')) + R"( },
    "sub/inner": { "fString": "inside" },
    "list": { "arr": [ { "fString": "a" }, { "fNumber": -4 } ], "opt": ["", "opt"] },
    "clones": { "arr": [ { "fNumber": -1 }, { "fNumber": 6 }, { "fNumber": 13 } ] },
    "map": { "arr": [ { "first": { "fNumber": 5 }, "second": { "fString": "five" } } ] },
    "everything": {
      "fName": "everything-3", "fTitle": "all members",
      "fChar": -6, "fUChar": 253, "fShort": -29997, "fUShort": 65003,
      "fInt": -1999999997, "fUInt": 4000000003, "fLong": -9000000000003,
      "fLong64": "8000000000000000001", "fULong64": "18000000000000000003",
      "fFloat": 4.25, "fDouble": 6.141592653589793, "fDouble32": 3.5, "fBool": false, "fColour": 7,
      "fFixed1": [30, 31, 32],
      "fFixed2": [[3, 3.25, 3.5], [3.5, 3.75, 4]],
      "fFixed3": [[[3, 4], [5, 6]], [[7, 8], [9, 10]]],
      "fN": 4, "fCounted": [3, 4.5, 6, 7.5],
      "fTString": "tstring-3", "fStdString": )" + Quoted(std::string(300, 'd')) + R"(,
      "fEmbedded": { "fSize": 2, "fArray": [3, 6], "fBinning": 10 },
      "fPoint": { "fX": 3, "fY": -3 },
      "fPointer": { "fSize": 3, "fArray": [103, 104, 105], "fBinning": 25 },
      "fNull": null,
      "fPointPointer": { "fX": 7, "fY": 8 },
      "fVecDouble": [1.5, -2.5, 1e300, 3],
      "fVecInt": [3, -3, 0],
      "fVecBool": [1, 0, 1, 1],
      "fVecString": ["one", "", )" + Quoted(std::string(260, 'x')) + R"(],
      "fVecObject": [ { "fX": 1, "fY": 2 }, { "fX": 3, "fY": 4 }, { "fX": 3, "fY": 3 } ],
      "fVecPointer": [ { "fArray": [5] }, null, { "fArray": [6, 7] } ],
      "fMapIntInt": [[-5, 50], [1, 10], [3, 6]],
      "fMapIntDouble": [[3, 0.25], [4, -1e-9]],
      "fMapPointer": [[2, { "fArray": [20, 21] }], [9, { "fArray": [90] }]],
      "fListPair": [[1, 2], [-3, 4.5]],
      "fVecVec": [[], [1, 2], [4000000000]],
      "fTMap": { "arr": [ {}, {}, {}, {} ] },
      "fTObjArray": { "arr": [ { "fNumber": 11 }, null, { "fString": "second" } ] },
      "fClones": { "arr": [ { "fNumber": 3 }, { "fNumber": 4 }, { "fNumber": 7 }, { "fNumber": 12 } ] },
      "fTList": { "arr": [ { "fString": "first" }, { "fNumber": 42 } ], "opt": ["", "option"] },
      "fEmbeddedArray": { "arr": [ { "fString": "embedded" } ] }
    }
  }
})";
  }

}


TEST(JsrootCrossCheck, ReadsEveryValueWeWrite)
{
  std::string why;
  if (!HaveJsroot(why))
    GTEST_SKIP() << "jsroot cross-check skipped: " << why;
  ScratchFile file("jsroot");
  const std::string expectations = file.Name() + ".json";
  WriteFile(file.c_str());
  {
    // The inner block closes the stream, so the text is fully on disk before the script reads it.
    std::ofstream out(expectations);
    out << Expectations();
  }
  std::string output;
  const int status = RunCrossCheck(file.Name(), expectations, output);
  // Removed before the status is looked at, so that a skip leaves no file behind either.
  std::remove(expectations.c_str());
  // The script can ask for a skip itself by exiting with 77.
  if (status == 77)
    GTEST_SKIP() << "jsroot cross-check skipped: " << output;
  EXPECT_EQ(status, 0) << output;
  // Exit code 0 alone is not enough: a script that ended without reporting agreement fails here.
  EXPECT_NE(output.find("jsroot agrees"), std::string::npos) << output;
}
