#ifndef _aires_xutils_h_
#define _aires_xutils_h_

// Slant depth along an inclined shower axis in the curved atmosphere of
// the model in use: depths in g/cm2, altitudes in metres, angles in
// degrees.

namespace aires {

  /// The slant depth from vertical depth Xv0 to Xvert along an axis of
  /// zenith cosine cozenith whose ground point lies at altitude zground;
  /// negative when Xvert lies above Xv0.
  double xslant(const double& Xvert, const double& Xv0, const double& cozenith, const double& zground);

  /// The slant depths (olxs) from Xv0 to each of the nobslev levels of
  /// vertical depths olxv, for the zenith zen1 or a zenith distribution
  /// (zendis 1 or above) between zen1 and zen2; level i at [i - 1].
  void olv2slant(const int& nobslev, const double* olxv, const double& Xv0, const int& zendis,
                 const double& zen1, const double& zen2, const double& groundz, double* olxs);

  /// The vertical depth whose slant depth from the top of the atmosphere
  /// is slant + offset.
  double xvfromxs(const double& slant, const double& offset, const double& cozenith, const double& zground);

}

#endif
