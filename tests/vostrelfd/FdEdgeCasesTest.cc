// What the fluorescence-detector records write and how they read back:
// status and saturation encodings, the selection of what is written, the
// conditions on light profiles and traces, and damaged records.
#include "FdRecordTestAccess.h"
#include "KeyRoundTrip.h"

#include <io/Channel_ROOT.h>
#include <io/EyeRecData_ROOT.h>
#include <io/Eye_ROOT.h>
#include <io/FEvent_ROOT.h>
#include <io/PixelRecData_ROOT.h>
#include <io/PixelSimData_ROOT.h>
#include <io/Pixel_ROOT.h>
#include <io/SLTData_ROOT.h>
#include <io/TIntNumber.h>
#include <io/TelescopeRecData_ROOT.h>
#include <io/TelescopeSimData_ROOT.h>
#include <io/Telescope_ROOT.h>

#include <fevt/FEvent.h>
#include <fevt/SLTData.h>
#include <utl/TabulatedFunctionErrors.h>

#include <tests/common/LogCapture.h>

#include <TClonesArray.h>
#include <TMap.h>
#include <TObjArray.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using fevt::ComponentSelector;
using fevt::FdConstants::LightSource;
using io::FdRecordTestAccess;

namespace {

  /// An event with eye 1 and its telescope 2, in which tests make pixels
  /// and channels.
  class FdComponents : public ::testing::Test {
  protected:
    // Gives each test eye 1 with telescope 2 inside it, both with data, so that the record
    // constructors have a parent chain to read and the pixel and channel helpers have a place to
    // put things.
    FdComponents()
    {
      fEvent.MakeEye(1, ComponentSelector::eHasData);
      Eye().MakeTelescope(2, ComponentSelector::eHasData);
    }

    // Looked up by id on each call rather than kept as a member. The lookup has to work whatever
    // the status is, because the status tests set the eye and the telescope to unknown and then
    // fetch them again.
    fevt::Eye& Eye() { return fEvent.GetEye(1); }
    fevt::Telescope& Telescope() { return Eye().GetTelescope(2); }

    // Tests in a loop call this repeatedly with the same id, so a caller that depends on a certain
    // status sets it afterwards rather than relying on the argument.
    fevt::Pixel&
    NewPixel(const unsigned int id, const ComponentSelector::Status status = ComponentSelector::eHasData)
    {
      Telescope().MakePixel(id, status);
      return Telescope().GetPixel(id);
    }

    fevt::Channel&
    NewChannel(const unsigned int id)
    {
      Telescope().MakeChannel(id);
      return Telescope().GetChannel(id);
    }

    fevt::FEvent fEvent;
  };


  // The last entry comes from a cast, not an enumerator: a number outside the named list has to
  // pass through the records unchanged.
  const ComponentSelector::Status kStatuses[] = {
    ComponentSelector::eUnknown, ComponentSelector::eExists, ComponentSelector::eInDAQ,
    ComponentSelector::eBadCalibration, ComponentSelector::eHasData, ComponentSelector::Status(42)
  };

  // Expected encoding of a status in a record. Unknown, which is 0 in memory, becomes -1, since a
  // stored 0 is read as eHasData and would turn an unknown component into one with data. Other
  // values are kept, for example 5 stays 5.
  int
  Stored(const int status)
  {
    return status ? status : -1;
  }


  /// Stored value and the status it reads back as.
  const struct {
    // Only -1 and 0 are translated: -1 gives 0 (unknown) and 0 gives 6 (has data). The remaining
    // rows come back as they were stored.
    int fStored;
    int fRead;
  } kStoredStatuses[] = { { -1, 0 }, { 0, 6 }, { 1, 1 }, { 5, 5 }, { 6, 6 }, { 42, 42 } };


  // Collects the labels in iteration order, so a test can compare the whole set at once and notice
  // an extra trace as well as a lost one.
  std::vector<int>
  TraceLabels(const fevt::PixelSimData& sim)
  {
    std::vector<int> labels;
    for (auto it = sim.PhotonTracesBegin(); it != sim.PhotonTracesEnd(); ++it)
      labels.push_back(it->GetLabel());
    return labels;
  }


  // Builds two points at x = 1 and x = 2 with the same y and zero errors. The first y value is
  // then enough to tell which table came back.
  utl::TabulatedFunctionErrors
  Table(const double y)
  {
    return utl::TabulatedFunctionErrors({ 1, 2 }, { 0, 0 }, { y, y }, { 0, 0 });
  }

}


// Checks both directions for eyes, telescopes and pixels. The statuses are set before the records
// are built, because a record takes its values from the object in its constructor.
TEST_F(FdComponents, StatusIsStoredWithUnknownAsMinusOne)
{
  for (const ComponentSelector::Status status : kStatuses) {
    SCOPED_TRACE(int(status));
    Eye().SetStatus(status);
    Telescope().SetStatus(status);
    fevt::Pixel& pixel = NewPixel(7);
    pixel.SetStatus(status);

    io::Eye_ROOT eye(&Eye());
    io::Telescope_ROOT telescope(&Telescope());
    io::Pixel_ROOT pixelRecord(pixel);
    EXPECT_EQ(Stored(status), FdRecordTestAccess::Status(eye));
    EXPECT_EQ(Stored(status), FdRecordTestAccess::Status(telescope));
    EXPECT_EQ(Stored(status), FdRecordTestAccess::Status(pixelRecord));

    fevt::FEvent out;
    // The targets start as eExists, so for the other statuses a Fill that left the status alone
    // would fail the comparison.
    out.MakeEye(1, ComponentSelector::eExists);
    eye.Fill(&out.GetEye(1));
    EXPECT_EQ(status, out.GetEye(1).GetStatus());
    // Telescope 9 is separate from telescope 2, which filling the eye may already have created. It
    // also shows that Fill writes to the object it is given and does not look one up by the
    // source's id.
    out.GetEye(1).MakeTelescope(9, ComponentSelector::eExists);
    telescope.Fill(&out.GetEye(1).GetTelescope(9));
    EXPECT_EQ(status, out.GetEye(1).GetTelescope(9).GetStatus());
    out.GetEye(1).GetTelescope(9).MakePixel(3, ComponentSelector::eExists);
    pixelRecord.Fill(out.GetEye(1).GetTelescope(9).GetPixel(3));
    EXPECT_EQ(status, out.GetEye(1).GetTelescope(9).GetPixel(3).GetStatus());
  }
}


// Tests reading alone: default records get a raw stored number that the writer would not produce
// in some cases, such as 0, and are then filled into the fixture's components.
TEST_F(FdComponents, StoredStatusReadsBackWithZeroAsHasData)
{
  for (const auto& c : kStoredStatuses) {
    SCOPED_TRACE(c.fStored);
    io::Eye_ROOT eye;
    FdRecordTestAccess::Status(eye) = c.fStored;
    eye.Fill(&Eye());
    EXPECT_EQ(c.fRead, int(Eye().GetStatus()));

    io::Telescope_ROOT telescope;
    FdRecordTestAccess::Status(telescope) = c.fStored;
    telescope.Fill(&Telescope());
    EXPECT_EQ(c.fRead, int(Telescope().GetStatus()));

    io::Pixel_ROOT pixel;
    FdRecordTestAccess::Status(pixel) = c.fStored;
    pixel.Fill(NewPixel(5));
    EXPECT_EQ(c.fRead, int(Telescope().GetPixel(5).GetStatus()));

    // Channels follow the same reading rule as the other components, although their status is a
    // different enumeration.
    io::Channel_ROOT channel;
    FdRecordTestAccess::Status(channel) = c.fStored;
    channel.Fill(&NewChannel(5));
    EXPECT_EQ(c.fRead, int(Telescope().GetChannel(5).GetStatus()));
  }
}


// Channels use fevt::Channel::Status instead of the ComponentSelector one, but unknown is again
// stored as -1. Channel 3 is the source and channel 4 the target, so the result can't be a
// leftover of the source's own status.
TEST_F(FdComponents, ChannelStatusHasItsOwnEnumeration)
{
  const fevt::Channel::Status statuses[] = { fevt::Channel::eUnknown, fevt::Channel::eVeto, fevt::Channel::eHasData };
  for (const fevt::Channel::Status status : statuses) {
    SCOPED_TRACE(int(status));
    fevt::Channel& channel = NewChannel(3);
    channel.SetStatus(status);
    fdtest::KeyFile file;
    const auto read = file.RoundTrip(io::Channel_ROOT(&channel));
    EXPECT_EQ(Stored(status), FdRecordTestAccess::Status(*read));
    fevt::Channel& out = NewChannel(4);
    read->Fill(&out);
    EXPECT_EQ(status, out.GetStatus());
  }
}


// The pixel and its record number their saturation states differently, so each state has to be
// mapped by name. Recovered saturation has no counterpart of its own in the record: it is stored
// as eNoSaturation and reads back as no saturation.
TEST_F(FdComponents, SaturationStatesConvertThroughTheirNames)
{
  using fevt::Pixel;
  const struct {
    // Each row pairs the setter used on the source with the state expected in the record and the
    // query that must hold after reading.
    void (Pixel::*fSet)();
    io::Pixel_ROOT::SaturationStatus fStored;
    bool (Pixel::*fReadAs)() const;
  } cases[] = {
    { &Pixel::SetNoSaturation, io::Pixel_ROOT::eNoSaturation, &Pixel::IsNoSaturation },
    { &Pixel::SetLowGainSaturation, io::Pixel_ROOT::eLowGainSat, &Pixel::IsLowGainSaturation },
    { &Pixel::SetSaturationRecovered, io::Pixel_ROOT::eNoSaturation, &Pixel::IsNoSaturation },
    { &Pixel::SetHighGainSaturation, io::Pixel_ROOT::eHighGainSat, &Pixel::IsHighGainSaturation },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.fStored));
    Pixel& pixel = NewPixel(1);
    (pixel.*c.fSet)();
    fdtest::KeyFile file;
    const auto read = file.RoundTrip(io::Pixel_ROOT(pixel));
    EXPECT_EQ(c.fStored, FdRecordTestAccess::SatStatus(*read));
    Pixel& out = NewPixel(2);
    // Starts the target in a state that none of the rows reads back as, so the query afterwards
    // holds only if Fill changed it.
    out.SetSaturationRecovered();
    read->Fill(out);
    EXPECT_TRUE((out.*c.fReadAs)());
  }
  // High gain is 2 in the record but 3 in the pixel. A plain cast between the two enumerations
  // would therefore store or read the wrong number.
  EXPECT_EQ(2, int(io::Pixel_ROOT::eHighGainSat));
  EXPECT_EQ(3, int(Pixel::eHighGainSat));

  // a state the record does not know leaves the pixel's as it was
  io::Pixel_ROOT unknown;
  FdRecordTestAccess::SatStatus(unknown) = io::Pixel_ROOT::SaturationStatus(7);
  Pixel& out = NewPixel(3);
  // Recovered is the useful starting state here: no stored state leads to it, so finding it after
  // Fill means the pixel was not touched.
  out.SetSaturationRecovered();
  unknown.Fill(out);
  EXPECT_TRUE(out.IsSaturationRecovered());
}


// Separates two cases that both read back as no eyes: an event without eyes writes a null array,
// while an event whose eyes are all unknown writes an array with no entries. Fill has to accept
// both.
TEST(FdSelection, EyeArrayIsNullWithoutEyesAndEmptyWhenNoneIsSelected)
{
  fevt::FEvent noEyes;
  // The id shows that the header is still read when the eye array is null.
  noEyes.GetHeader().SetId(5);
  fdtest::KeyFile file;
  const auto readNone = file.RoundTrip(io::FEvent_ROOT(&noEyes));
  EXPECT_EQ(nullptr, FdRecordTestAccess::Eyes(*readNone));
  fevt::FEvent outNone;
  readNone->Fill(&outNone);
  EXPECT_EQ(0u, outNone.GetNEyes());
  EXPECT_EQ(5, outNone.GetHeader().GetId());

  fevt::FEvent unselected;
  unselected.MakeEye(1, ComponentSelector::eUnknown);
  unselected.MakeEye(2, ComponentSelector::eUnknown);
  const auto readUnselected = file.RoundTrip(io::FEvent_ROOT(&unselected));
  ASSERT_NE(nullptr, FdRecordTestAccess::Eyes(*readUnselected));
  EXPECT_EQ(0, FdRecordTestAccess::Eyes(*readUnselected)->GetEntriesFast());
  fevt::FEvent outUnselected;
  readUnselected->Fill(&outUnselected);
  EXPECT_EQ(0u, outUnselected.GetNEyes());
}


// Components with status unknown are left out and the rest move up. Eyes 2 and 3 of the three take
// slots 0 and 1, and telescopes 1 and 6 fill two slots without a hole for telescope 2.
TEST(FdSelection, OnlyExistingEyesAndTelescopesAreWrittenWithoutGaps)
{
  fevt::FEvent event;
  event.MakeEye(1, ComponentSelector::eUnknown);
  event.MakeEye(2, ComponentSelector::eExists);
  event.MakeEye(3, ComponentSelector::eHasData);
  fevt::Eye& eye = event.GetEye(3);
  eye.MakeTelescope(1, ComponentSelector::eHasData);
  eye.MakeTelescope(2, ComponentSelector::eUnknown);
  // A deselected telescope still counts as existing for the writer, and its status must survive so
  // that the reader can tell it was deselected.
  eye.MakeTelescope(6, ComponentSelector::eDeSelected);
  io::FEvent_ROOT record(&event);
  ASSERT_EQ(2, FdRecordTestAccess::Eyes(record)->GetEntriesFast());
  // Slot 1 holds eye 3, not eye 2, because the slot follows from the order of writing and not from
  // the id.
  io::Eye_ROOT& written = static_cast<io::Eye_ROOT&>(*FdRecordTestAccess::Eyes(record)->At(1));
  EXPECT_EQ(3, written.GetId());
  ASSERT_EQ(2, FdRecordTestAccess::Telescopes(written)->GetEntriesFast());

  fevt::FEvent out;
  record.Fill(&out);
  EXPECT_EQ(2u, out.GetNEyes());
  // Asks with eUnknown, the status eye 1 had in the source, so that an eye brought back as unknown
  // would be noticed too.
  EXPECT_FALSE(out.HasEye(1, ComponentSelector::eUnknown));
  EXPECT_EQ(ComponentSelector::eExists, out.GetEye(2).GetStatus());
  EXPECT_TRUE(out.GetEye(3).HasTelescope(1));
  EXPECT_FALSE(out.GetEye(3).HasTelescope(2, ComponentSelector::eUnknown));
  EXPECT_EQ(ComponentSelector::eDeSelected, out.GetEye(3).GetTelescope(6).GetStatus());
}


// Channels are written whatever their status, so both the unknown and the vetoed one arrive.
// Pixels are selected like eyes and telescopes: pixel 1 is unknown and dropped, pixels 2 and 3 are
// kept.
TEST_F(FdComponents, ChannelsAreWrittenWholePixelsOnlyWhenExisting)
{
  // Must be built before any pixel or channel is made. It is used again at the end as the record
  // of an empty telescope, where it still has to hold nothing.
  io::Telescope_ROOT bare(&Telescope());
  // Unlike the event's eye array, these arrays exist even when there is nothing to put in them.
  ASSERT_NE(nullptr, FdRecordTestAccess::Channels(bare));
  ASSERT_NE(nullptr, FdRecordTestAccess::Pixels(bare));
  EXPECT_EQ(0, FdRecordTestAccess::Channels(bare)->GetEntriesFast());
  EXPECT_EQ(0, FdRecordTestAccess::Pixels(bare)->GetEntriesFast());

  NewPixel(1, ComponentSelector::eUnknown);
  NewPixel(2, ComponentSelector::eExists);
  NewPixel(3, ComponentSelector::eHasData);
  NewChannel(1).SetStatus(fevt::Channel::eUnknown);
  NewChannel(2).SetStatus(fevt::Channel::eVeto);
  fdtest::KeyFile file;
  const auto read = file.RoundTrip(io::Telescope_ROOT(&Telescope()));
  EXPECT_EQ(2, FdRecordTestAccess::Channels(*read)->GetEntriesFast());
  EXPECT_EQ(2, FdRecordTestAccess::Pixels(*read)->GetEntriesFast());

  fevt::FEvent out;
  out.MakeEye(1);
  out.GetEye(1).MakeTelescope(2);
  fevt::Telescope& telescope = out.GetEye(1).GetTelescope(2);
  read->Fill(&telescope);
  // The count of active channels includes channel 1, whose status is unknown.
  EXPECT_EQ(2u, telescope.GetNActiveChannels());
  EXPECT_EQ(fevt::Channel::eUnknown, telescope.GetChannel(1).GetStatus());
  EXPECT_EQ(fevt::Channel::eVeto, telescope.GetChannel(2).GetStatus());
  EXPECT_EQ(2u, telescope.GetNActivePixels());
  EXPECT_FALSE(telescope.HasPixel(1, ComponentSelector::eUnknown));
  EXPECT_EQ(ComponentSelector::eExists, telescope.GetPixel(2).GetStatus());
  EXPECT_EQ(ComponentSelector::eHasData, telescope.GetPixel(3).GetStatus());

  fevt::FEvent outBare;
  outBare.MakeEye(1);
  outBare.GetEye(1).MakeTelescope(2);
  file.RoundTrip(bare)->Fill(&outBare.GetEye(1).GetTelescope(2));
  EXPECT_EQ(0u, outBare.GetEye(1).GetTelescope(2).GetNActiveChannels());
  EXPECT_EQ(0u, outBare.GetEye(1).GetTelescope(2).GetNActivePixels());
}


TEST_F(FdComponents, DefaultRecordsAreWhatOlderFilesReadAs)
{
  io::Eye_ROOT().Fill(&Eye());
  EXPECT_EQ(ComponentSelector::eHasData, Eye().GetStatus());
  // Set to something else first, so that "unknown" afterwards can only come from the default
  // record.
  Telescope().SetRawTelPointing("down");
  io::Telescope_ROOT().Fill(&Telescope());
  EXPECT_EQ("unknown", Telescope().GetRawTelPointing());
  EXPECT_EQ(ComponentSelector::eHasData, Telescope().GetStatus());
  EXPECT_FALSE(Telescope().HasSimData());
  EXPECT_FALSE(Telescope().HasTriggerData());
}


TEST_F(FdComponents, ReadingFillsTheHeaderAnEyeAlreadyHas)
{
  Eye().MakeHeader();
  Eye().GetHeader().SetRunNumber(77);
  const io::Eye_ROOT record(&Eye());

  fevt::FEvent out;
  out.MakeEye(1);
  out.GetEye(1).MakeHeader();
  // Keeps the header's address to show that Fill writes into the existing object. Replacing it
  // would leave references held by callers dangling.
  const fevt::EyeHeader* const before = &out.GetEye(1).GetHeader();
  record.Fill(&out.GetEye(1));
  EXPECT_EQ(before, &out.GetEye(1).GetHeader());
  EXPECT_EQ(77u, out.GetEye(1).GetHeader().GetRunNumber());
}


// The total decides whether a profile is stored at all: with only sources 1 and 2 the record has
// none, and with the total present the other sources are stored along with it.
TEST_F(FdComponents, EyeLightProfileIsWrittenOnlyWithTheTotal)
{
  fdtest::KeyFile file;
  Eye().MakeRecData();
  fevt::EyeRecData& rec = Eye().GetRecData();
  rec.MakeLightFlux(LightSource(1));
  rec.MakeLightFlux(LightSource(2));
  EXPECT_EQ(nullptr, FdRecordTestAccess::LightProfile(*file.RoundTrip(io::EyeRecData_ROOT(&rec))));

  fevt::FEvent both;
  both.MakeEye(1);
  both.GetEye(1).MakeRecData();
  fevt::EyeRecData& withTotal = both.GetEye(1).GetRecData();
  withTotal.MakeLightFlux(fevt::FdConstants::eTotal);
  // The total gets 3 and the background 4, so swapped sources would show.
  withTotal.GetLightFlux(fevt::FdConstants::eTotal) = Table(3);
  withTotal.MakeLightFlux(fevt::FdConstants::eBackground);
  withTotal.GetLightFlux(fevt::FdConstants::eBackground) = Table(4);
  const auto read = file.RoundTrip(io::EyeRecData_ROOT(&withTotal));
  ASSERT_NE(nullptr, FdRecordTestAccess::LightProfile(*read));
  fevt::FEvent out;
  out.MakeEye(1);
  out.GetEye(1).MakeRecData();
  read->Fill(&out.GetEye(1).GetRecData());
  const fevt::EyeRecData& outRec = out.GetEye(1).GetRecData();
  ASSERT_TRUE(outRec.HasLightFlux(fevt::FdConstants::eTotal));
  ASSERT_TRUE(outRec.HasLightFlux(fevt::FdConstants::eBackground));
  EXPECT_FALSE(outRec.HasLightFlux(LightSource(1)));
  EXPECT_EQ(3, *outRec.GetLightFlux(fevt::FdConstants::eTotal).YBegin());
  EXPECT_EQ(4, *outRec.GetLightFlux(fevt::FdConstants::eBackground).YBegin());
}


// The light profile again depends on the total, but the collection efficiency is stored
// independently of it. The numbers of degrees of freedom are integers in the event and doubles in
// the record.
TEST_F(FdComponents, TelescopeReconstructionKeepsEfficiencyWithoutTotalAndCountsAsDoubles)
{
  Telescope().MakeRecData();
  fevt::TelescopeRecData& rec = Telescope().GetRecData();
  rec.SetSDPFitChiSquare(1.5, 7);
  rec.SetTimeFitChiSquare(2.5, 9);
  rec.SetZeta(0.25);
  rec.MakeLightFlux(fevt::FdConstants::eBackground);
  rec.MakeLightCollectionEfficiency();
  rec.GetLightCollectionEfficiency().AddTabulatedFunctionErrors(Table(0.8), 3);
  // The inner lists differ in length, so the nesting has to be kept and not just the sequence of
  // pixel ids.
  rec.GetPixelsInZetaOverTime() = { { 1, 2 }, { 3 } };
  rec.SetSpotFarFromBorderTimeRanges({ { 1.5, 2.5 }, { 3.5, 4.5 } });

  fdtest::KeyFile file;
  const auto read = file.RoundTrip(io::TelescopeRecData_ROOT(&rec));
  EXPECT_EQ(7.0, FdRecordTestAccess::SDPFitNDof(*read));
  EXPECT_EQ(9.0, FdRecordTestAccess::TimeFitNDof(*read));
  EXPECT_EQ(nullptr, FdRecordTestAccess::LightProfile(*read));
  ASSERT_NE(nullptr, FdRecordTestAccess::LightCollectionEfficiency(*read));

  fevt::TelescopeRecData out;
  EXPECT_EQ(0, read->Fill(&out));
  EXPECT_EQ(7u, out.GetSDPFitNDof());
  EXPECT_EQ(9u, out.GetTimeFitNDof());
  EXPECT_EQ(0.25, out.GetZeta());
  EXPECT_FALSE(out.HasLightFlux(fevt::FdConstants::eBackground));
  ASSERT_TRUE(out.HasLightCollectionEfficiency());
  ASSERT_TRUE(out.GetLightCollectionEfficiency().HasLabel(3));
  const utl::TabulatedFunctionErrors& efficiency = out.GetLightCollectionEfficiency().GetTabulatedFunctionErrors(3);
  EXPECT_EQ(0.8, *efficiency.YBegin());
  // Table() chooses neither the interpolation order nor the tolerance, so these are the values a
  // table has after reading when nothing was set explicitly.
  EXPECT_EQ(1u, efficiency.GetInterpolationOrder());
  EXPECT_EQ(0.001, efficiency.GetBoundaryTolerance());
  EXPECT_EQ(rec.GetPixelsInZetaOverTime(), out.GetPixelsInZetaOverTime());
  EXPECT_EQ(rec.GetSpotFarFromBorderTimeRanges(), out.GetSpotFarFromBorderTimeRanges());

  // counts a damaged file cannot mean give no undefined conversion
  FdRecordTestAccess::SDPFitNDof(*read) = -3;
  FdRecordTestAccess::TimeFitNDof(*read) = 1e300;
  // Fills an object that already holds 7 and 9, so the limits below must have replaced them. The
  // counts are clamped to the range of a 32-bit unsigned integer: -3 becomes 0 and 1e300 becomes
  // 4294967295.
  read->Fill(&out);
  EXPECT_EQ(0u, out.GetSDPFitNDof());
  EXPECT_EQ(4294967295u, out.GetTimeFitNDof());
}


TEST_F(FdComponents, PixelTracesAndPulse)
{
  fevt::Pixel& pixel = NewPixel(1);
  pixel.MakeSimData();
  pixel.MakeRecData();
  pixel.GetRecData().SetT_i(25.5, 0.5);
  pixel.GetRecData().SetPulseFound(false);
  fdtest::KeyFile file;
  const auto read = file.RoundTrip(io::Pixel_ROOT(pixel));
  io::PixelSimData_ROOT* const sim = FdRecordTestAccess::SimData(*read);
  ASSERT_NE(nullptr, sim);
  ASSERT_NE(nullptr, FdRecordTestAccess::PhotonTrace(*sim));
  // A pixel with simulation data but no traces keeps its trace holder, and only the map inside is
  // null. Reading has to check both levels.
  EXPECT_EQ(nullptr, FdRecordTestAccess::PhotonTrace(*sim)->GetMap());

  fevt::Pixel& out = NewPixel(2);
  read->Fill(out);
  ASSERT_TRUE(out.HasSimData());
  EXPECT_TRUE(TraceLabels(out.GetSimData()).empty());
  EXPECT_EQ(25.5, out.GetRecData().GetT_i().GetInterval());
  EXPECT_EQ(0.5, out.GetRecData().GetT_iError().GetInterval());
  // This false is the state of newly made reconstruction data. A stored false is not applied, as
  // the last part of this test shows.
  EXPECT_FALSE(out.GetRecData().PulseIsFound());
  EXPECT_FALSE(out.HasTriggerData());

  // a stored pulse not found leaves a found one as it was
  io::PixelRecData_ROOT notFound(&pixel.GetRecData());
  EXPECT_EQ(25.5, FdRecordTestAccess::T_i(notFound));
  fevt::Pixel& found = NewPixel(3);
  found.MakeRecData();
  found.GetRecData().SetPulseFound(true);
  notFound.Fill(&found.GetRecData());
  EXPECT_TRUE(found.GetRecData().PulseIsFound());
}


TEST_F(FdComponents, TelescopePhotonTracesBySourceAndLabel)
{
  Telescope().MakeSimData();
  fdtest::KeyFile file;
  // no source at all: no map (which ROOT's format stores as an empty one)
  io::TelescopeSimData_ROOT none(Telescope().GetSimData());
  // Checked on the record before it goes through the file, since afterwards the missing map can no
  // longer be told from an empty one.
  EXPECT_EQ(nullptr, FdRecordTestAccess::PhotonTraces(none));
  fevt::TelescopeSimData noneOut;
  file.RoundTrip(none)->Fill(noneOut);
  EXPECT_EQ(noneOut.PhotonTracesSourceBegin(), noneOut.PhotonTracesSourceEnd());

  fevt::TelescopeSimData& sim = Telescope().GetSimData();
  for (const int source : { 2, 6 })
    for (const int label : { 0, 1 }) {
      sim.MakePhotonTrace(LightSource(source), label, 2, 25);
      // Gives each trace its own value in bin 1: 20, 21, 60 and 61. A mix-up of source or label
      // then shows as a wrong number.
      sim.GetPhotonTrace(LightSource(source), label).Begin()[1] = 10 * source + label;
    }
  const auto read = file.RoundTrip(io::TelescopeSimData_ROOT(sim));
  ASSERT_NE(nullptr, FdRecordTestAccess::PhotonTraces(*read));
  // The outer map has one entry per source, so four traces give a size of 2; the labels are kept
  // inside each entry.
  EXPECT_EQ(2u, FdRecordTestAccess::PhotonTraces(*read)->size());

  fevt::TelescopeSimData out;
  read->Fill(out);
  for (const int source : { 2, 6 })
    for (const int label : { 0, 1 }) {
      SCOPED_TRACE(10 * source + label);
      ASSERT_TRUE(out.HasPhotonTrace(LightSource(source), label));
      const utl::TraceD& trace = out.GetPhotonTrace(LightSource(source), label);
      ASSERT_EQ(2u, trace.GetSize());
      EXPECT_EQ(25, trace.GetBinning());
      EXPECT_EQ(10 * source + label, trace.Begin()[1]);
    }

  // an empty source entry and a damaged one read back as no traces
  (*FdRecordTestAccess::PhotonTraces(*read))[9] = nullptr;
  (*FdRecordTestAccess::PhotonTraces(*read))[11] = new io::MultiTraceD_ROOT;
  // Reads into a new object so that traces from the first Fill can't hide what the added entries
  // do.
  fevt::TelescopeSimData again;
  read->Fill(again);
  EXPECT_FALSE(again.HasPhotonTrace(LightSource(9), 0));
  EXPECT_FALSE(again.HasPhotonTrace(LightSource(11), 0));
  EXPECT_TRUE(again.HasPhotonTrace(LightSource(6), 1));
}


TEST_F(FdComponents, DamagedArraysAndMapsAreSkippedWithAWarning)
{
  NewPixel(1).MakeSimData();
  Telescope().GetPixel(1).GetSimData().MakePhotonTrace(utl::TraceD(2, 1, 1), fevt::FdConstants::eTotal);
  io::Eye_ROOT eye(&Eye());
  TObjArray* const telescopes = FdRecordTestAccess::Telescopes(eye);
  // After these two calls slot 0 holds the real telescope, slot 1 an object of the wrong type,
  // slot 2 nothing and slot 3 a default telescope record.
  telescopes->AddAt(new io::TIntNumber(3), 1);
  telescopes->AddAt(new io::Telescope_ROOT, 3);
  io::Telescope_ROOT& telescope = static_cast<io::Telescope_ROOT&>(*telescopes->At(0));
  io::Pixel_ROOT& pixel = static_cast<io::Pixel_ROOT&>(*FdRecordTestAccess::Pixels(telescope)->At(0));
  TMap* const traces = FdRecordTestAccess::PhotonTrace(*FdRecordTestAccess::SimData(pixel))->GetMap();
  // The key is of the right type but the value is not a trace, so only the value check can reject
  // this entry.
  traces->Add(new io::TIntNumber(5), new io::TIntNumber(5));

  // The capture has to exist before Fill runs, because the warnings are issued while reading.
  testdata::LogCapture log;
  fevt::FEvent out;
  out.MakeEye(1);
  eye.Fill(&out.GetEye(1));
  EXPECT_TRUE(log.Contains("Slot 1 of a stored array holds no io::Telescope_ROOT"));
  EXPECT_TRUE(log.Contains("Slot 2 of a stored array holds no io::Telescope_ROOT"));
  EXPECT_TRUE(log.Contains("without a io::TraceD_ROOT value skipped"));
  // The two are telescope 2 from slot 0 and the default record from slot 3, whose status reads as
  // has data. Reading goes on past the bad slots instead of stopping at the first.
  EXPECT_EQ(2u, out.GetEye(1).GetNActiveTelescopes());
  const fevt::PixelSimData& sim = out.GetEye(1).GetTelescope(2).GetPixel(1).GetSimData();
  // Label 0 belongs to the trace made with eTotal, which survives the damaged neighbour with key
  // 5.
  EXPECT_EQ(std::vector<int>{ 0 }, TraceLabels(sim));
}


TEST(FdSltRecord, VectorsOfOtherLengthsLeaveDefaultsWithAWarning)
{
  const fevt::SLTData slt(3);
  io::SLTData_ROOT record(&slt);
  // Damages two vectors in different ways: one is too short for 3 columns, the other is empty.
  FdRecordTestAccess::RowMask(record).resize(1);
  FdRecordTestAccess::Spare(record).clear();
  testdata::LogCapture log;
  fevt::SLTData out;
  record.Fill(&out);
  EXPECT_TRUE(log.Contains("SLT data of 3 columns with vectors of other lengths"));
  // The number of columns is still taken from the record; only the contents stay at their
  // defaults, so no spare is set.
  EXPECT_EQ(3, out.GetSize());
  EXPECT_FALSE(out.HasSpare(3));
}
