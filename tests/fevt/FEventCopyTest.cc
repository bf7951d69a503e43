/*
 * Copies a populated fevt::FEvent by construction and assignment and checks that the result stands
 * alone. The difficulty is that a reconstruction points at pixels owned by telescopes of the same
 * eye, so copying must redirect those pointers into the new eye. The shared builder gives pixels
 * charges that encode their place, which lets the tests tell by value as well as by address which
 * pixel is reached. Destroying the source before the last reads exposes any pointer still leading
 * into it.
 */
#include <evt/ShowerFRecData.h>
#include <fevt/FEvent.h>

#include <gtest/gtest.h>

#include <memory>

using namespace fevt;

namespace {

  /// One eye with two telescopes of pixels 1 to 4, a reconstruction that refers to some of them
  std::unique_ptr<FEvent>
  MakeEvent()
  {
    // Held by pointer so that a test can destroy the source while its copy lives on.
    std::unique_ptr<FEvent> event(new FEvent);
    event->GetHeader().SetId(4);
    event->MakeEye(2);
    Eye& eye = event->GetEye(2);
    eye.MakeHeader();
    eye.GetHeader().SetRunNumber(77);
    for (unsigned int t = 1; t <= 2; ++t) {
      eye.MakeTelescope(t);
      Telescope& telescope = eye.GetTelescope(t);
      telescope.MakeSimData();
      telescope.MakeTriggerData();
      telescope.GetTriggerData().GetSLTData().push_back(SLTData(2));
      for (unsigned int p = 1; p <= 4; ++p) {
        telescope.MakePixel(p);
        telescope.GetPixel(p).MakeRecData();
        // The charge encodes telescope and pixel: telescope 2, pixel 3 gets 100 * 2 + 3 = 203.
        telescope.GetPixel(p).GetRecData().SetTotalCharge(100 * t + p);
        telescope.MakeChannel(p);
      }
    }
    eye.MakeRecData();
    EyeRecData& rec = eye.GetRecData();
    rec.SetRp(5000, 50);
    rec.MakeFRecShower();
    rec.GetFRecShower().SetEnergyCutoff(1);
    // The reconstruction stores pointers to pixels, so telescopes and pixels have to exist first.
    // The entries span both telescopes, which makes a copy that matches on the pixel number alone
    // fail.
    rec.AddPulsedPixel(eye.GetTelescope(1).GetPixel(2));
    rec.AddPulsedPixel(eye.GetTelescope(2).GetPixel(4));
    rec.AddSDPPixel(eye.GetTelescope(2).GetPixel(1));
    rec.AddTimeFitPixel(eye.GetTelescope(1).GetPixel(3));
    return event;
  }

}


TEST(FEventCopy, CopiesOwnTheirComponents)
{
  std::unique_ptr<FEvent> source = MakeEvent();
  FEvent copy(*source);

  Eye& eye = copy.GetEye(2);
  EXPECT_NE(&eye, &source->GetEye(2));
  EXPECT_EQ(4, copy.GetHeader().GetId());
  EXPECT_EQ(77u, eye.GetHeader().GetRunNumber());
  ASSERT_EQ(2u, eye.GetNActiveTelescopes());
  // Ownership is checked level by level, as a new eye could still share its telescopes or pixels.
  EXPECT_NE(&eye.GetTelescope(1), &source->GetEye(2).GetTelescope(1));
  EXPECT_NE(&eye.GetTelescope(1).GetPixel(1), &source->GetEye(2).GetTelescope(1).GetPixel(1));
  EXPECT_EQ(203, eye.GetTelescope(2).GetPixel(3).GetRecData().GetTotalCharge());
  EXPECT_EQ(4u, eye.GetTelescope(2).GetNActiveChannels());
  EXPECT_EQ(2, eye.GetTelescope(1).GetTriggerData().GetSLTData().front().GetSize());
  EXPECT_EQ(1, eye.GetRecData().GetFRecShower().GetEnergyCutoff());

  // Changes made in the copy must not reach the source, neither in a pixel nor in the
  // reconstructed shower.
  eye.GetTelescope(2).GetPixel(3).GetRecData().SetTotalCharge(0);
  eye.GetRecData().GetFRecShower().SetEnergyCutoff(2);
  EXPECT_EQ(203, source->GetEye(2).GetTelescope(2).GetPixel(3).GetRecData().GetTotalCharge());
  EXPECT_EQ(1, source->GetEye(2).GetRecData().GetFRecShower().GetEnergyCutoff());

  // the copy outlives its source
  source.reset();
  // The front pulsed pixel is telescope 1, pixel 2, hence 102 in the next check.
  EXPECT_EQ(5000, copy.GetEye(2).GetRecData().GetRp());
  EXPECT_EQ(102, copy.GetEye(2).GetRecData().GetPulsedPixels().front()->GetRecData().GetTotalCharge());
}


TEST(FEventCopy, ReconstructionRefersToTheCopysOwnPixels)
{
  std::unique_ptr<FEvent> source = MakeEvent();
  FEvent assigned;
  // Eye 9 is there to be lost: assignment replaces the content of the target and does not merge
  // into it.
  assigned.MakeEye(9);
  assigned = *source;
  const FEvent copy(*source);

  // The cast gives both list entries the same type, so one body checks construction and
  // assignment.
  for (const FEvent* const event : { &copy, (const FEvent*)&assigned }) {
    EXPECT_FALSE(event->HasEye(9));
    const Eye& eye = event->GetEye(2);
    const EyeRecData& rec = eye.GetRecData();
    ASSERT_EQ(2u, rec.GetPulsedPixels().size());
    // Addresses are compared because the source pixels hold equal values. The order of the list
    // must survive too.
    EXPECT_EQ(&eye.GetTelescope(1).GetPixel(2), rec.GetPulsedPixels()[0]);
    EXPECT_EQ(&eye.GetTelescope(2).GetPixel(4), rec.GetPulsedPixels()[1]);
    ASSERT_EQ(1u, rec.GetSDPPixels().size());
    EXPECT_EQ(&eye.GetTelescope(2).GetPixel(1), rec.GetSDPPixels()[0]);
    ASSERT_EQ(1u, rec.GetTimeFitPixels().size());
    EXPECT_EQ(&eye.GetTelescope(1).GetPixel(3), rec.GetTimeFitPixels()[0]);
  }
  // With the source gone, these reads work only through pixels owned by the copies: 204 is
  // telescope 2, pixel 4, and 201 is telescope 2, pixel 1.
  source.reset();
  EXPECT_EQ(204, copy.GetEye(2).GetRecData().GetPulsedPixels()[1]->GetRecData().GetTotalCharge());
  EXPECT_EQ(201, assigned.GetEye(2).GetRecData().GetSDPPixels()[0]->GetRecData().GetTotalCharge());
}


TEST(FEventCopy, ReconstructionCopiedAloneHasNoPixelsToReferTo)
{
  const std::unique_ptr<FEvent> source = MakeEvent();
  const EyeRecData& rec = source->GetEye(2).GetRecData();
  // Copied without its eye, a reconstruction keeps its values but drops its pixel lists, as there
  // is no new owner to point into.
  const EyeRecData alone(rec);
  EXPECT_EQ(5000, alone.GetRp());
  EXPECT_TRUE(alone.HasFRecShower());
  EXPECT_TRUE(alone.GetPulsedPixels().empty());
  EXPECT_TRUE(alone.GetSDPPixels().empty());
  EXPECT_TRUE(alone.GetTimeFitPixels().empty());

  EyeRecData assigned;
  assigned = rec;
  EXPECT_EQ(50, assigned.GetRpError());
  EXPECT_TRUE(assigned.GetPulsedPixels().empty());
  // Dropping the references concerns the target; the source keeps both of its pulsed pixels.
  EXPECT_EQ(2u, rec.GetPulsedPixels().size());

  // a whole eye copied into another keeps its own references
  Eye eye(source->GetEye(2));
  // Assigning over an eye that is already filled must lead to its own pixels again.
  eye = source->GetEye(2);
  EXPECT_EQ(&eye.GetTelescope(2).GetPixel(1), eye.GetRecData().GetSDPPixels()[0]);
}
