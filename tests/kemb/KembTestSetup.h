#ifndef _tests_kemb_KembTestSetup_h_
#define _tests_kemb_KembTestSetup_h_

// The detector description the conversion tests run against: a few
// stations at known places of the site, and none of those the tests use
// as unknown (7 and 9).

#include <det/Detector.h>
#include <sdet/SDetector.h>
#include <sdet/Station.h>
#include <utl/Point.h>

#include <gtest/gtest.h>

#include <string>

namespace kembtest {

  const int kKnownStations[] = { 5, 6, 17, 101, 102, 205, 309 };

  inline void
  DescribeStations()
  {
    det::Detector& detector = det::Detector::GetInstance();
    sdet::SDetector& sd = detector.GetSDetector();
    sd.ClearStations();
    int n = 0;
    for (const int id : kKnownStations) {
      sd.AddStation(sdet::Station(id, "Tank " + std::to_string(id),
                                  utl::Point(1500.0 * n, -750.0 * n, 10.0 * n, detector.GetSiteCoordinateSystem())));
      ++n;
    }
  }

  class WithStations : public ::testing::Test {
  protected:
    void SetUp() override { DescribeStations(); }
    void TearDown() override { det::Detector::GetInstance().GetSDetector().ClearStations(); }
  };

}

#endif
