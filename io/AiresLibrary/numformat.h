#ifndef _aires_numformat_h_
#define _aires_numformat_h_

// Numbers written the way the AIRES program's print-outs write them
// (Fortran edit descriptors), right-justified in a fixed width; a number
// that does not fit fills the width with asterisks.

#include <string>

namespace aires {

  /// Integer in width characters with at least mindigits digits (leading
  /// zeros), as Iw.m.
  std::string FormatInteger(int value, int width, int mindigits = 1);

  /// Fixed point with decimals digits after the point, as Fw.d; the zero
  /// before the point of a number below 1 is dropped when the width has no
  /// room for it.
  std::string FormatFixed(double value, int width, int decimals);

  /// One digit, the point, decimals digits and a signed exponent: E and two
  /// digits, or the sign and three digits without the E beyond +-99 (as
  /// 1PEw.d).
  std::string FormatExponent(double value, int width, int decimals);

  /// General form with significant digits (as 1PGw.d): fixed point followed
  /// by four blanks for magnitudes from 0.1 up to 10^significant after
  /// rounding, else the exponent form with significant digits after the
  /// point.
  std::string FormatGeneral(double value, int width, int significant);

}

#endif
