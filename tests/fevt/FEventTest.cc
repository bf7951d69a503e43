/*
 * Covers the event tree of eyes, telescopes, pixels and channels together with the data objects
 * attached to it. The first tests build a tree and check how a component's status decides which
 * iterators visit it, and how lookup, creation and ids behave. The later ones take headers,
 * trigger data, reconstruction data and simulation data on their own, without an event. Reading an
 * absent component or part is expected to throw NonExistentComponentException throughout.
 */
#include <fevt/FEvent.h>
#include <evt/ShowerFRecData.h>
#include <utl/NonExistentComponentException.h>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace fevt;

namespace {

  // Reduces a range to the ids it visits, in order, so that expectations can be written as plain
  // lists. It is a template because eyes, telescopes, pixels and channels have different iterator
  // types.
  template<typename It>
  std::vector<unsigned int>
  Ids(It begin, const It end)
  {
    std::vector<unsigned int> ids;
    for (; begin != end; ++begin)
      ids.push_back(begin->GetId());
    return ids;
  }

  /// An event with eyes 1 to 4 of the given statuses, each with two telescopes of three pixels
  FEvent
  MakeEvent(const std::vector<ComponentSelector::Status>& eyeStatus)
  {
    FEvent event;
    for (unsigned int e = 0; e < eyeStatus.size(); ++e) {
      // Ids start at one and follow the position in the list, so { eExists, eUnknown } gives eye 1
      // the first status and eye 2 the second.
      event.MakeEye(e + 1, ComponentSelector::eHasData);
      Eye& eye = event.GetEye(e + 1);
      // The status is changed after creation, so selection has to go by the current value and not
      // by the one given to MakeEye.
      eye.SetStatus(eyeStatus[e]);
      for (unsigned int t = 1; t <= 2; ++t) {
        // Telescopes and pixels are made without a status; the default lets the plain iterators
        // visit them, as pixel 2 shows further down.
        eye.MakeTelescope(t);
        Telescope& telescope = eye.GetTelescope(t);
        for (unsigned int p = 1; p <= 3; ++p) {
          telescope.MakePixel(p);
          telescope.MakeChannel(p);
        }
      }
    }
    return event;
  }

}


TEST(FEvent, SelectorsSkipComponentsBelowTheStatusAskedFor)
{
  const FEvent unknown = MakeEvent({ ComponentSelector::eUnknown, ComponentSelector::eUnknown });
  EXPECT_EQ(2u, unknown.GetNEyes());
  // Two eyes are held, yet the range is empty because both are below eExists.
  EXPECT_TRUE(unknown.EyesBegin(ComponentSelector::eExists) == unknown.EyesEnd(ComponentSelector::eExists));
  // Asking for the lowest status lets both eyes through.
  EXPECT_EQ(2, std::distance(unknown.EyesBegin(ComponentSelector::eUnknown),
                             unknown.EyesEnd(ComponentSelector::eUnknown)));

  const FEvent event = MakeEvent({ ComponentSelector::eExists, ComponentSelector::eUnknown,
                                   ComponentSelector::eHasData, ComponentSelector::eInDAQ });
  // The status asked for is a minimum: eyes 3 and 4 stand above eExists and are included, and eye
  // 2 is left out.
  EXPECT_EQ((std::vector<unsigned int>{ 1, 3, 4 }),
            Ids(event.EyesBegin(ComponentSelector::eExists), event.EyesEnd(ComponentSelector::eExists)));
  // The plain iterators ask for data, so of the four eyes just number 3 remains; eInDAQ is not
  // enough.
  EXPECT_EQ((std::vector<unsigned int>{ 3 }), Ids(event.EyesBegin(), event.EyesEnd()));
  EXPECT_EQ((std::vector<unsigned int>{ 1, 2, 3, 4 }), Ids(event.AllEyesBegin(), event.AllEyesEnd()));

  FEvent mixed = MakeEvent({ ComponentSelector::eHasData });
  Eye& eye = mixed.GetEye(1);
  eye.GetTelescope(1).SetStatus(ComponentSelector::eUnknown);
  Telescope& telescope = eye.GetTelescope(2);
  telescope.GetPixel(1).SetStatus(ComponentSelector::eUnknown);
  telescope.GetPixel(3).SetStatus(ComponentSelector::eExists);
  // Telescope 1 was set to eUnknown, which leaves telescope 2.
  EXPECT_EQ((std::vector<unsigned int>{ 2 }),
            Ids(eye.TelescopesBegin(ComponentSelector::eExists), eye.TelescopesEnd(ComponentSelector::eExists)));
  EXPECT_EQ((std::vector<unsigned int>{ 2, 3 }),
            Ids(telescope.PixelsBegin(ComponentSelector::eExists), telescope.PixelsEnd(ComponentSelector::eExists)));
  // The three pixels now have three different statuses. Pixel 3 merely exists, so it passed the
  // check above but fails this stricter one.
  EXPECT_EQ((std::vector<unsigned int>{ 2 }), Ids(telescope.PixelsBegin(), telescope.PixelsEnd()));

  // The walk uses the unfiltered iterators, since the plain ones would skip pixels 1 and 3.
  for (Telescope::PixelIterator it = telescope.AllPixelsBegin(); it != telescope.AllPixelsEnd(); ++it)
    it->SetStatus(ComponentSelector::eUnknown);
  EXPECT_TRUE(telescope.PixelsBegin(ComponentSelector::eExists) == telescope.PixelsEnd(ComponentSelector::eExists));

  // the counts are of every component, whatever its status
  EXPECT_EQ(2u, eye.GetNActiveTelescopes());
  EXPECT_EQ(3u, telescope.GetNActivePixels());
  EXPECT_EQ(3u, telescope.GetNActiveChannels());
  // Channels are walked without a status selection, so the loop over the pixels has no effect on
  // them.
  EXPECT_EQ((std::vector<unsigned int>{ 1, 2, 3 }), Ids(telescope.ChannelsBegin(), telescope.ChannelsEnd()));
}


TEST(FEvent, MakeAndLookUpComponents)
{
  FEvent event;
  EXPECT_FALSE(event.HasEye(5));
  EXPECT_THROW(event.GetEye(5), utl::NonExistentComponentException);
  event.MakeEye(5, ComponentSelector::eHasData);
  Eye& eye = event.GetEye(5);
  // found right after it was made, and after its status changed
  eye.SetStatus(ComponentSelector::eExists);
  // HasEye and GetEye treat the status differently. The eye is at eExists, so HasEye says no for
  // eHasData, but GetEye returns it all the same.
  EXPECT_EQ(&eye, &event.GetEye(5, ComponentSelector::eHasData));
  EXPECT_FALSE(event.HasEye(5, ComponentSelector::eHasData));
  EXPECT_TRUE(event.HasEye(5, ComponentSelector::eExists));
  // making it again keeps the one there
  event.MakeEye(5);
  EXPECT_EQ(1u, event.GetNEyes());
  // The second MakeEye neither adds an eye nor resets the status to the default.
  EXPECT_EQ(ComponentSelector::eExists, event.GetEye(5).GetStatus());

  // Ids need not be contiguous: telescope 4 is made without 1 to 3, and asking for telescope 1
  // below throws.
  eye.MakeTelescope(4);
  Telescope& telescope = eye.GetTelescope(4);
  EXPECT_EQ(4u, telescope.GetId());
  // Parents hand their ids down, so a pixel can name both its telescope and its eye.
  EXPECT_EQ(5u, telescope.GetEyeId());
  telescope.MakePixel(17);
  EXPECT_EQ(4u, telescope.GetPixel(17).GetTelescopeId());
  EXPECT_EQ(5u, telescope.GetPixel(17).GetEyeId());
  EXPECT_THROW(telescope.GetPixel(18), utl::NonExistentComponentException);
  EXPECT_THROW(telescope.GetChannel(1), utl::NonExistentComponentException);
  EXPECT_THROW(eye.GetTelescope(1), utl::NonExistentComponentException);

  EXPECT_FALSE(eye.HasHeader());
  EXPECT_THROW(eye.GetHeader(), utl::NonExistentComponentException);
  EXPECT_THROW(telescope.GetSimData(), utl::NonExistentComponentException);
  eye.MakeHeader();
  eye.MakeTriggerData();
  eye.MakeRecData();
  EXPECT_TRUE(eye.HasHeader());
  EXPECT_TRUE(eye.HasTriggerData());
  EXPECT_TRUE(eye.HasRecData());

  // the header's eye count is its own
  event.GetHeader().SetNEyes(3);
  // Setting the number in the header to 3 does not create eyes, and the event still counts the one
  // it holds.
  EXPECT_EQ(3, event.GetHeader().GetNEyes());
  EXPECT_EQ(1u, event.GetNEyes());
}


TEST(FEvent, EyeHeaderHoldsValuesBeyondTheNamedOnes)
{
  EyeHeader header;
  // Numbers without an enumerator must come back unchanged, negative ones included.
  header.SetEventType(static_cast<EyeHeader::EventType>(42));
  header.SetEventClass(static_cast<EyeHeader::EventClass>(-7));
  EXPECT_EQ(42, header.GetEventType());
  EXPECT_EQ(-7, header.GetEventClass());
  header.SetEventClass(EyeHeader::eRejected);
  // Pins the numeric value of the enumerator, so renumbering the enumeration fails here.
  EXPECT_EQ(98, header.GetEventClass());
}


TEST(FEvent, GroupedSetters)
{
  EyeTriggerData t3;
  // Distinct values in each grouped call reveal arguments that end up in the wrong member.
  t3.SetT3SDP(1, 2, 3);
  EXPECT_EQ(1, t3.GetT3SDPTheta());
  EXPECT_EQ(2, t3.GetT3SDPPhi());
  EXPECT_EQ(3, t3.GetT3AzimuthAtGround());

  EyeRecData eyeRec;
  TelescopeRecData telRec;
  // Eye and telescope reconstruction share these setters through GeometryFitData. The casts give
  // both pointers one type so that a single loop covers them.
  for (GeometryFitData* const fit : { (GeometryFitData*)&eyeRec, (GeometryFitData*)&telRec }) {
    fit->SetTimeFitCorrelations(0.1, 0.2, 0.3);
    EXPECT_EQ(0.1, fit->GetRpTZeroCorrelation());
    EXPECT_EQ(0.2, fit->GetRpChi0Correlation());
    EXPECT_EQ(0.3, fit->GetChi0TZeroCorrelation());
    // The ten values are the pairs of five quantities, 5 * 4 / 2 = 10. The checks fit the order
    // north, east, theta, phi, core time with each paired with those after it: the first four
    // start with north, the next three with east, then come theta-phi as 8, theta with core time
    // as 9 and phi with core time as 10.
    fit->SetAxisFitCorrelations(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    EXPECT_EQ(1, fit->GetNorthEastCorrelation());
    EXPECT_EQ(4, fit->GetNorthTCoreCorrelation());
    EXPECT_EQ(5, fit->GetEastThetaCorrelation());
    EXPECT_EQ(8, fit->GetThetaPhiCorrelation());
    EXPECT_EQ(10, fit->GetPhiTCoreCorrelation());
    fit->SetSDPFitChiSquare(2.5, 7);
    EXPECT_EQ(2.5, fit->GetSDPFitChiSquare());
    EXPECT_EQ(7u, fit->GetSDPFitNDof());
  }

  // No function is passed, so the flux is created with its default settings: interpolation order 1
  // and boundary tolerance 0.001.
  eyeRec.MakeLightFlux(FdConstants::eFluorDirect);
  ASSERT_TRUE(eyeRec.HasLightFlux(FdConstants::eFluorDirect));
  // Fluxes are kept per light source; making one does not make the total.
  EXPECT_FALSE(eyeRec.HasLightFlux(FdConstants::eTotal));
  EXPECT_EQ(1u, eyeRec.GetLightFlux(FdConstants::eFluorDirect).GetInterpolationOrder());
  EXPECT_EQ(0.001, eyeRec.GetLightFlux(FdConstants::eFluorDirect).GetBoundaryTolerance());
  EXPECT_EQ(FdConstants::eFluorDirect, eyeRec.LightFluxesBegin()->GetLabel());

  EXPECT_FALSE(telRec.HasLightCollectionEfficiency());
  EXPECT_THROW(telRec.GetLightCollectionEfficiency(), utl::NonExistentComponentException);
  telRec.MakeLightCollectionEfficiency();
  EXPECT_TRUE(telRec.HasLightCollectionEfficiency());
}


TEST(FEvent, SLTColumnsAreNumberedFromOne)
{
  // Three columns, addressed as 1 to 3.
  SLTData slt(3);
  EXPECT_EQ(3, slt.GetSize());
  // What is written as a data word is read back as the pattern of the same column.
  slt.SetSLTDataWord(1, 0x15);
  slt.SetRowMask(1, 0x3f);
  slt.SetParityError(3, true);
  slt.SetTrigger(2, true);
  slt.SetSpare(3, true);
  EXPECT_EQ(0x15, slt.GetSLTPattern(1));
  EXPECT_EQ(0x3f, slt.GetRowMask(1));
  // A row mask that was not set reads as 0.
  EXPECT_EQ(0, slt.GetRowMask(2));
  EXPECT_TRUE(slt.HasParityError(3));
  EXPECT_FALSE(slt.HasParityError(1));
  EXPECT_TRUE(slt.HasTrigger(2));
  EXPECT_TRUE(slt.HasSpare(3));

  // 0 and 4 lie just outside the range on either side, and 1000 lies far off. Zero deserves its
  // own case because subtracting one from it in unsigned arithmetic wraps to a huge index. The
  // streamed column tells which value failed.
  for (const unsigned int col : { 0u, 4u, 1000u }) {
    EXPECT_THROW(slt.GetSLTPattern(col), utl::NonExistentComponentException) << col;
    EXPECT_THROW(slt.GetRowMask(col), utl::NonExistentComponentException) << col;
    EXPECT_THROW(slt.HasParityError(col), utl::NonExistentComponentException) << col;
    EXPECT_THROW(slt.HasTrigger(col), utl::NonExistentComponentException) << col;
    EXPECT_THROW(slt.HasSpare(col), utl::NonExistentComponentException) << col;
    EXPECT_THROW(slt.SetSLTDataWord(col, 1), utl::NonExistentComponentException) << col;
    EXPECT_THROW(slt.SetRowMask(col, 1), utl::NonExistentComponentException) << col;
  }
  // A size of zero is accepted but leaves no valid column, while a negative size is refused on
  // construction.
  EXPECT_THROW(SLTData(0).GetRowMask(1), utl::NonExistentComponentException);
  EXPECT_THROW(SLTData(-1), utl::NonExistentComponentException);

  const SLTData copy(slt);
  EXPECT_EQ(0x15, copy.GetSLTPattern(1));
  EXPECT_TRUE(copy.HasSpare(3));
}


TEST(FEvent, TelescopeSimulationTraces)
{
  TelescopeSimData sim;
  EXPECT_FALSE(sim.HasDistanceTrace());
  EXPECT_THROW(sim.GetDistanceTrace(), utl::NonExistentComponentException);
  // Presence does not depend on content: a trace of size zero counts as made.
  sim.MakeDistanceTrace(0, 0);
  EXPECT_TRUE(sim.HasDistanceTrace());
  EXPECT_EQ(0u, sim.GetDistanceTrace().GetSize());

  // For a source without traces, iteration gives an empty range while direct access throws.
  EXPECT_TRUE(sim.PhotonTracesBegin(FdConstants::eFluorDirect) == sim.PhotonTracesEnd(FdConstants::eFluorDirect));
  EXPECT_THROW(sim.GetPhotonTrace(FdConstants::eFluorDirect, 1), utl::NonExistentComponentException);
  // Sources and labels are both added in reverse, so the order found below comes from sorting and
  // not from insertion.
  sim.MakePhotonTrace(FdConstants::eCherDirect, 7, 0, 0);
  sim.MakePhotonTrace(FdConstants::eFluorDirect, 12, 0, 0);
  sim.MakePhotonTrace(FdConstants::eFluorDirect, 3, 0, 0);
  sim.GetPhotonTrace(FdConstants::eFluorDirect, 3).SetBinning(100);
  EXPECT_EQ(100, sim.GetPhotonTrace(FdConstants::eFluorDirect, 3).GetBinning());

  std::vector<int> sources;
  // The outer iteration runs over sources and yields pairs with the source as key; the inner one
  // below runs over the labels within a single source.
  for (auto it = sim.PhotonTracesSourceBegin(); it != sim.PhotonTracesSourceEnd(); ++it)
    sources.push_back(it->first);
  EXPECT_EQ((std::vector<int>{ FdConstants::eFluorDirect, FdConstants::eCherDirect }), sources);
  std::vector<int> labels;
  for (auto it = sim.PhotonTracesBegin(FdConstants::eFluorDirect); it != sim.PhotonTracesEnd(FdConstants::eFluorDirect); ++it)
    labels.push_back(it->GetLabel());
  EXPECT_EQ((std::vector<int>{ 3, 12 }), labels);

  TelescopeTriggerData trigger;
  EXPECT_FALSE(trigger.HasMultiplicity());
  EXPECT_THROW(trigger.GetMultiplicity(), utl::NonExistentComponentException);
  trigger.MakeMultiplicity(0, 0);
  EXPECT_TRUE(trigger.HasMultiplicity());
}
