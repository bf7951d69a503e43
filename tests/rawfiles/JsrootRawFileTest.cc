// Raw files read by an independent reader: jsroot under node reads every
// key of a central surface-detector file and of an eye file written
// through io::EventFile and compares each raw record with what was
// written; any jsroot warning fails. Skipped when node or jsroot is
// missing.
#include "rawfiles/RawFileTestSetup.h"

#include <io/EventFile.h>

#include <rawdata/TLumvek.h>
#include <rawdata/WimbEvent.h>

#include <tests/common/JsrootCrossCheck.h>
#include <tests/common/RawEvents.h>
#include <tests/common/RawEventsJson.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using rawfiletest::RawFileTest;

namespace {

  /// The expectations of crosscheck.mjs: the keys in order, each with the
  /// JSON of its object.
  std::string
  Expectations(const std::vector<std::pair<std::string, std::string>>& objects)
  {
    std::string keys;
    std::string values;
    for (const auto& object : objects) {
      keys += (keys.empty() ? "\"" : ", \"") + object.first + "\"";
      values += (values.empty() ? "\"" : ",\n    \"") + object.first + "\": " + object.second;
    }
    return "{\n  \"keys\": [" + keys + "],\n  \"objects\": {\n    " + values + "\n  }\n}\n";
  }

}


TEST_F(RawFileTest, JsrootReadsEveryKeyOfACentralSurfaceDetectorFile)
{
  if (!testdata::HaveJsroot())
    GTEST_SKIP() << "node or jsroot missing (scripts/install-deps installs them)";
  WimbEvent first = rawtest::MakeWimbEvent(42, { 101, 205, 309 });
  delete first.Stations[1].Fadc;
  first.Stations[1].Fadc = nullptr;
  WimbEvent second = rawtest::MakeWimbEvent(43, { 5 });
  // the same key text again: a second cycle of that name
  WimbEvent third = rawtest::MakeWimbEvent(43, { 6 });
  third.T3.Second = 2000000000u;
  third.Text1 = "third";

  const std::string path = File("run.root");
  {
    io::EventFile file(path, io::eNew, io::eKemb);
    for (WimbEvent* const sd : { &first, &second, &third }) {
      evt::Event event = rawfiletest::WithRawSd(*sd);
      file.Write(event);
      *sd = event.GetRawEvent().Sd();
    }
  }
  EXPECT_EQ("", testdata::JsrootKeysDisagree(path, Expectations({ { "42#3#3T2;1", rawtest::SdJson(first) },
                                                                    { "43#1#3T2;2", rawtest::SdJson(third) },
                                                                    { "43#1#3T2;1", rawtest::SdJson(second) } })));
}


TEST_F(RawFileTest, JsrootReadsEveryEventOfAnEyeFile)
{
  if (!testdata::HaveJsroot())
    GTEST_SKIP() << "node or jsroot missing (scripts/install-deps installs them)";
  const std::vector<TLumvek> eyes = { rawtest::MakeLumvek(4, 12, 1), rawtest::MakeLumvek(4, 12, 2),
                                      rawtest::MakeLumvek(4, 13, 1) };
  {
    io::EventFile file(File("run.root"), io::eNew, io::eZarn);
    for (const TLumvek& eye : eyes)
      file.Write(rawfiletest::WithRawEyes({ eye }));
  }
  std::vector<std::pair<std::string, std::string>> objects;
  for (std::size_t i = 0; i < eyes.size(); ++i)
    objects.emplace_back("event" + std::to_string(i) + ";1", rawtest::EyeJson(eyes[i]));
  EXPECT_EQ("", testdata::JsrootKeysDisagree(File("run.eye4.root"), Expectations(objects)));
}
