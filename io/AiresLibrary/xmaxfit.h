#ifndef _aires_xmaxfit_h_
#define _aires_xmaxfit_h_

// The Gaisser-Hillas fit of longitudinal shower profiles (number of
// particles against depth in g/cm2) over MINPACK's Levenberg-Marquardt
// least squares,
//
//   G(X) = Nmax ((X - X0)/(Xmax - X0))^((Xmax - X0)/lambda) exp((Xmax - X)/lambda)
//
// for X > X0 and 0 otherwise, with the parameters Xmax, ln Nmax, X0 and
// c = 1/lambda.
//
// MINPACK hands its callback no data of the caller's, so the points of the
// fit lie in a process-wide work record shared by the fit and its
// callback: only one fit may run at a time in a process.
//
// Arrays are indexed as the library counts, from 1: element i of an array
// argument is its [i - 1].

namespace aires {

  /// Capacity of the fit window.
  const int kMaxFitPoints = 1024;

  /// The fit window: depth, value and residual weight of each point.
  struct xfit_c0_t {
    double depth[kMaxFitPoints];
    double value[kMaxFitPoints];
    double weight[kMaxFitPoints];
    int count;
  };

  extern xfit_c0_t xfit_c0;

  /// Fits the profile nallch(depths) of the points bodata0..eodata0.
  /// Point bodata0 only gives the start value of X0; the window is chosen
  /// around the maximum of the later points, down to nmax/nminratio (but
  /// not below 20) after the maximum and an eighth of that before it.
  /// ws 2 weights by the values, any other ws by the caller's weights.
  /// Results: the window fitted (bodataeff..eodataeff), Nmax, Xmax, X0,
  /// lambda, the goodness sqsum and the return code irc: 0 fit accepted,
  /// 1 converged but Xmax outside the half-maximum bracket or Nmax not
  /// within 50 % of the data maximum, 3 unphysical parameters, 4 to 8 no
  /// convergence (MINPACK's info), 107 a window of fewer than 8 or more
  /// than kMaxFitPoints points (or weights summing to 0 or less), 108 no
  /// maximum above minnmax (or 0).
  void fitghf(const int& bodata0, const int& eodata0, const double* depths, const double* nallch,
              const double* weights, const int& ws, const double& minnmax,
              const double& nminratio, int& bodataeff, int& eodataeff, double& nmax,
              double& xmax, double& x0, double& lambda, double& sqsum, int& irc);

  /// Fits column kind (1 to 5) of the longitudinal table that showerx
  /// selects, from the level of the column's start depth on. Results as
  /// fitghf's; irc 110 when fewer than 9 levels lie below the start level
  /// (or the kind, the table or the level count is outside the tables).
  void xmaxfit(const int& kind, double& x0, double& lambda, double& xmax, double& nmax,
               double& sqsum, int& irc);

  /// MINPACK's callback over the m points of the work record: the
  /// residuals (G - value) * weight into fvec when iflag is 1, else their
  /// Jacobian into fjac (column-major, leading dimension ldfjac), for the
  /// n = 4 parameters x.
  void xprofile(const int& m, const int& n, const double* x, double* fvec, double* fjac,
                const int& ldfjac, const int& iflag);

}

#endif
