/*
 * Tests the containers for reconstructed shower data: the fluorescence part, the surface part and
 * the ShowerRecData that holds both along with laser data. Optional pieces are absent until made
 * and throw when read too early, while plain values and uncertainties have defaults. Fits are
 * handed in by base class and must be stored as copies of their concrete form. The last test
 * changes a copy at several depths and looks for effects in the original.
 */
#include <evt/GaisserHillas4Parameter.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/LaserData.h>
#include <evt/ShowerFRecData.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSRecData.h>
#include <utl/NonExistentComponentException.h>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace evt;


TEST(ShowerFRecData, UncertaintiesByKind)
{
  ShowerFRecData frec;
  EXPECT_EQ(frec.GetEmEnergyErrorsBegin(), frec.GetEmEnergyErrorsEnd());
  // Stores the value and the uncertainty of the given kind together. The next call adds a second
  // kind, which makes two entries.
  frec.SetEmEnergy(5e18, 4e17, ShowerFRecData::eTotal);
  frec.SetEmEnergyError(1e17, ShowerFRecData::eStatistical);
  ASSERT_EQ(2, std::distance(frec.GetEmEnergyErrorsBegin(), frec.GetEmEnergyErrorsEnd()));
  EXPECT_EQ(ShowerFRecData::eTotal, frec.GetEmEnergyErrorsBegin()->first);
  EXPECT_EQ(ShowerFRecData::eStatistical, std::next(frec.GetEmEnergyErrorsBegin())->first);

  // Writing a kind again replaces only that entry: the energy stays 5e18 and the statistical
  // uncertainty 1e17.
  frec.SetEmEnergyError(3e17, ShowerFRecData::eTotal);
  EXPECT_EQ(5e18, frec.GetEmEnergy());
  EXPECT_EQ(3e17, frec.GetEmEnergyError(ShowerFRecData::eTotal));
  EXPECT_EQ(1e17, frec.GetEmEnergyError(ShowerFRecData::eStatistical));
  // A kind that was never set reads as 0 and does not throw.
  EXPECT_EQ(0, frec.GetEmEnergyError(ShowerFRecData::eAtmospheric));

  frec.SetTotalEnergy(6e18, 5e17, ShowerFRecData::eAtmospheric);
  EXPECT_EQ(6e18, frec.GetTotalEnergy());
  EXPECT_EQ(5e17, frec.GetTotalEnergyError(ShowerFRecData::eAtmospheric));
  // Total and electromagnetic energy keep separate uncertainties, so the eTotal value of 3e17 set
  // above must not appear here.
  EXPECT_EQ(0, frec.GetTotalEnergyError(ShowerFRecData::eTotal));

  // Set in reverse order on purpose: eTotal still comes first, so iteration follows the kind and
  // not the order of insertion.
  frec.SetXmaxError(20, ShowerFRecData::eAtmospheric);
  frec.SetXmaxError(10, ShowerFRecData::eTotal);
  EXPECT_EQ(ShowerFRecData::eTotal, frec.GetXmaxErrorsBegin()->first);
  EXPECT_EQ(20, frec.GetXmaxError(ShowerFRecData::eAtmospheric));
}


TEST(ShowerFRecData, FreshPartAndOptionalProfiles)
{
  ShowerFRecData frec;
  EXPECT_FALSE(frec.HasEnergyDeposit());
  EXPECT_FALSE(frec.HasLongitudinalProfile());
  EXPECT_FALSE(frec.HasFluorescencePhotons());
  EXPECT_FALSE(frec.HasCherenkovPhotons());
  EXPECT_FALSE(frec.HasGHParameters());
  EXPECT_FALSE(frec.HasMultipleGHParameters());
  EXPECT_TRUE(frec.GetStationIds().empty());
  EXPECT_THROW(frec.GetEnergyDeposit(), utl::NonExistentComponentException);
  EXPECT_THROW(frec.GetGHParameters(), utl::NonExistentComponentException);

  frec.MakeEnergyDeposit();
  frec.MakeCherenkovPhotons();
  ASSERT_TRUE(frec.HasEnergyDeposit());
  // Making a profile only creates it; it has no points until some are added.
  EXPECT_EQ(0u, frec.GetEnergyDeposit().GetNPoints());
  EXPECT_TRUE(frec.HasCherenkovPhotons());

  frec.AddStationId(101);
  frec.AddStationId(7);
  frec.AddStationId(101);
  // The ids form a plain list: the order of adding is kept and the repeated 101 is not removed.
  EXPECT_EQ((std::vector<unsigned short>{ 101, 7, 101 }), frec.GetStationIds());
}


TEST(ShowerFRecData, FitsAreStoredAsCopiesOfTheirForm)
{
  ShowerFRecData frec;
  {
    GaisserHillas4Parameter local;
    local.SetXMax(700, 10);
    local.SetLambda(60, 1);
    frec.MakeGHParameters(local);
    // Changed after being stored, so the fit read back below must still have its maximum at 700.
    // The same object is added to the multiple fits afterwards, and it is destroyed at the end of
    // the block.
    local.SetXMax(1, 1);

    GaisserHillas6Parameter alternative;
    alternative.SetA(55, 2);
    // The set of multiple fits needs no Make call. HasMultipleGHParameters becomes true once it
    // has entries and false again after Clear.
    frec.GetMultipleGHParameters().Add(alternative);
    frec.GetMultipleGHParameters().Add(local);
  }
  const auto* const gh = dynamic_cast<const GaisserHillas4Parameter*>(&frec.GetGHParameters());
  ASSERT_TRUE(gh);
  EXPECT_EQ(700, gh->GetXMax());
  EXPECT_EQ(60, gh->GetLambda());

  ASSERT_TRUE(frec.HasMultipleGHParameters());
  const auto& fits = frec.GetMultipleGHParameters().GetVirtualParameters();
  ASSERT_EQ(2u, fits.size());
  const auto* const six = dynamic_cast<const GaisserHillas6Parameter*>(fits[0].Get());
  ASSERT_TRUE(six);
  EXPECT_EQ(55, six->GetA());
  EXPECT_TRUE(dynamic_cast<const GaisserHillas4Parameter*>(fits[1].Get()));
  // Nothing here sets this value, so 1e99 is its default, and adding fits leaves it alone.
  EXPECT_EQ(1e99, frec.GetMultipleGHParameters().GetChi2Improvement());

  frec.GetMultipleGHParameters().Clear();
  EXPECT_FALSE(frec.HasMultipleGHParameters());
}


TEST(ShowerSRecData, OptionalPartsAndReplacement)
{
  ShowerSRecData srec;
  EXPECT_FALSE(srec.HasLDF());
  EXPECT_FALSE(srec.HasRiseTime1000());
  EXPECT_FALSE(srec.HasFootprintData());
  EXPECT_FALSE(srec.HasMPDHistogram());
  EXPECT_EQ(ShowerSRecData::eUndefined, srec.GetShowerSizeType());
  EXPECT_THROW(srec.GetFootprintData(), utl::NonExistentComponentException);

  srec.MakeFootprintData();
  srec.GetFootprintData().SetLength(1200);
  srec.GetFootprintData().SetParameter(sevt::SdFootprintEnumerations::eEarlyAoPSum, 2);
  // Making the part a second time discards the first one with its length and parameters, so
  // calling this on existing data loses it.
  srec.MakeFootprintData();
  EXPECT_EQ(0, srec.GetFootprintData().GetLength());
  EXPECT_TRUE(srec.GetFootprintData().GetParameterVector().empty());

  srec.MakeRiseTime1000();
  // The upward error comes before the downward one; 20 and 30 differ so that a swap is noticed.
  srec.GetRiseTime1000().SetXmax(750, 20, 30);
  EXPECT_EQ(750, srec.GetRiseTime1000().GetXmax());
  EXPECT_EQ(20, srec.GetRiseTime1000().GetXmaxErrorUp());
  EXPECT_EQ(30, srec.GetRiseTime1000().GetXmaxErrorDown());

  // Four bins over 0 to 100 are each 25 wide. The value 30 falls in bin 1 with weight 2, -1 counts
  // as underflow, and 100 as overflow because the upper edge is excluded. Bins are numbered 0 to
  // 3, so asking for bin 4 throws.
  srec.MakeMPDHistogram(4, 0, 100);
  srec.GetMPDHistogram().Fill(-1);
  srec.GetMPDHistogram().Fill(30, 2);
  srec.GetMPDHistogram().Fill(100);
  EXPECT_EQ(2, srec.GetMPDHistogram().GetBinContent(1));
  EXPECT_EQ(1, srec.GetMPDHistogram().GetUnderflow());
  EXPECT_EQ(1, srec.GetMPDHistogram().GetOverflow());
  EXPECT_THROW(srec.GetMPDHistogram().GetBinContent(4), utl::NonExistentComponentException);

  srec.SetShowerSizeType(ShowerSRecData::eS450);
  // Setting the size leaves the type chosen before it unchanged.
  srec.SetShowerSize(42, 3);
  EXPECT_EQ(ShowerSRecData::eS450, srec.GetShowerSizeType());
  EXPECT_EQ(42, srec.GetShowerSize());
  EXPECT_EQ(3, srec.GetShowerSizeError());
}


TEST(ShowerRecData, CopiesAreDeepAndIndependent)
{
  ShowerRecData rec;
  EXPECT_FALSE(rec.HasFRecShower());
  EXPECT_FALSE(rec.HasSRecShower());
  EXPECT_FALSE(rec.HasLaserData());
  EXPECT_THROW(rec.GetFRecShower(), utl::NonExistentComponentException);
  EXPECT_THROW(rec.GetLaserData(), utl::NonExistentComponentException);

  rec.SetEnergy(1e19, 1e18);
  rec.MakeFRecShower();
  GaisserHillas6Parameter fit;
  fit.SetXMax(720, 15);
  rec.GetFRecShower().MakeGHParameters(fit);
  rec.GetFRecShower().SetEmEnergy(9e18, 1e18);
  rec.MakeSRecShower();
  rec.GetSRecShower().MakeFootprintData();
  rec.GetSRecShower().GetFootprintData().SetWidth(400);
  rec.MakeLaserData();
  rec.GetLaserData().SetLaserWavelength(355);

  ShowerRecData copy(rec);
  // Each write goes through a different nested part of the copy, so any pointer still shared with
  // rec would show up in the checks on rec below.
  copy.GetFRecShower().GetGHParameters().SetXMax(1, 1);
  copy.GetFRecShower().SetEmEnergy(1, 1);
  copy.GetSRecShower().GetFootprintData().SetWidth(1);
  copy.GetLaserData().SetLaserWavelength(1);

  EXPECT_EQ(1e19, copy.GetEnergy());
  EXPECT_TRUE(dynamic_cast<const GaisserHillas6Parameter*>(&copy.GetFRecShower().GetGHParameters()));
  EXPECT_EQ(720, rec.GetFRecShower().GetGHParameters().GetXMax());
  EXPECT_EQ(9e18, rec.GetFRecShower().GetEmEnergy());
  EXPECT_EQ(400, rec.GetSRecShower().GetFootprintData().GetWidth());
  EXPECT_EQ(355, rec.GetLaserData().GetLaserWavelength());

  ShowerRecData assigned;
  assigned = rec;
  // Clearing the source after the assignment shows that assigned keeps its own parts, down to the
  // nested footprint width of 400.
  rec = ShowerRecData();
  EXPECT_FALSE(rec.HasFRecShower());
  ASSERT_TRUE(assigned.HasSRecShower());
  EXPECT_EQ(400, assigned.GetSRecShower().GetFootprintData().GetWidth());
}
