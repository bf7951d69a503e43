// Calibration records of stations and PMTs: their histograms in memory and
// through a file.
#include "vostrelsd/SdRecordTestAccess.h"
#include "vostrelsd/ThroughFile.h"

#include <io/PMTCalibData_ROOT.h>
#include <io/StationCalibData_ROOT.h>

#include <sevt/PMTCalibData.h>
#include <sevt/StationCalibData.h>

#include <gtest/gtest.h>

#include <vector>

using io::SdRecordTestAccess;
using sevt::PMTConstants::eHighGain;
using sevt::PMTConstants::eLowGain;

namespace {

  // Gives the fields differing values where a mix-up is likely. The fractions used are exact in
  // binary, so the comparison needs no tolerance.
  sevt::PMTCalibData
  MakePMTCalibData()
  {
    sevt::PMTCalibData calib;
    calib.SetRate(2.5);
    calib.SetVEMPeak(51.5);
    calib.SetVEMCharge(181.5);
    // High and low gain get different baselines and spreads, so an exchange of the two would be
    // noticed.
    calib.SetBaseline(50.25, 0.5, eHighGain);
    calib.SetBaseline(49.75, 0.75, eLowGain);
    calib.SetDynodeAnodeRatio(31.5, 0.25);
    calib.SetDynodeAnodeDelay(1.5, 0.125);
    calib.SetDynodeAnodeDelayChi2(0.875);
    calib.SetEvolution(7);
    calib.SetNumberTDA(3);
    // One flag is true and the other false, to tell them apart.
    calib.SetIsTubeOk(true);
    calib.SetIsLowGainOk(false);
    // The four histograms differ in length (4, 2, 5 and 3 bins) and the three offsets differ too,
    // one of them negative. One histogram stored in place of another, or an offset with its sign
    // lost, would fail.
    calib.SetMuonChargeHisto({ 1, 5, 9, -2 }, 20);
    calib.SetMuonBaseHisto({ 0, 2 }, 45);
    calib.SetMuonPeakHisto({ 7, 7, 7, 8, 9 }, -3);
    calib.SetMuonShapeHisto({ 100, 90, 80 });
    // Set here, yet not expected back: the comparison below holds the state read against that of a
    // fresh object.
    calib.SetCalibrationState(sevt::PMTConstants::eHistograms);
    return calib;
  }

  // Takes the original first and the data read back second. The order matters for the calibration
  // state, which is checked on the second alone.
  void
  ExpectSamePMTCalibData(const sevt::PMTCalibData& a, const sevt::PMTCalibData& b)
  {
    EXPECT_EQ(a.GetRate(), b.GetRate());
    EXPECT_EQ(a.GetVEMPeak(), b.GetVEMPeak());
    EXPECT_EQ(a.GetVEMCharge(), b.GetVEMCharge());
    for (const auto gain : { eHighGain, eLowGain }) {
      EXPECT_EQ(a.GetBaseline(gain), b.GetBaseline(gain));
      EXPECT_EQ(a.GetBaselineRMS(gain), b.GetBaselineRMS(gain));
    }
    EXPECT_EQ(a.GetDynodeAnodeRatio(), b.GetDynodeAnodeRatio());
    EXPECT_EQ(a.GetDynodeAnodeRMS(), b.GetDynodeAnodeRMS());
    EXPECT_EQ(a.GetDynodeAnodeDelay(), b.GetDynodeAnodeDelay());
    EXPECT_EQ(a.GetDynodeAnodeDelayRMS(), b.GetDynodeAnodeDelayRMS());
    EXPECT_EQ(a.GetDynodeAnodeDelayChi2(), b.GetDynodeAnodeDelayChi2());
    EXPECT_EQ(a.GetEvolution(), b.GetEvolution());
    EXPECT_EQ(a.GetNumberTDA(), b.GetNumberTDA());
    EXPECT_EQ(a.IsTubeOk(), b.IsTubeOk());
    EXPECT_EQ(a.IsLowGainOk(), b.IsLowGainOk());
    EXPECT_EQ(a.GetMuonChargeHisto(), b.GetMuonChargeHisto());
    EXPECT_EQ(a.GetMuonChargeHistoOffset(), b.GetMuonChargeHistoOffset());
    EXPECT_EQ(a.GetMuonBaseHisto(), b.GetMuonBaseHisto());
    EXPECT_EQ(a.GetMuonBaseHistoOffset(), b.GetMuonBaseHistoOffset());
    EXPECT_EQ(a.GetMuonPeakHisto(), b.GetMuonPeakHisto());
    EXPECT_EQ(a.GetMuonPeakHistoOffset(), b.GetMuonPeakHistoOffset());
    EXPECT_EQ(a.GetMuonShapeHisto(), b.GetMuonShapeHisto());
    // the calibration state is not kept
    EXPECT_EQ(sevt::PMTCalibData().GetCalibrationState(), b.GetCalibrationState());
  }

}


// Converts twice, first directly in memory and then through a file, so a failure shows whether the
// conversion or the storage is at fault.
TEST(CalibrationRecordTest, PMTCalibrationComesBackWithoutItsState)
{
  const sevt::PMTCalibData calib = MakePMTCalibData();
  sevt::PMTCalibData read;
  EXPECT_EQ(0, io::PMTCalibData_ROOT(&calib).Fill(&read));
  ExpectSamePMTCalibData(calib, read);

  const auto stored = sdtest::ThroughFile(io::PMTCalibData_ROOT(&calib));
  // The next lines dereference the record, so a failed read has to end the test here.
  ASSERT_TRUE(stored);
  sevt::PMTCalibData readFromFile;
  stored->Fill(&readFromFile);
  ExpectSamePMTCalibData(calib, readFromFile);
}


TEST(CalibrationRecordTest, HistogramMissingFromAnOlderFileComesBackEmpty)
{
  const sevt::PMTCalibData calib = MakePMTCalibData();
  io::PMTCalibData_ROOT record(&calib);
  // Takes the peak histogram out of an otherwise full record, which stands for one read from a
  // file that lacks it. The offset is cleared as well.
  SdRecordTestAccess::Drop(SdRecordTestAccess::MuonPeakHisto(record));
  SdRecordTestAccess::MuonPeakHistoOffset(record) = 0;
  sevt::PMTCalibData read;
  // Old contents that have to disappear. Were Fill to skip the missing histogram, the bins 1 and 2
  // and the offset 5 would still be there.
  read.SetMuonPeakHisto({ 1, 2 }, 5);
  record.Fill(&read);
  EXPECT_TRUE(read.GetMuonPeakHisto().empty());
  EXPECT_EQ(0, read.GetMuonPeakHistoOffset());
  // The other histograms must not suffer from the missing one.
  EXPECT_EQ(calib.GetMuonShapeHisto(), read.GetMuonShapeHisto());
}


TEST(CalibrationRecordTest, StationHistogramsOfAnyLength)
{
  // Lengths 0, 1 and 600. The braces make a single bin with content 42, while the parentheses make
  // 600 bins with content 3 each.
  for (const std::vector<int>& bins : { std::vector<int>(), std::vector<int>{ 42 }, std::vector<int>(600, 3) }) {
    SCOPED_TRACE(bins.size());
    sevt::StationCalibData calib;
    calib.SetVersion(262);
    calib.SetStartSecond(1000000000);
    calib.SetEndSecond(1000000060);
    calib.SetNT1(4000);
    calib.SetNT2(20);
    calib.SetNTot(2);
    calib.SetNTubesOk(3);
    // The offset is expected back as -7 even when there are no bins.
    calib.SetMuonChargeHisto(bins, -7);
    const io::StationCalibData_ROOT record(&calib);
    const auto stored = sdtest::ThroughFile(record);
    ASSERT_TRUE(stored);
    // The record in memory and the one read from the file go through the same checks, which
    // separates conversion errors from storage errors.
    const io::StationCalibData_ROOT* const records[] = { &record, stored.get() };
    for (const io::StationCalibData_ROOT* const r : records) {
      sevt::StationCalibData read;
      r->Fill(&read);
      EXPECT_EQ(262, read.GetVersion());
      EXPECT_EQ(1000000000u, read.GetStartSecond());
      EXPECT_EQ(1000000060u, read.GetEndSecond());
      EXPECT_EQ(4000u, read.GetNT1());
      EXPECT_EQ(20u, read.GetNT2());
      EXPECT_EQ(2u, read.GetNTot());
      EXPECT_EQ(3u, read.GetNTubesOk());
      EXPECT_EQ(bins, read.GetMuonChargeHisto());
      EXPECT_EQ(-7, read.GetMuonChargeHistoOffset());
    }
  }
  // no stored histogram at all
  sevt::StationCalibData calib;
  // Differs from the empty vector above: there a histogram without bins was stored, here the
  // record has its histogram taken away, and Fill has to cope with that too.
  calib.SetMuonChargeHisto({ 1 }, 3);
  io::StationCalibData_ROOT record(&calib);
  SdRecordTestAccess::Drop(SdRecordTestAccess::MuonChargeHisto(record));
  sevt::StationCalibData read;
  record.Fill(&read);
  EXPECT_TRUE(read.GetMuonChargeHisto().empty());
}
