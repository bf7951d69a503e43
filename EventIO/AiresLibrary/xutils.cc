/*
 * Converts between vertical and slant atmospheric depth for a straight path above a spherical
 * Earth. The forward conversion sums small depth steps, each divided by the cosine of the local
 * zenith angle. The level routine chains it from one level to the next, and the inverse calls it
 * repeatedly until the depth settles.
 */
#include <io/AiresLibrary/xutils.h>
#include <io/AiresLibrary/atmosphere1.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace std;

namespace aires {

  namespace {

    const double kEarthRadius = 6370949;
    const double kDegree = M_PI / 180;
    /// The iteration of xvfromxs settles within a few steps; one that does
    /// not (a depth the model cannot reach) is given up.
    const int kMaxIterations = 1000;

    double
    Altitude(const double depth)
    {
      int layer = 0;
      return zfromdepth(depth, layer);
    }

  }


  double
  xslant(const double& Xvert, const double& Xv0, const double& cozenith, const double& zground)
  {
    const double c = cozenith;
    if (c <= 0)
      return 0;
    // Within about 5 degrees of the vertical the curvature is neglected and a flat atmosphere is
    // used.
    if (!(c < 0.996))
      return (Xvert - Xv0) / c;
    const double lo = min(Xv0, Xvert);
    const double hi = max(Xv0, Xvert);
    if (!isfinite(lo) || !isfinite(hi))
      return numeric_limits<double>::quiet_NaN();
    const double s = max(1e-4 * hi, 2e-12);
    const double g = 0.4 * c * c;
    // K / (u * u) is the squared sine of the local zenith angle at the mean altitude of a step; u
    // carries a factor 2, hence the 4.
    const double K = 4 * (kEarthRadius + zground) * (kEarthRadius + zground) * (1 - c * c);
    double x = lo;
    double z1 = Altitude(lo);
    double total = 0;
    while (x < hi) {
      // Steps grow in proportion to depth, 10% at a cosine of 0.5, but never start below s, since
      // a proportional step from depth 0 would not advance.
      double next = x > s / g ? x * (1 + g) : x + s;
      // a step too small for the numbers is the minimum step
      if (!(next > x))
        next = x + s;
      next = min(next, hi);
      const double z2 = Altitude(next);
      const double u = z1 + z2 + 2 * kEarthRadius;
      total += (next - x) / sqrt(1 - K / (u * u));
      x = next;
      z1 = z2;
    }
    return Xvert < Xv0 ? -total : total;
  }


  void
  olv2slant(const int& nobslev, const double* const olxv, const double& Xv0, const int& zendis,
            const double& zen1, const double& zen2, const double& groundz, double* const olxs)
  {
    const double c1 = cos(zen1 * kDegree);
    const double c2 = cos(zen2 * kDegree);
    double c = c1;
    // One effective cosine stands for the zenith range: 1 over the mean of 1/cos for zendis 1, the
    // plain mean of both cosines above that. For 0 and 60 degrees these are 0.721 and 0.75. Equal
    // angles would give 0/0.
    if (zendis == 1 && zen1 != zen2)
      c = (c1 - c2) / log(fabs(c1 / c2));
    else if (zendis > 1 && zen1 != zen2)
      c = (cos(2 * zen1 * kDegree) - cos(2 * zen2 * kDegree)) / (4 * (c1 - c2));
    double previousDepth = Xv0;
    double slant = 0;
    for (int i = 0; i < nobslev; ++i) {
      slant += xslant(olxv[i], previousDepth, c, groundz);
      olxs[i] = slant;
      previousDepth = olxv[i];
    }
  }


  double
  xvfromxs(const double& slant, const double& offset, const double& cozenith, const double& zground)
  {
    const double target = slant + offset;
    if (cozenith <= 0 || target <= 0)
      return 0;
    double xv = cozenith * target;
    for (int i = 0; i < kMaxIterations; ++i) {
      const double d = (target - xslant(xv, 0, cozenith, zground)) * cozenith;
      if (std::isnan(d))
        return d;
      xv += d;
      if (fabs(d) < fabs(1e-8 * xv))
        break;
    }
    return xv;
  }

}
