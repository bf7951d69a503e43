/*
 * Checks that shared file paths are directory, slash, then name.
 */
#include <gtest/gtest.h>
#include "common/SharedData.h"

TEST(Build, SharedDataLookupIsStable)
{
  EXPECT_EQ(testdata::SharedFile("x"), testdata::SharedDir() + "/x");
}
