#ifndef _aires_mathutils0_h_
#define _aires_mathutils0_h_

// Small numerical routines of the AIRES library: the half-maximum bracket
// of a profile, and rotations and random deflections of unit vectors.
//
// A rotation takes a vector given in a local frame whose third axis is the
// reference direction u to the frame u is given in. Several vectors lie in
// one array, vector i (counting from 1) in the three reals from
// (i - 1) * ld on; a negative ld counts as 0. Every direction returned is
// normalised. The deflections draw their azimuths from the library's own
// random generator (random0.h), one number per azimuth.

namespace aires {

  /// Brackets the half maximum of values 1..n: half = nmax / 2; i1 is the
  /// last point before the values first reach half, i2 the first point
  /// after they last fall below it (both counted from 1), widened by a
  /// point on each side (within 1..n) when they lie 2 or fewer apart. When
  /// no value reaches half, i1 = max(n - 1, 1) and i2 = n.
  void xmax12set(const int& n, const double* values, const double& nmax, double& half,
                 int& i1, int& i2);

  /// Rotates the n vectors of v in place into the frame of u.
  void mrotate(const double* u, const int& n, const int& ld, double* v);

  /// w: u deflected by the polar angle of cosine costheta at a random
  /// azimuth phi, with sintheta, cosphi and sinphi. Draws no number when
  /// costheta is 1 to rounding, and then returns u.
  void deflectr(const double* u, const double& costheta, double& sintheta, double& cosphi,
                double& sinphi, double* w);

  /// w: two directions deflected by the polar angles of the cosines
  /// costheta[0] and costheta[1], back to back around u (azimuths phi and
  /// phi + pi).
  void pdeflectr(const double* u, const double* costheta, const int& ld, double* w);

  /// w: n directions deflected by the polar angles of the n cosines, each
  /// at an azimuth of its own.
  void mdeflectr(const double* u, const int& n, const double* costheta, const int& ld,
                 double* w);

}

#endif
