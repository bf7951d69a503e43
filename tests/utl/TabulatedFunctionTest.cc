/*
 * Checks tables of x and y points, with and without errors, and the labelled collections that hold
 * such tables. Points arrive through the constructor, PushBack, FillTable or SwapTable, and arrays
 * of unequal length are refused without changing the table. Interpolation order and boundary
 * tolerance travel with a copy or an assignment. The collections store copies of the functions
 * given to them.
 */
#include <gtest/gtest.h>

#include <utl/MultiTabulatedFunction.h>
#include <utl/MultiTabulatedFunctionErrors.h>
#include <utl/NorixException.h>
#include <utl/TabulatedFunction.h>
#include <utl/TabulatedFunctionErrors.h>

#include <vector>

using utl::TabulatedFunction;
using utl::TabulatedFunctionErrors;
typedef std::vector<double> Values;

TEST(TabulatedFunction, PointsAndSettings)
{
  const TabulatedFunction f(Values{ 1, 2 }, Values{ 10, 20 }, 2, 0.5);
  EXPECT_EQ(f.GetNPoints(), 2u);
  EXPECT_EQ(f[0].X(), 1);
  EXPECT_EQ(f[0].Y(), 10);
  EXPECT_EQ(f[1].Y(), 20);
  EXPECT_EQ(Values(f.XBegin(), f.XEnd()), (Values{ 1, 2 }));
  EXPECT_EQ(Values(f.YBegin(), f.YEnd()), (Values{ 10, 20 }));

  TabulatedFunction copy(f);
  // Starts with other settings, so the loop shows that assignment replaces the order and tolerance
  // as well as the points.
  TabulatedFunction assigned(1, 0.001);
  assigned = f;
  for (const TabulatedFunction* g : { &copy, &assigned }) {
    EXPECT_EQ(g->GetInterpolationOrder(), 2u);
    EXPECT_EQ(g->GetBoundaryTolerance(), 0.5);
    EXPECT_EQ(g->GetNPoints(), 2u);
  }
  // Removes the points but keeps the interpolation order. The points of f stay, since the copy has
  // its own arrays.
  copy.Clear();
  EXPECT_EQ(copy.GetNPoints(), 0u);
  EXPECT_EQ(copy.GetInterpolationOrder(), 2u);
  EXPECT_EQ(f.GetNPoints(), 2u);
}

TEST(TabulatedFunction, RefillFromAnotherIsEqual)
{
  TabulatedFunction f(1, 0.001);
  f.PushBack(0.5, 3);
  f.PushBack(1.5, 4);
  // A smaller x after 1.5 is accepted and stays last: points keep the order in which they were
  // added and are not sorted.
  f.PushBack(-1, 5);
  TabulatedFunction g(1, 0.001);
  g.FillTable(Values(f.XBegin(), f.XEnd()), Values(f.YBegin(), f.YEnd()));
  ASSERT_EQ(g.GetNPoints(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g[i].X(), f[i].X());
    EXPECT_EQ(g[i].Y(), f[i].Y());
  }

  // Swapping in hands the arrays over and takes the points held in exchange.
  Values x{ 7, 8 };
  Values y{ 70, 80 };
  g.SwapTable(x, y);
  EXPECT_EQ(Values(g.XBegin(), g.XEnd()), (Values{ 7, 8 }));
  EXPECT_EQ(Values(g.YBegin(), g.YEnd()), (Values{ 70, 80 }));
  EXPECT_EQ(x, (Values{ 0.5, 1.5, -1 }));
  EXPECT_EQ(y, (Values{ 3, 4, 5 }));
}

TEST(TabulatedFunction, BadInputRaises)
{
  // Holds one point beforehand, so that the checks can show a refused fill or swap leaves it in
  // place.
  TabulatedFunction f(Values{ 1 }, Values{ 2 });
  EXPECT_THROW(f.FillTable(Values{ 1, 2 }, Values{ 1 }), utl::NorixException);
  EXPECT_EQ(f.GetNPoints(), 1u);
  Values x{ 1, 2 };
  Values y{ 1 };
  EXPECT_THROW(f.SwapTable(x, y), utl::NorixException);
  EXPECT_EQ(f.GetNPoints(), 1u);
  // Still 2, so the lengths are compared before anything is exchanged and the caller keeps its
  // arrays.
  EXPECT_EQ(x.size(), 2u);
  EXPECT_THROW(TabulatedFunction(Values{ 1 }, Values{}), utl::NorixException);
  // With one point only index 0 is valid; the indices just above and just below it must raise.
  EXPECT_THROW(f[1], utl::NorixException);
  EXPECT_THROW(f[-1], utl::NorixException);

  TabulatedFunctionErrors e;
  // The four arrays must have equal lengths: here the last one is empty, and in the next call the
  // second has two values against one elsewhere.
  EXPECT_THROW(e.FillTable(Values{ 1 }, Values{ 1 }, Values{ 1 }, Values{}), utl::NorixException);
  EXPECT_THROW(e.FillTable(Values{ 1 }, Values{ 1, 2 }, Values{ 1 }, Values{ 1 }), utl::NorixException);
  EXPECT_EQ(e.GetNPoints(), 0u);
}

TEST(TabulatedFunctionErrors, ErrorsFollowPoints)
{
  // The arguments are x, x errors, y and y errors, followed by interpolation order and boundary
  // tolerance.
  const TabulatedFunctionErrors f(Values{ 1, 2 }, Values{ 0.1, 0.2 },
                                  Values{ 10, 20 }, Values{ 1, 2 }, 3, 0.25);
  TabulatedFunctionErrors copy(1, 0.001);
  copy = f;
  EXPECT_EQ(Values(copy.XErrBegin(), copy.XErrEnd()), (Values{ 0.1, 0.2 }));
  EXPECT_EQ(Values(copy.YErrBegin(), copy.YErrEnd()), (Values{ 1, 2 }));
  EXPECT_EQ(copy[1].X(), 2);
  EXPECT_EQ(copy.GetInterpolationOrder(), 3u);
  EXPECT_EQ(copy.GetBoundaryTolerance(), 0.25);
  copy.Clear();
  EXPECT_EQ(copy.GetNPoints(), 0u);
  // The errors must go together with the points, or the arrays would no longer match in length.
  EXPECT_EQ(copy.XErrBegin(), copy.XErrEnd());
}

TEST(MultiTabulatedFunction, LabelledFunctions)
{
  utl::MultiTabulatedFunctionErrors errs;
  errs.AddTabulatedFunctionErrors(5);
  ASSERT_TRUE(errs.HasLabel(5));
  // An entry made from a label alone has no points and takes order 1 and tolerance 0.001.
  const TabulatedFunctionErrors& made = errs.GetTabulatedFunctionErrors(5);
  EXPECT_EQ(made.GetNPoints(), 0u);
  EXPECT_EQ(made.GetInterpolationOrder(), 1u);
  EXPECT_EQ(made.GetBoundaryTolerance(), 0.001);
  EXPECT_EQ(errs.TabulatedFunctionsErrorsBegin()->GetTabulatedFunctionErrors().GetNPoints(), 0u);

  utl::MultiTabulatedFunction fs;
  TabulatedFunction f(Values{ 1 }, Values{ 2 });
  fs.AddTabulatedFunction(f, 9);
  fs.AddTabulatedFunction(f, -1);
  // Changes f after it was stored; the entry under label 9 must still have its single point.
  f.PushBack(3, 4);
  const utl::MultiTabulatedFunction& constFs = fs;
  EXPECT_EQ(constFs.GetTabulatedFunction(9).GetNPoints(), 1u);
  std::vector<int> labels;
  for (auto it = fs.TabulatedFunctionsBegin(); it != fs.TabulatedFunctionsEnd(); ++it)
    labels.push_back((*it).GetLabel());
  // Added as 9 and then -1, but visited in rising label order, negative labels included.
  EXPECT_EQ(labels, (std::vector<int>{ -1, 9 }));
}
