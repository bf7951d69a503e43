/*
 * Checks three small helpers: a plural suffix, a truth test built on BoolCast, and a value paired
 * with a validity flag.
 */
#include <gtest/gtest.h>

#include <utl/Plural.h>
#include <utl/SafeBoolCast.h>
#include <utl/Validated.h>

#include <string>
#include <vector>

namespace {

  // Passes itself as the template argument, which lets the base reach its BoolCast.
  struct Flag : public utl::SafeBoolCast<Flag> {
    explicit Flag(bool on) : fOn(on) { }
    bool BoolCast() const { return fOn; }
    bool fOn;
  };

}

TEST(Plural, SuffixOnlyAboveOne)
{
  const struct { int fN; const char* fSuffix; } cases[] = {
    { 2, "s" }, { 100, "s" }, { 1, "" }, { 0, "" }, { -5, "" }
  };
  for (const auto& c : cases)
    EXPECT_STREQ(utl::Plural(c.fN), c.fSuffix) << c.fN;
}

TEST(SafeBoolCast, FollowsBoolCast)
{
  const Flag on(true);
  const Flag off(false);
  EXPECT_TRUE(on);
  EXPECT_FALSE(off);
  EXPECT_TRUE(!off);
  EXPECT_TRUE(on && !off);
}

TEST(Validated, FlagAndValueAreIndependent)
{
  utl::Validated<std::vector<double>> v;
  EXPECT_FALSE(v.IsValid());
  EXPECT_TRUE(v.Get().empty());
  v.Set({ 1, 2 });
  EXPECT_TRUE(v.IsValid());
  // Clears the flag but leaves the value 1, 2 in place, so callers must ask IsValid before
  // trusting Get.
  v.SetValid(false);
  EXPECT_FALSE(v.IsValid());
  EXPECT_EQ(v.Get(), (std::vector<double>{ 1, 2 }));
  // Assigning a plain value replaces the old one and sets the flag again.
  v = std::vector<double>{ 3 };
  EXPECT_TRUE(v.IsValid());
  EXPECT_EQ(v.Get().size(), 1u);

  const utl::Validated<std::string> s("id");
  EXPECT_TRUE(s.IsValid());
  EXPECT_EQ(s.Get(), "id");
}
