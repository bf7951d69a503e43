/*
 * Builds an event with all five parts filled, then checks that copies and assignments carry the
 * nested content and stay valid after their source is destroyed. MakeFullEvent plants recognisable
 * values and ExpectFullEvent looks for the same ones, so the two helpers must be changed together.
 * The tests also start from targets that already hold data, to show that assignment replaces the
 * old content and does not merge with it.
 */
#include <evt/Event.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/ShowerFRecData.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSimData.h>
#include <fevt/FEvent.h>
#include <rawdata/NorixEvent.h>
#include <sevt/SEvent.h>
#include <utl/NonExistentComponentException.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

  /// An event with every part, each holding something to recognise it by
  std::unique_ptr<evt::Event>
  MakeFullEvent()
  {
    std::unique_ptr<evt::Event> event(new evt::Event);
    event->GetHeader().SetId("sd_4711");
    event->GetHeader().SetTime(utl::TimeStamp(900000000, 125));

    event->MakeSimShower();
    evt::ShowerSimData& sim = event->GetSimShower();
    sim.SetPrimaryParticle(utl::Particle::eIron);
    sim.SetEnergy(3e19);
    evt::GaisserHillas6Parameter fit;
    fit.SetXMax(750, 10);
    sim.MakeGHParameters(fit);

    event->MakeRecShower();
    event->GetRecShower().SetEnergy(2.9e19, 3e18);
    event->GetRecShower().MakeFRecShower();
    event->GetRecShower().GetFRecShower().AddStationId(7);

    event->MakeFEvent();
    fevt::FEvent& fd = event->GetFEvent();
    // Built from the outside in, since each getter needs its eye, telescope or pixel to exist
    // already. The reconstruction data then refers to pixel 200 of this same eye.
    fd.MakeEye(1);
    fd.GetEye(1).MakeTelescope(4);
    fd.GetEye(1).GetTelescope(4).MakePixel(200);
    fd.GetEye(1).MakeRecData();
    fd.GetEye(1).GetRecData().AddPulsedPixel(fd.GetEye(1).GetTelescope(4).GetPixel(200));

    event->MakeSEvent();
    sevt::SEvent& sd = event->GetSEvent();
    sd.MakeStation(101);
    sd.GetStation(101).GetPMT(1).MakeFADCTrace();
    sd.MakeTrigger();

    event->MakeRawEvent();
    return event;
  }

  // A failed ASSERT leaves only this helper, not the calling test, and it needs the void return
  // type. The asserts guard the getters after them, which would throw for an absent part.
  void
  ExpectFullEvent(const evt::Event& event)
  {
    EXPECT_EQ("sd_4711", event.GetHeader().GetId());
    EXPECT_EQ(900000000u, event.GetHeader().GetTime().GetGPSSecond());
    ASSERT_TRUE(event.HasSimShower());
    EXPECT_EQ(utl::Particle::eIron, event.GetSimShower().GetPrimaryParticle());
    // The cast fails if copying cut the fit down to its base class or changed its form.
    EXPECT_TRUE(dynamic_cast<const evt::GaisserHillas6Parameter*>(&event.GetSimShower().GetGHParameters()));
    ASSERT_TRUE(event.HasRecShower());
    EXPECT_EQ(1u, event.GetRecShower().GetFRecShower().GetStationIds().size());
    ASSERT_TRUE(event.HasFEvent());
    const fevt::Eye& eye = event.GetFEvent().GetEye(1);
    // Compares addresses, not contents: the pulsed pixel listed in a copied eye must be the copy's
    // own pixel 200. A pointer still aimed at the source would dangle once the source is gone.
    EXPECT_EQ(&eye.GetTelescope(4).GetPixel(200), eye.GetRecData().GetPulsedPixels().at(0));
    ASSERT_TRUE(event.HasSEvent());
    EXPECT_TRUE(event.GetSEvent().GetStation(101).GetPMT(1).HasFADCTrace());
    EXPECT_TRUE(event.GetSEvent().HasTrigger());
    EXPECT_TRUE(event.HasRawEvent());
  }

}


TEST(FullEvent, BuiltCopiedAndReset)
{
  std::unique_ptr<evt::Event> source = MakeFullEvent();
  ExpectFullEvent(*source);

  const evt::Event copy(*source);
  evt::Event assigned;
  // Station 5 is not in the source, so finding it after the assignment would mean that the old
  // station list had been merged.
  assigned.MakeSEvent();
  assigned.GetSEvent().MakeStation(5);
  assigned = *source;

  // the copies are independent of the source and outlive it
  source->GetSimShower().SetEnergy(1);
  source->GetSEvent().GetStation(101).GetPMT(1).GetFADCTrace().SetBinning(1);
  source->GetFEvent().GetEye(1).GetTelescope(4).MakePixel(201);
  // The source is changed and then destroyed before the copies are checked, so shared data would
  // show up either as a changed value or as access to freed memory.
  source.reset();
  ExpectFullEvent(copy);
  ExpectFullEvent(assigned);
  EXPECT_EQ(3e19, copy.GetSimShower().GetEnergy());
  EXPECT_FALSE(assigned.GetSEvent().HasStation(5));
  EXPECT_FALSE(copy.GetFEvent().GetEye(1).GetTelescope(4).HasPixel(201));

  // assigning a fresh event resets everything
  assigned = evt::Event();
  EXPECT_FALSE(assigned.HasSimShower());
  EXPECT_FALSE(assigned.HasRecShower());
  EXPECT_FALSE(assigned.HasFEvent());
  EXPECT_FALSE(assigned.HasSEvent());
  EXPECT_FALSE(assigned.HasRawEvent());
  EXPECT_TRUE(assigned.GetHeader().GetId().empty());
  EXPECT_EQ(0u, assigned.GetHeader().GetTime().GetGPSSecond());
  EXPECT_THROW(assigned.GetSEvent(), utl::NonExistentComponentException);
  EXPECT_THROW(assigned.GetFEvent(), utl::NonExistentComponentException);
}


TEST(FullEvent, AssigningAPartialEventDropsTheOtherParts)
{
  evt::Event simOnly;
  simOnly.MakeSimShower();
  simOnly.GetSimShower().SetShowerNumber(3);
  simOnly.GetHeader().SetId("sim");

  // The target also has a simulated shower, but one with a fit. That HasGHParameters turns false
  // below shows this part is replaced whole, even though both events have it.
  std::unique_ptr<evt::Event> target = MakeFullEvent();
  *target = simOnly;
  EXPECT_TRUE(target->HasSimShower());
  EXPECT_EQ(3, target->GetSimShower().GetShowerNumber());
  EXPECT_FALSE(target->GetSimShower().HasGHParameters());
  EXPECT_FALSE(target->HasRecShower());
  EXPECT_FALSE(target->HasFEvent());
  EXPECT_FALSE(target->HasSEvent());
  EXPECT_FALSE(target->HasRawEvent());
  EXPECT_EQ("sim", target->GetHeader().GetId());

  evt::Event& self = *target;
  *target = self;
  EXPECT_EQ(3, target->GetSimShower().GetShowerNumber());
}
