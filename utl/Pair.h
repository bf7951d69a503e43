#ifndef _utl_Pair_h_
#define _utl_Pair_h_

namespace utl {

  /// One point of a tabulated function.
  class Pair {
  public:
    Pair(const double x, const double y) : fX(x), fY(y) { }

    double X() const { return fX; }
    double Y() const { return fY; }

  private:
    double fX;
    double fY;
  };

}

#endif
