/*
 * Checks the lowest level of the event tree, pixels and channels, which are reached here through
 * an event, an eye and a telescope. The tests cover the saturation flag, the parts that exist only
 * after a Make call, and traces filed by light source. Several traces are altered after being
 * handed over, to show that the stored one is a separate copy.
 */
#include <fevt/FEvent.h>
#include <utl/NonExistentComponentException.h>

#include <gtest/gtest.h>

#include <vector>

using namespace fevt;

namespace {

  // Builds the chain down to pixel 3 of telescope 2 in eye 1. The returned reference points into
  // the event, so the caller has to keep the event alive while using it.
  Pixel&
  NewPixel(FEvent& event)
  {
    event.MakeEye(1);
    event.GetEye(1).MakeTelescope(2);
    Telescope& telescope = event.GetEye(1).GetTelescope(2);
    telescope.MakePixel(3);
    return telescope.GetPixel(3);
  }

}


TEST(Pixel, SaturationStates)
{
  FEvent event;
  Pixel& pixel = NewPixel(event);
  // A new pixel starts out unsaturated.
  EXPECT_TRUE(pixel.IsNoSaturation());
  pixel.SetHighGainSaturation();
  EXPECT_TRUE(pixel.IsHighGainSaturation());
  EXPECT_FALSE(pixel.IsNoSaturation());
  EXPECT_FALSE(pixel.IsLowGainSaturation());
  EXPECT_FALSE(pixel.IsSaturationRecovered());
  // Saturation is one state and not a set of flags: marking the low gain takes back the high gain
  // mark.
  pixel.SetLowGainSaturation();
  EXPECT_TRUE(pixel.IsLowGainSaturation());
  EXPECT_FALSE(pixel.IsHighGainSaturation());

  // a recovered pixel answers no to all three plain tests
  pixel.SetSaturationRecovered();
  EXPECT_FALSE(pixel.IsNoSaturation());
  EXPECT_FALSE(pixel.IsLowGainSaturation());
  EXPECT_FALSE(pixel.IsHighGainSaturation());
}


TEST(Pixel, OptionalPartsAndTheirValues)
{
  FEvent event;
  Pixel& pixel = NewPixel(event);
  EXPECT_FALSE(pixel.HasSimData());
  EXPECT_FALSE(pixel.HasRecData());
  EXPECT_FALSE(pixel.HasTriggerData());
  EXPECT_THROW(pixel.GetSimData(), utl::NonExistentComponentException);
  EXPECT_THROW(pixel.GetRecData(), utl::NonExistentComponentException);
  EXPECT_THROW(pixel.GetTriggerData(), utl::NonExistentComponentException);

  pixel.MakeRecData();
  PixelRecData& rec = pixel.GetRecData();
  // Value and error are both stored as times, so each is read through GetInterval.
  rec.SetT_i(5.0, 0.5);
  EXPECT_EQ(5.0, rec.GetT_i().GetInterval());
  EXPECT_EQ(0.5, rec.GetT_iError().GetInterval());
  rec.SetCentroid(7.5, 0.25);
  EXPECT_EQ(7.5, rec.GetCentroid());
  EXPECT_EQ(0.25, rec.GetCentroidError());
  rec.SetTotalCharge(1234);
  EXPECT_EQ(1234, rec.GetTotalCharge());

  utl::TraceD trace(4, 100, 2.5);
  // The original is rebinned right after this call, and the stored trace must keep its binning of
  // 100.
  rec.MakePhotonTrace(trace, FdConstants::eFluorDirect);
  trace.SetBinning(1);
  // Fatal on failure, as the lines below dereference the first trace.
  ASSERT_TRUE(rec.PhotonTracesBegin() != rec.PhotonTracesEnd());
  EXPECT_EQ(FdConstants::eFluorDirect, rec.PhotonTracesBegin()->GetLabel());
  EXPECT_EQ(100, rec.PhotonTracesBegin()->GetTrace().GetBinning());

  pixel.MakeSimData();
  pixel.GetSimData().SetMaxBoxcarsum(99);
  EXPECT_EQ(99, pixel.GetSimData().GetMaxBoxcarsum());
  // The trace is a temporary, so the pixel has to keep its own.
  pixel.GetSimData().MakePhotonTrace(utl::TraceD(2, 100, 1), FdConstants::eTotal);
  EXPECT_TRUE(pixel.GetSimData().HasPhotonTrace(FdConstants::eTotal));

  pixel.MakeTriggerData();
  PixelTriggerData& trigger = pixel.GetTriggerData();
  // Making the trigger data does not make its trace; that is a second optional level with its own
  // check and exception.
  EXPECT_FALSE(trigger.HasFLTTrace());
  EXPECT_THROW(trigger.GetFLTTrace(), utl::NonExistentComponentException);
  utl::TraceB flt(3, 100, 1);
  trigger.MakeFLTTrace(flt);
  // Same test of independence as for the photon trace: the stored binning stays 100 when the
  // original goes to 5.
  flt.SetBinning(5);
  ASSERT_TRUE(trigger.HasFLTTrace());
  EXPECT_EQ(3u, trigger.GetFLTTrace().GetSize());
  EXPECT_EQ(100, trigger.GetFLTTrace().GetBinning());
}


TEST(Channel, TracesByLightSource)
{
  FEvent event;
  event.MakeEye(1);
  event.GetEye(1).MakeTelescope(1);
  Telescope& telescope = event.GetEye(1).GetTelescope(1);
  telescope.MakeChannel(20);
  Channel& channel = telescope.GetChannel(20);
  EXPECT_EQ(1u, channel.GetTelescopeId());
  EXPECT_FALSE(channel.HasSimData());
  EXPECT_THROW(channel.GetRecData(), utl::NonExistentComponentException);
  channel.SetStatus(Channel::eVeto);
  // Pins the number behind the veto status.
  EXPECT_EQ(5, channel.GetStatus());

  channel.MakeRecData();
  // Background is stored first but listed second, so traces are ordered by light source and not by
  // time of insertion.
  channel.GetRecData().MakeFADCTrace(utl::TraceI(5, 100, 7), FdConstants::eBackground);
  channel.GetRecData().MakeFADCTrace(utl::TraceI(5, 100, 1), FdConstants::eTotal);
  std::vector<int> labels;
  for (auto it = channel.GetRecData().FADCTracesBegin(); it != channel.GetRecData().FADCTracesEnd(); ++it)
    labels.push_back(it->GetLabel());
  EXPECT_EQ((std::vector<int>{ FdConstants::eTotal, FdConstants::eBackground }), labels);
  channel.MakeSimData();
  // Neither the call that makes this trace nor the one that looks for it names a source, so both
  // have to fall back on the same default.
  channel.GetSimData().MakeFADCTrace(utl::TraceI(2, 100, 3));
  EXPECT_TRUE(channel.GetSimData().HasFADCTrace());
}
