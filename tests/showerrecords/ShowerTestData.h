/*
 * Makes small framework values with known numbers and compares such values exactly. Points and
 * vectors are built in the site coordinate system and taken apart again in the same one, so what
 * went in can be compared with what comes out. The comparison helpers copy the contents into
 * vectors, so that one check covers both the length and each element.
 */
#ifndef _tests_showerrecords_ShowerTestData_h_
#define _tests_showerrecords_ShowerTestData_h_

// Framework values for the shower record tests, and their comparison
// through the framework's accessors.

#include <det/Detector.h>
#include <utl/Point.h>
#include <utl/TabulatedFunction.h>
#include <utl/TabulatedFunctionErrors.h>
#include <utl/Vector.h>

#include <gtest/gtest.h>

#include <vector>

namespace showertest {

  // Taken from the detector singleton at each call, so the detector has to be able to supply a
  // site system before any helper here makes or reads a position.
  inline utl::CoordinateSystemPtr
  Site()
  {
    return det::Detector::GetInstance().GetSiteCoordinateSystem();
  }

  inline utl::Point MakePoint(const double x, const double y, const double z) { return utl::Point(x, y, z, Site()); }
  inline utl::Vector MakeVector(const double x, const double y, const double z) { return utl::Vector(x, y, z, Site()); }

  /// n points of a profile with a shape set by `scale`.
  inline utl::TabulatedFunction
  MakeFunction(const double scale, const unsigned int n = 5)
  {
    // With the default n the x values are 0, 100, 200, 300, 400 and the y values are scale times
    // 5, 8, 9, 8, 5. Different scales thus give different profiles over the same x. An n of 0
    // gives an empty function.
    utl::TabulatedFunction f;
    for (unsigned int i = 0; i < n; ++i)
      f.PushBack(100 * i, scale * (i + 1) * (n - i));
    return f;
  }

  inline utl::TabulatedFunctionErrors
  MakeFunctionErrors(const double scale)
  {
    // The four vectors run in parallel and need equal lengths. A scale of 20 gives y of 20, 60, 40
    // with errors 2, 4, 3.
    const std::vector<double> x = { 200, 300, 400 };
    const std::vector<double> xErr = { 1, 2, 3 };
    const std::vector<double> y = { scale, 3 * scale, 2 * scale };
    const std::vector<double> yErr = { 0.1 * scale, 0.2 * scale, 0.15 * scale };
    return utl::TabulatedFunctionErrors(x, xErr, y, yErr);
  }

  inline std::vector<double> Xs(const utl::TabulatedFunction& f) { return std::vector<double>(f.XBegin(), f.XEnd()); }
  inline std::vector<double> Ys(const utl::TabulatedFunction& f) { return std::vector<double>(f.YBegin(), f.YEnd()); }

  inline void
  ExpectSameFunction(const utl::TabulatedFunction& a, const utl::TabulatedFunction& b)
  {
    EXPECT_EQ(Xs(a), Xs(b));
    EXPECT_EQ(Ys(a), Ys(b));
  }

  inline void
  ExpectSameFunction(const utl::TabulatedFunctionErrors& a, const utl::TabulatedFunctionErrors& b)
  {
    // The casts select the overload without errors for the x and y values. Without them the call
    // would pick this same function again and never end.
    ExpectSameFunction(static_cast<const utl::TabulatedFunction&>(a), static_cast<const utl::TabulatedFunction&>(b));
    EXPECT_EQ(std::vector<double>(a.XErrBegin(), a.XErrEnd()), std::vector<double>(b.XErrBegin(), b.XErrEnd()));
    EXPECT_EQ(std::vector<double>(a.YErrBegin(), a.YErrEnd()), std::vector<double>(b.YErrBegin(), b.YErrEnd()));
  }

  template<class Geometric>
  std::vector<double>
  SiteCoordinates(const Geometric& g)
  {
    // Works for points and vectors alike, as both answer GetX, GetY and GetZ for a given system.
    return { g.GetX(Site()), g.GetY(Site()), g.GetZ(Site()) };
  }

}

#endif
