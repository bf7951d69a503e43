/*
 * Tests a keyed parameter store on its own and then through SdFootprintData, which passes its
 * parameter calls on to such a store. Keys are listed in ascending order whatever the order of
 * writing, a second write replaces the first, and reading an unset key throws.
 */
#include <sevt/SdFootprintData.h>
#include <utl/NonExistentComponentException.h>
#include <utl/ParameterStorage.h>

#include <gtest/gtest.h>

using namespace sevt;
using namespace sevt::SdFootprintEnumerations;


TEST(ParameterStorage, KeysComeBackAscendingAndValuesOverwrite)
{
  utl::ParameterStorage<Parameter, double, double> storage;
  EXPECT_TRUE(storage.GetEnumVector().empty());
  // The largest key goes in first, so ascending output cannot come from insertion order.
  storage.SetParameter(eUserDefined4, 4);
  storage.SetParameter(eEarlyAoPProduct, 0.5);
  storage.SetParameter(eEarlyAoPSum, 1.5);
  storage.SetParameter(eEarlyAoPProduct, 7);

  const std::vector<Parameter> keys = storage.GetEnumVector();
  ASSERT_EQ(3u, keys.size());
  EXPECT_EQ(eEarlyAoPProduct, keys[0]);
  EXPECT_EQ(eEarlyAoPSum, keys[1]);
  // Pins the numeric value of eUserDefined4. The error text in the next test likewise depends on
  // eUserDefined2 being 100001.
  EXPECT_EQ(100003, keys[2]);
  EXPECT_EQ(7, storage.GetParameter(eEarlyAoPProduct));
  EXPECT_TRUE(storage.HasParameter(eUserDefined4));
  EXPECT_FALSE(storage.HasParameter(eUserDefined5));
}


TEST(ParameterStorage, UnsetParameterNamesItsKey)
{
  const utl::ParameterStorage<Parameter, double, double> storage;
  try {
    storage.GetParameter(eUserDefined2);
    // Reached only if the read did not throw.
    FAIL() << "an unset parameter was read";
  } catch (const utl::NonExistentComponentException& e) {
    EXPECT_STREQ("Tried to get an unset parameter (100001) from ParameterStorage.", e.what());
  }
}


TEST(SdFootprintData, DefaultsAndForwardingToTheStorage)
{
  SdFootprintData footprint;
  EXPECT_EQ(0, footprint.GetLength());
  EXPECT_EQ(0, footprint.GetWidth());
  EXPECT_EQ(0, footprint.GetSpeed());
  EXPECT_EQ(0, footprint.GetSpeedStandardDeviation());
  EXPECT_EQ(0, footprint.GetTOTFraction());
  EXPECT_EQ(0, footprint.GetAreaOverPeakAsymmetry());
  EXPECT_EQ(eNotAligned, footprint.GetAlignment());
  EXPECT_TRUE(footprint.GetParameterVector().empty());

  footprint.SetSpeed(0.3, 0.02);
  EXPECT_EQ(0.3, footprint.GetSpeed());
  EXPECT_EQ(0.02, footprint.GetSpeedStandardDeviation());
  footprint.SetParameter(eUserDefined3, 3);
  footprint.SetParameter(eEarlyAoPSum, 1);
  const std::vector<Parameter> keys = footprint.GetParameterVector();
  ASSERT_EQ(2u, keys.size());
  EXPECT_EQ(eEarlyAoPSum, keys[0]);
  EXPECT_EQ(eUserDefined3, keys[1]);
  EXPECT_EQ(3, footprint.GetParameter(eUserDefined3));
  // An unset parameter throws even when others are set, unlike the plain fields above, which read
  // as 0 before they are written.
  EXPECT_THROW(footprint.GetParameter(eEarlyAoPProduct), utl::NonExistentComponentException);
}
