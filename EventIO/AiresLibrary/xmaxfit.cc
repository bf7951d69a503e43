#include <io/AiresLibrary/xmaxfit.h>
#include <io/AiresLibrary/mathutils0.h>
#include <io/AiresLibrary/obslevrecords.h>

#include <cminpack.h>

#include <cmath>

namespace aires {

  xfit_c0_t xfit_c0;

  namespace {

    const int kParameters = 4;
    const int kMinFitPoints = 8;

    // Start value of c = 1/lambda and the lambda reported by a failed fit,
    // both for depths in g/cm2.
    const double kStartC = 0.0143;
    const double kFailedLambda = 77.77;
    // Depth differences are kept above this before their logarithm.
    const double kTinyDepth = 1e-35;

    const double kLowestRatio = 5;
    const double kLowestThreshold = 20;
    // Before the maximum the window reaches down to this fraction of the
    // threshold after it.
    const double kRiseFraction = 1. / 8;
    // A fitted Nmax more than e^5 times the data maximum is unphysical.
    const double kLargestLogExcess = 5;

    const double kTolerance = 5e-9;
    const int kMaxEvaluations = 10000;
    const int kScaleInternally = 1;
    const double kStepFactor = 100;
    const int kNoPrint = -1;

    const int kUnphysical = 3;
    const int kOutsideBracket = 1;
    const int kBadWindow = 107;
    const int kNoMaximum = 108;
    const int kShortTable = 110;

    const double kTableMinNmax = 100;
    const double kTableNminRatio = 100;


    // G and its parameters' derivatives at a depth; all 0 at or before X0.
    struct Model {
      double fG;
      double fDerivative[kParameters];
    };


    Model
    Evaluate(const double* const p, const double x, const bool withDerivatives)
    {
      Model m = { 0, { 0, 0, 0, 0 } };
      if (!(x > p[2]))
        return m;
      const double f = std::fmax(p[0] - p[2], kTinyDepth);
      const double d = std::fmax(x - p[2], kTinyDepth);
      const double t = std::log(d / f);
      const double c = p[3];
      const double g = std::exp(c * f * t + p[1] + c * (p[0] - x));
      m.fG = g;
      if (withDerivatives) {
        m.fDerivative[0] = c * t * g;
        m.fDerivative[1] = g;
        m.fDerivative[2] = c * (1 - t - f / d) * g;
        m.fDerivative[3] = (f * t + p[0] - x) * g;
      }
      return m;
    }


    int
    Residuals(void*, const int m, const int n, const double* const x, double* const fvec,
              double* const fjac, const int ldfjac, const int iflag)
    {
      xprofile(m, n, x, fvec, fjac, ldfjac, iflag);
      return 0;
    }


    struct Window {
      int fMaximum = 0;          // index of the data maximum
      double fNmax = -1e35;
      int fFirst = 0;
      int fLast = 0;
    };


    // The first of the largest values of points b + 1..e; point b itself
    // only stands for the start of the profile.
    void
    FindMaximum(const int b, const int e, const double* const values, Window& w)
    {
      w.fMaximum = b;
      for (int k = b + 1; k <= e; ++k)
        if (values[k - 1] > w.fNmax) {
          w.fMaximum = k;
          w.fNmax = values[k - 1];
        }
    }


    void
    FindEdges(const int b, const int e, const double* const values, const double nminratio,
              Window& w)
    {
      const double ratio = nminratio > kLowestRatio ? nminratio : kLowestRatio;
      const double threshold = w.fNmax / ratio > kLowestThreshold ?
        w.fNmax / ratio : kLowestThreshold;
      const double rising = threshold * kRiseFraction;
      w.fFirst = w.fMaximum;
      while (w.fFirst - 1 > b && values[w.fFirst - 2] >= rising)
        --w.fFirst;
      w.fLast = w.fMaximum;
      while (w.fLast + 1 <= e && values[w.fLast] >= threshold)
        ++w.fLast;
    }


    // Copies the window into the work record with its residual weights,
    // normalised to a sum of 1 over the squared weights' roots; false when
    // the weights sum to 0 or less.
    bool
    FillWorkRecord(const Window& w, const double* const depths, const double* const values,
                   const double* const weights, const int ws)
    {
      const double rootNmax = std::sqrt(w.fNmax);
      double sum = 0;
      for (int j = 0; j < xfit_c0.count; ++j) {
        const int k = w.fFirst + j - 1;
        xfit_c0.depth[j] = depths[k];
        xfit_c0.value[j] = values[k];
        double weight;
        if (ws == 2)
          weight = std::sqrt(values[k]) + rootNmax;
        else
          weight = weights[k] > 0 ? weights[k] : 1e-4 / rootNmax;
        xfit_c0.weight[j] = weight;
        sum += weight;
      }
      if (!(sum > 0))
        return false;
      const double norm = std::sqrt(sum);
      for (int j = 0; j < xfit_c0.count; ++j)
        xfit_c0.weight[j] /= norm;
      return true;
    }


    // The range of depths in which the fitted Xmax is believed: the
    // half-maximum points of the window, the deep end extrapolated when
    // the profile has not fallen to half within the window.
    void
    XmaxBracket(const double xmax0, const double nmax, double& low, double& high)
    {
      const int n = xfit_c0.count;
      double half;
      int i1;
      int i2;
      xmax12set(n, xfit_c0.value, nmax, half, i1, i2);
      low = xfit_c0.depth[i1 - 1];
      high = xfit_c0.depth[i2 - 1];
      if (i2 == n) {
        const double extrapolated = xmax0 + 2 * (xmax0 - low);
        if (extrapolated > high)
          high = extrapolated;
      }
    }


    // A parameter that is not a number is as unphysical as one out of range.
    bool
    IsPhysical(const double* const p, const double logNmax)
    {
      return p[0] > 0 && p[1] > 0 && p[1] < logNmax + kLargestLogExcess && p[2] < p[0] &&
             p[3] > 0;
    }


    // sum((G - y)^2 / y) / (count Nfit), with the residuals unweighted.
    double
    Goodness(const double* const p, const double nfit)
    {
      double fvec[kMaxFitPoints];
      for (int j = 0; j < xfit_c0.count; ++j)
        xfit_c0.weight[j] = 1;
      xprofile(xfit_c0.count, kParameters, p, fvec, nullptr, 0, 1);
      double sum = 0;
      for (int j = 0; j < xfit_c0.count; ++j)
        sum += fvec[j] * fvec[j] / xfit_c0.value[j];
      return sum / (xfit_c0.count * nfit);
    }


    void
    SetFailure(double& nmax, double& xmax, double& x0, double& lambda, double& sqsum)
    {
      if (!(nmax >= 0))
        nmax = 0;
      if (!(xmax >= 0))
        xmax = 0;
      x0 = 0;
      lambda = kFailedLambda;
      sqsum = -1;
    }

  }


  void
  fitghf(const int& bodata0, const int& eodata0, const double* const depths,
         const double* const nallch, const double* const weights, const int& ws,
         const double& minnmax, const double& nminratio, int& bodataeff, int& eodataeff,
         double& nmax, double& xmax, double& x0, double& lambda, double& sqsum, int& irc)
  {
    const int b = bodata0;
    const int e = eodata0;
    xmax = -1;
    Window w;
    // Without a point b the profile has no start and no maximum.
    if (b >= 1)
      FindMaximum(b, e, nallch, w);
    nmax = w.fNmax;

    irc = kNoMaximum;
    const double minimum = minnmax >= 0 ? minnmax : 0;
    if (!(nmax > minimum)) {
      SetFailure(nmax, xmax, x0, lambda, sqsum);
      return;
    }
    const double xmax0 = depths[w.fMaximum - 1];
    xmax = xmax0;
    FindEdges(b, e, nallch, nminratio, w);
    bodataeff = w.fFirst;
    eodataeff = w.fLast;

    irc = kBadWindow;
    const int count = w.fLast - w.fFirst + 1;
    // A longer window than the work record holds is refused whole: a
    // shortened one would fit another profile than the one asked for.
    xfit_c0.count = count <= kMaxFitPoints ? count : 0;
    if (count < kMinFitPoints || count > kMaxFitPoints ||
        !FillWorkRecord(w, depths, nallch, weights, ws)) {
      SetFailure(nmax, xmax, x0, lambda, sqsum);
      return;
    }

    double low;
    double high;
    XmaxBracket(xmax0, nmax, low, high);

    const double logNmax = std::log(nmax);
    double p[kParameters] = { xmax0, logNmax, depths[b - 1], kStartC };
    double fvec[kMaxFitPoints];
    double fjac[kMaxFitPoints * kParameters];
    double diag[kParameters];
    double qtf[kParameters];
    double wa1[kParameters];
    double wa2[kParameters];
    double wa3[kParameters];
    double wa4[kMaxFitPoints];
    int ipvt[kParameters];
    int nfev = 0;
    int njev = 0;
    irc = lmder(Residuals, nullptr, count, kParameters, p, fvec, fjac, kMaxFitPoints,
                kTolerance, kTolerance, 0.0, kMaxEvaluations, diag, kScaleInternally,
                kStepFactor, kNoPrint, &nfev, &njev, ipvt, qtf, wa1, wa2, wa3, wa4);
    if (irc > 3) {
      SetFailure(nmax, xmax, x0, lambda, sqsum);
      return;
    }
    if (!IsPhysical(p, logNmax)) {
      irc = kUnphysical;
      SetFailure(nmax, xmax, x0, lambda, sqsum);
      return;
    }

    const double nfit = std::exp(p[1]);
    const double half = 0.5 * nmax;
    irc = low <= p[0] && p[0] <= high && nmax - half <= nfit && nfit <= nmax + half ?
      0 : kOutsideBracket;
    nmax = nfit;
    xmax = p[0];
    x0 = p[2];
    lambda = 1 / p[3];
    sqsum = Goodness(p, nfit);
  }


  void
  xmaxfit(const int& kind, double& x0, double& lambda, double& xmax, double& nmax,
          double& sqsum, int& irc)
  {
    const int table = showerx.table;
    const int levels = obslev_ic1.nlevels;
    // The start level in floating point first: the records hold what a
    // program put there, and its level need not fit an integer.
    double start = 0;
    if (kind >= 1 && kind <= kLongiColumns) {
      start = std::trunc(kernelmisc_c.startdepth[kind - 1] * obslev_ic1.levelslope +
                         obslev_ic1.leveloffset);
      if (!(start >= 0))
        start = 0;
    }
    if (kind < 1 || kind > kLongiColumns || table < 1 || table > kLongiTables ||
        levels > kMaxObservingLevels || start + kMinFitPoints >= levels) {
      irc = kShortTable;
      xmax = 0;
      nmax = 0;
      x0 = 0;
      lambda = 0;
      sqsum = -1;
      return;
    }

    const int first = int(start) + 1;
    const auto& rows = longitable_cn.value[table - 1];
    for (int k = first; k <= levels; ++k) {
      const double* const row = rows[k - 1];
      obslscr.depth[k - 1] = obslev_cd.depth[k - 1];
      obslscr.value[k - 1] = row[kind - 1];
      if (kind != 2)
        obslscr.weight[k - 1] = row[2] > 0 ? 1 / row[2] : 0;
    }
    int bodataeff = 0;
    int eodataeff = 0;
    fitghf(first, levels, obslscr.depth, obslscr.value, obslscr.weight, kind, kTableMinNmax,
           kTableNminRatio, bodataeff, eodataeff, nmax, xmax, x0, lambda, sqsum, irc);
  }


  void
  xprofile(const int& m, const int&, const double* const x, double* const fvec,
           double* const fjac, const int& ldfjac, const int& iflag)
  {
    const int points = m < kMaxFitPoints ? m : kMaxFitPoints;
    const bool jacobian = iflag != 1;
    for (int k = 0; k < points; ++k) {
      const double weight = xfit_c0.weight[k];
      const Model g = Evaluate(x, xfit_c0.depth[k], jacobian);
      if (!jacobian) {
        fvec[k] = (g.fG - xfit_c0.value[k]) * weight;
        continue;
      }
      for (int j = 0; j < kParameters; ++j)
        fjac[k + std::ptrdiff_t(j) * ldfjac] = g.fDerivative[j] * weight;
    }
  }

}
