// Rise time and footprint records of the surface reconstruction.

#include "RecordRoundTrip.h"

#include <io/RiseTime1000_ROOT.h>
#include <io/SdFootprintData_ROOT.h>

#include <evt/RiseTime1000.h>
#include <sevt/SdFootprintData.h>

#include <gtest/gtest.h>

using showertest::RoundTrip;
namespace fp = sevt::SdFootprintEnumerations;


// The nine values all differ, so two members swapped on writing or reading cannot go unnoticed.
TEST(RiseTimeRecord, AllNineValuesComeBack)
{
  evt::RiseTime1000 rt;
  rt.SetRiseTime1000(250, 20);
  rt.SetChi2Ndof(3.5, 4);
  rt.SetAlphaBeta(-1.25, 2.5);
  rt.SetXmax(720, 30, 25);

  const auto read = RoundTrip(io::RiseTime1000_ROOT(&rt));
  // Ends the test here on a null result, before the pointer is used.
  ASSERT_TRUE(read);
  evt::RiseTime1000 back;
  EXPECT_EQ(read->Fill(&back), 0);
  EXPECT_EQ(back.GetRiseTime1000(), 250);
  EXPECT_EQ(back.GetRiseTime1000Error(), 20);
  EXPECT_EQ(back.GetChi2(), 3.5);
  EXPECT_EQ(back.GetNdof(), 4);
  EXPECT_EQ(back.GetAlpha(), -1.25);
  EXPECT_EQ(back.GetBeta(), 2.5);
  EXPECT_EQ(back.GetXmax(), 720);
  EXPECT_EQ(back.GetXmaxErrorUp(), 30);
  EXPECT_EQ(back.GetXmaxErrorDown(), 25);
}


TEST(FootprintRecord, ValuesAndExactlyTheStoredParametersComeBack)
{
  sevt::SdFootprintData footprint;
  footprint.SetLength(5200);
  footprint.SetWidth(1800);
  footprint.SetSpeed(0.29, 0.02);
  footprint.SetTOTFraction(0.75);
  footprint.SetAreaOverPeakAsymmetry(-0.1);
  // Differs from eAligned, the value a default-constructed record gives, so an alignment lost in
  // storage would show.
  footprint.SetAlignment(fp::eIll);
  footprint.SetParameter(fp::eEarlyAoPSum, 4.5);
  // A second parameter with a negative value, to see that sign and identity both survive.
  footprint.SetParameter(fp::eUserDefined3, -2);

  const auto read = RoundTrip(io::SdFootprintData_ROOT(footprint));
  ASSERT_TRUE(read);
  sevt::SdFootprintData back;
  EXPECT_EQ(read->Fill(back), 0);
  EXPECT_EQ(back.GetLength(), 5200);
  EXPECT_EQ(back.GetWidth(), 1800);
  EXPECT_EQ(back.GetSpeed(), 0.29);
  EXPECT_EQ(back.GetSpeedStandardDeviation(), 0.02);
  EXPECT_EQ(back.GetTOTFraction(), 0.75);
  EXPECT_EQ(back.GetAreaOverPeakAsymmetry(), -0.1);
  EXPECT_EQ(back.GetAlignment(), fp::eIll);
  // Expects these two in this order and nothing else, so a parameter that was never set must not
  // turn up.
  EXPECT_EQ(back.GetParameterVector(), (std::vector<fp::Parameter>{ fp::eEarlyAoPSum, fp::eUserDefined3 }));
  EXPECT_EQ(back.GetParameter(fp::eEarlyAoPSum), 4.5);
  EXPECT_EQ(back.GetParameter(fp::eUserDefined3), -2);
}


TEST(FootprintRecord, EmptyStoreStaysEmptyAndOldRecordsReadAsAligned)
{
  const sevt::SdFootprintData empty;
  sevt::SdFootprintData back;
  // The temporary pointer owns the record until the end of the statement, which is long enough for
  // Fill to copy the values into back.
  RoundTrip(io::SdFootprintData_ROOT(empty))->Fill(back);
  EXPECT_TRUE(back.GetParameterVector().empty());
  EXPECT_EQ(back.GetAlignment(), empty.GetAlignment());

  // a record from a file that lacks the alignment
  sevt::SdFootprintData fromOld;
  // When ROOT reads an object it first default-constructs it, and members the file does not have
  // keep the values from that constructor. A default record therefore acts like one from a file
  // without the alignment, and its default has to stay eAligned for such files to read the same.
  io::SdFootprintData_ROOT().Fill(fromOld);
  EXPECT_EQ(fromOld.GetAlignment(), fp::eAligned);
}
