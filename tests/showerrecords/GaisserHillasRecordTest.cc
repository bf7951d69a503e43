// Gaisser-Hillas fit records and the list of alternative fits.

#include "RecordRoundTrip.h"
#include "ShowerRecordTestAccess.h"

#include <io/GaisserHillasParameters_ROOT.h>
#include <io/MultipleGaisserHillasParameters_ROOT.h>

#include <evt/GaisserHillas2Parameter.h>
#include <evt/GaisserHillas4Parameter.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/MultipleGaisserHillasParameters.h>

#include <gtest/gtest.h>

#include <memory>

using io::GaisserHillasParameters_ROOT;
using io::MultipleGaisserHillasParameters_ROOT;
using io::ShowerRecordTestAccess;
using showertest::RoundTrip;

namespace {

  // Sets the part that all forms of the fit share. ExpectCommon checks the same numbers, so the
  // two have to be changed together.
  void
  SetCommon(evt::VGaisserHillasParameter& gh)
  {
    gh.SetXMax(750, 12);
    gh.SetNMax(3e9, 2e8, true);
    // Not checked by ExpectCommon, since filling a fit from a record leaves the correlations at
    // their defaults.
    gh.SetNMaxXMaxCorrelation(0.3);
    gh.SetChiSquare(41.5, 37);
  }

  // All correlations differ from one another and from the 0.3 in SetCommon, so that two swapped
  // fields would be noticed.
  evt::GaisserHillas4Parameter
  MakeFourParameterFit()
  {
    evt::GaisserHillas4Parameter gh;
    SetCommon(gh);
    gh.SetXZero(-50, 5);
    gh.SetLambda(60, 3);
    gh.SetNMaxLambdaCorrelation(0.1);
    gh.SetNMaxX0Correlation(0.2);
    gh.SetXMaxLambdaCorrelation(0.4);
    gh.SetXMaxX0Correlation(0.5);
    gh.SetLambdaX0Correlation(0.6);
    return gh;
  }

  evt::GaisserHillas6Parameter
  MakeSixParameterFit()
  {
    evt::GaisserHillas6Parameter gh;
    SetCommon(gh);
    gh.SetXZero(-20, 2);
    gh.SetA(55, 1.5);
    gh.SetB(0.01, 0.001);
    gh.SetC(-1e-6, 1e-7);
    return gh;
  }

  /// Another concrete form, unknown to the record.
  class OtherFit : public evt::GaisserHillas2Parameter { };

  // Fill creates the fit itself and hands it back through the pointer; the caller owns it, hence
  // the unique_ptr. The result stays null if Fill makes nothing, which the casts in the tests then
  // turn into a failure.
  std::unique_ptr<evt::VGaisserHillasParameter>
  FillFrom(const GaisserHillasParameters_ROOT& record)
  {
    evt::VGaisserHillasParameter* made = nullptr;
    // The non-fatal form is needed because the ASSERT macros work only in functions returning
    // void.
    EXPECT_EQ(record.Fill(&made), 0);
    return std::unique_ptr<evt::VGaisserHillasParameter>(made);
  }

  // Compares exactly, since the values are meant to pass through the record without any rounding.
  void
  ExpectCommon(const evt::VGaisserHillasParameter& gh)
  {
    EXPECT_EQ(gh.GetXMax(), 750);
    EXPECT_EQ(gh.GetXMaxError(), 12);
    EXPECT_EQ(gh.GetNMax(), 3e9);
    EXPECT_EQ(gh.GetNMaxError(), 2e8);
    EXPECT_TRUE(gh.IsdEdXProfile());
    EXPECT_EQ(gh.GetChiSquare(), 41.5);
    EXPECT_EQ(gh.GetNdof(), 37u);
  }

}


TEST(GaisserHillasRecord, FourParameterFitStoresLambdaInAAndComesBackWithDefaultCorrelations)
{
  const evt::GaisserHillas4Parameter fit = MakeFourParameterFit();
  GaisserHillasParameters_ROOT written(&fit);
  EXPECT_EQ(ShowerRecordTestAccess::GHtype(written), 2);
  // Lambda, 60 with error 3, sits in the field named A. What A means therefore depends on the
  // stored form, which has to be looked at first.
  EXPECT_EQ(ShowerRecordTestAccess::A(written), 60);
  EXPECT_EQ(ShowerRecordTestAccess::AError(written), 3);
  EXPECT_EQ(ShowerRecordTestAccess::RhoNMaxXMax(written), 0.3);
  // The order is NMax-lambda, NMax-X0, XMax-lambda, XMax-X0, lambda-X0. The NMax-XMax value of 0.3
  // is shared by all forms and kept apart from this list.
  EXPECT_EQ(ShowerRecordTestAccess::FormCorrelations(written), (std::vector<double>{ 0.1, 0.2, 0.4, 0.5, 0.6 }));

  const auto read = RoundTrip(written);
  ASSERT_TRUE(read);
  // The correlations do survive in the record that is read back; it is the step from record to
  // fit, checked at the end, that does not pass them on.
  EXPECT_EQ(ShowerRecordTestAccess::FormCorrelations(*read), (std::vector<double>{ 0.1, 0.2, 0.4, 0.5, 0.6 }));
  const auto gh = FillFrom(*read);
  // The cast yields null if Fill chose another class, so it checks the concrete type and gives
  // access to the members of this form.
  const auto* const gh4 = dynamic_cast<const evt::GaisserHillas4Parameter*>(gh.get());
  ASSERT_TRUE(gh4);
  ExpectCommon(*gh4);
  EXPECT_EQ(gh4->GetXZero(), -50);
  EXPECT_EQ(gh4->GetXZeroError(), 5);
  EXPECT_EQ(gh4->GetLambda(), 60);
  EXPECT_EQ(gh4->GetLambdaError(), 3);

  // A fit fresh from its constructor serves as the reference, so the test does not depend on what
  // the default values are.
  const evt::GaisserHillas4Parameter defaults;
  EXPECT_EQ(gh4->GetNMaxXMaxCorrelation(), defaults.GetNMaxXMaxCorrelation());
  EXPECT_EQ(gh4->GetNMaxLambdaCorrelation(), defaults.GetNMaxLambdaCorrelation());
  EXPECT_EQ(gh4->GetNMaxX0Correlation(), defaults.GetNMaxX0Correlation());
  EXPECT_EQ(gh4->GetXMaxLambdaCorrelation(), defaults.GetXMaxLambdaCorrelation());
  EXPECT_EQ(gh4->GetXMaxX0Correlation(), defaults.GetXMaxX0Correlation());
  EXPECT_EQ(gh4->GetLambdaX0Correlation(), defaults.GetLambdaX0Correlation());
}


TEST(GaisserHillasRecord, SixParameterFitKeepsItsShape)
{
  const evt::GaisserHillas6Parameter fit = MakeSixParameterFit();
  const GaisserHillasParameters_ROOT written(&fit);
  const auto read = RoundTrip(written);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetGHtype(), GaisserHillasParameters_ROOT::e6Parameter);
  const auto gh = FillFrom(*read);
  const auto* const gh6 = dynamic_cast<const evt::GaisserHillas6Parameter*>(gh.get());
  ASSERT_TRUE(gh6);
  ExpectCommon(*gh6);
  EXPECT_EQ(gh6->GetXZero(), -20);
  EXPECT_EQ(gh6->GetXZeroError(), 2);
  EXPECT_EQ(gh6->GetA(), 55);
  EXPECT_EQ(gh6->GetAError(), 1.5);
  // 0.01, like the values around it, has no exact binary form, so any passage through single
  // precision would fail here.
  EXPECT_EQ(gh6->GetB(), 0.01);
  EXPECT_EQ(gh6->GetBError(), 0.001);
  EXPECT_EQ(gh6->GetC(), -1e-6);
  EXPECT_EQ(gh6->GetCError(), 1e-7);
}


TEST(GaisserHillasRecord, TwoParameterFitStoresNoShape)
{
  evt::GaisserHillas2Parameter fit;
  SetCommon(fit);
  GaisserHillasParameters_ROOT written(&fit);
  EXPECT_EQ(ShowerRecordTestAccess::GHtype(written), 1);
  // Fields that this form does not use are written as zero, including all five correlations.
  EXPECT_EQ(ShowerRecordTestAccess::XZero(written), 0);
  EXPECT_EQ(ShowerRecordTestAccess::XZeroError(written), 0);
  EXPECT_EQ(ShowerRecordTestAccess::A(written), 0);
  EXPECT_EQ(ShowerRecordTestAccess::B(written), 0);
  EXPECT_EQ(ShowerRecordTestAccess::C(written), 0);
  EXPECT_EQ(ShowerRecordTestAccess::FormCorrelations(written), std::vector<double>(5, 0));

  const auto gh = FillFrom(*RoundTrip(written));
  ASSERT_TRUE(dynamic_cast<const evt::GaisserHillas2Parameter*>(gh.get()));
  ExpectCommon(*gh);
}


TEST(GaisserHillasRecord, FormIsTakenFromTheConcreteClassAndUnknownFormsReadAsTwoParameters)
{
  // A class derived from a known form is still that form.
  const OtherFit derived;
  EXPECT_EQ(GaisserHillasParameters_ROOT(&derived).GetGHtype(), GaisserHillasParameters_ROOT::e2Parameter);

  // Stored forms 0 (written from a fit of another class) and values this
  // reader does not know come back as two-parameter fits with the shared part.
  for (const int type : { 0, 4, -1, 99 }) {
    // Names the stored form in each failure message; a failure inside ExpectCommon would otherwise
    // not tell which pass of the loop it came from.
    SCOPED_TRACE(type);
    const evt::GaisserHillas4Parameter fit = MakeFourParameterFit();
    GaisserHillasParameters_ROOT record(&fit);
    // Only the form is overwritten. The record still holds lambda and the start point of a
    // four-parameter fit, and reading must disregard them.
    ShowerRecordTestAccess::GHtype(record) = type;
    const auto gh = FillFrom(*RoundTrip(record));
    ASSERT_TRUE(dynamic_cast<const evt::GaisserHillas2Parameter*>(gh.get()));
    ExpectCommon(*gh);
  }
}


TEST(MultipleGaisserHillasRecord, FitsComeBackInOrderReplacingTheTargetsFits)
{
  evt::MultipleGaisserHillasParameters list;
  list.SetChi2Improvement(7.5);
  // The forms are added as six, four and two parameters, so a list that came back regrouped or in
  // another order would be noticed.
  list.Add(MakeSixParameterFit());
  list.Add(MakeFourParameterFit());
  evt::GaisserHillas2Parameter two;
  SetCommon(two);
  list.Add(two);

  const auto read = RoundTrip(MultipleGaisserHillasParameters_ROOT(&list));
  ASSERT_TRUE(read);

  evt::MultipleGaisserHillasParameters target;
  // Four fits in the target against three in the record: appending would give 7 and overwriting in
  // place would leave 4, so the size of 3 expected below shows that the old ones are gone.
  target.Add(two);
  target.Add(two);
  target.Add(two);
  target.Add(two);
  EXPECT_EQ(read->Fill(&target), 0);
  EXPECT_EQ(target.GetChi2Improvement(), 7.5);
  const auto& fits = target.GetVirtualParameters();
  // Fatal check, because the elements 0 to 2 are accessed next.
  ASSERT_EQ(fits.size(), 3u);
  // Dereferencing and taking the address again gives the plain pointer that dynamic_cast needs.
  const auto* const first = dynamic_cast<const evt::GaisserHillas6Parameter*>(&*fits[0]);
  const auto* const second = dynamic_cast<const evt::GaisserHillas4Parameter*>(&*fits[1]);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_TRUE(dynamic_cast<const evt::GaisserHillas2Parameter*>(&*fits[2]));
  EXPECT_EQ(first->GetC(), -1e-6);
  EXPECT_EQ(second->GetLambda(), 60);
  for (const auto& fit : fits)
    ExpectCommon(*fit);
}


TEST(MultipleGaisserHillasRecord, EmptyListEmptiesTheTargetAndDefaultImprovementIsHuge)
{
  evt::MultipleGaisserHillasParameters list;
  list.SetChi2Improvement(2);
  MultipleGaisserHillasParameters_ROOT record(&list);
  EXPECT_TRUE(ShowerRecordTestAccess::Fits(record).empty());
  EXPECT_EQ(ShowerRecordTestAccess::Chi2Improvement(record), 2);

  evt::MultipleGaisserHillasParameters target;
  // The target starts with one fit, so Fill has to clear it even when the record has none to add.
  target.Add(MakeFourParameterFit());
  RoundTrip(record)->Fill(&target);
  EXPECT_TRUE(target.GetVirtualParameters().empty());
  EXPECT_EQ(target.GetChi2Improvement(), 2);

  // what a record from a file without the improvement reads as
  MultipleGaisserHillasParameters_ROOT old;
  EXPECT_EQ(ShowerRecordTestAccess::Chi2Improvement(old), 1e99);
}
