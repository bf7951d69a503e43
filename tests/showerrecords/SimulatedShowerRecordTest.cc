// Simulated shower record: values, profiles, photon sets, fit and laser data.

#include "RecordRoundTrip.h"
#include "ShowerRecordTestAccess.h"
#include "ShowerTestEvents.h"

#include <io/MultiTabulatedFunction_ROOT.h>
#include <io/ShowerSimData_ROOT.h>
#include <io/TIntNumber.h>
#include <io/TabulatedFunction_ROOT.h>

#include <evt/GaisserHillas4Parameter.h>
#include <evt/LaserData.h>
#include <evt/ShowerSimData.h>
#include <utl/Particle.h>
#include <utl/TimeStamp.h>

#include <TMap.h>
#include <TObject.h>
#include <TObjString.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using io::ShowerRecordTestAccess;
using io::ShowerSimData_ROOT;
using namespace showertest;

namespace {

  // Writes the record to a scratch file, reads it and fills a new shower from it. A missing record
  // or a nonzero result from Fill is reported as a failure without stopping the test, since an
  // ASSERT cannot be used in a function that returns a value. If nothing was read, the caller gets
  // a default shower.
  evt::ShowerSimData
  ReadBack(const ShowerSimData_ROOT& record)
  {
    const auto read = RoundTrip(record);
    EXPECT_TRUE(read);
    evt::ShowerSimData back;
    if (read) {
      EXPECT_EQ(read->Fill(&back), 0);
    }
    return back;
  }

}


TEST(SimulatedShowerRecord, FullShowerComesBackThroughTheAccessors)
{
  const evt::ShowerSimData sim = MakeFullSimShower();
  ExpectSimShowerAsWritten(sim, ReadBack(ShowerSimData_ROOT(&sim)));
}


TEST(SimulatedShowerRecord, TimeStampIsCutToWholeNanosecondsAndAlwaysComesBack)
{
  struct Case {
    bool fHasTime;
    utl::TimeStamp fTime;
    UInt_t fSecond;
    UInt_t fNanosecond;
  };
  // 999.9 is cut to 999 and 0.4 to 0. A shower without a time stamp is stored as second 0,
  // nanosecond 0.
  const Case cases[] = {
    { true, utl::TimeStamp(12, 999.9), 12, 999 },
    { true, utl::TimeStamp(1000000000, 0.4), 1000000000, 0 },
    { false, utl::TimeStamp(), 0, 0 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fSecond);
    evt::ShowerSimData sim = MakeBareSimShower();
    if (c.fHasTime)
      sim.MakeTimeStamp(c.fTime);
    // Not const, as the accessors for the time members return references that can be written
    // through.
    ShowerSimData_ROOT record(&sim);
    EXPECT_EQ(ShowerRecordTestAccess::TimeSecond(record), c.fSecond);
    EXPECT_EQ(ShowerRecordTestAccess::TimeNanosecond(record), c.fNanosecond);
    const evt::ShowerSimData back = ReadBack(record);
    // Holds for the last case too: zeros in the record come back as a time stamp of zero, so after
    // reading, an unset time can no longer be told from a zero one.
    ASSERT_TRUE(back.HasTimeStamp());
    EXPECT_EQ(back.GetTimeStamp().GetGPSSecond(), c.fSecond);
    EXPECT_EQ(back.GetTimeStamp().GetGPSNanoSecond(), double(c.fNanosecond));
  }
}


TEST(SimulatedShowerRecord, OnlyPresentPartsAreStored)
{
  evt::ShowerSimData sim = MakeBareSimShower();
  sim.MakeLongitudinalProfile(MakeFunction(1), Sim::eCharged);
  // dE/dX has a slot of its own, the last of the six, apart from the profiles made by type.
  sim.MakedEdX(MakeFunction(2));
  const ShowerSimData_ROOT record(&sim);
  EXPECT_EQ(ShowerRecordTestAccess::StoredProfiles(record),
            (std::vector<bool>{ true, false, false, false, false, true }));
  EXPECT_EQ(ShowerRecordTestAccess::StoredPhotonSets(record), std::vector<bool>(4, false));

  const evt::ShowerSimData back = ReadBack(record);
  EXPECT_TRUE(back.HasdEdX());
  EXPECT_TRUE(back.HasLongitudinalProfile(Sim::eCharged));
  EXPECT_FALSE(back.HasLongitudinalProfile(Sim::eMuon));
  EXPECT_FALSE(back.HasPosition());
  EXPECT_FALSE(back.HasDirection());
  EXPECT_FALSE(back.HasGHParameters());
  EXPECT_FALSE(back.HasLaserData());
  // Equal begin and end iterators mean that there are no wavelengths.
  EXPECT_EQ(back.FirstFluorescenceWavelength(), back.LastFluorescenceWavelength());
  EXPECT_EQ(back.FirstCherenkovBeamProductionWavelength(), back.LastCherenkovBeamProductionWavelength());
  EXPECT_EQ(back.GetEnergyCutoff(Sim::eElectron), 2.5e5);
  EXPECT_EQ(back.GetEnergyCutoff(Sim::eMuon), 1e8);
}


TEST(SimulatedShowerRecord, PhotonMapEntriesOfAnotherKindAreNotTaken)
{
  struct Case {
    const char* fName;
    bool fLabelKey;
    bool fFunctionValue;
  };
  // Each case spoils one half of the pair and keeps the other valid, so the key and the value are
  // tested separately.
  const Case cases[] = {
    { "foreign key", false, true },
    { "foreign value", true, false },
  };
  const utl::TabulatedFunction photons = MakeFunction(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    const evt::ShowerSimData sim = MakeBareSimShower();
    ShowerSimData_ROOT record(&sim);
    // as a damaged or foreign file may hold it; the record owns what it points to
    auto* const set = new io::MultiTabulatedFunction_ROOT(sim.FirstFluorescenceWavelength(),
                                                          sim.LastFluorescenceWavelength());
    ShowerRecordTestAccess::FluorescencePhotons(record) = set;
    // The cast gives both branches of the conditional a common type, as the two classes are
    // unrelated pointers otherwise.
    TObject* const key = c.fLabelKey ? static_cast<TObject*>(new io::TIntNumber(337)) : new TObjString("337");
    TObject* const value = c.fFunctionValue ? static_cast<TObject*>(new io::TabulatedFunction_ROOT(&photons))
                                            : new TObjString("photons");
    set->GetMap()->Add(key, value);

    evt::ShowerSimData back;
    // Fill is called on the record in memory, without a file. The odd entry must be passed over
    // and not reported as an error, hence 0 and an empty range.
    EXPECT_EQ(record.Fill(&back), 0);
    EXPECT_EQ(back.FirstFluorescenceWavelength(), back.LastFluorescenceWavelength());
  }
}
