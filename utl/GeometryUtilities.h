#ifndef _utl_GeometryUtilities_h_
#define _utl_GeometryUtilities_h_

namespace utl {

  namespace GeometryUtilities {

    /// The angle brought into [-pi, pi) by whole turns; NaN and infinities
    /// give NaN.
    double NormalizeAngle(double angle);

  }

}

#endif
