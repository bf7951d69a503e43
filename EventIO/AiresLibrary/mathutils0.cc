#include <io/AiresLibrary/mathutils0.h>
#include <io/AiresLibrary/random0.h>

#include <cmath>

namespace aires {

  namespace {

    const double kTwoPi = 6.283185307179586;
    // Closer to the axis than this the rotation's frame is not defined.
    const double kAlongAxis = 0.999999999999;
    const double kNoDeflection = 0.9999999999999994;


    struct Vector3 {
      double fX;
      double fY;
      double fZ;
    };


    int
    Stride(const int ld)
    {
      return ld < 0 ? 0 : ld;
    }


    // The local vector (a, b, c) of a frame whose third axis is u, in the
    // frame of u.
    Vector3
    Rotate(const double* const u, const Vector3& l)
    {
      const double ux = u[0];
      const double uy = u[1];
      const double uz = u[2];
      if (std::fabs(uz) < kAlongAxis) {
        const double s = std::sqrt(1 - uz * uz);
        return { ux * l.fZ + (uy * l.fX + ux * uz * l.fY) / s,
                 uy * l.fZ + (-ux * l.fX + uy * uz * l.fY) / s,
                 uz * l.fZ - s * l.fY };
      }
      // Along the z axis (or uz not a number) the frame is the z axis's own,
      // turned over for a downward u.
      return { l.fX, uz * l.fY, uz * l.fZ };
    }


    double
    Length(const Vector3& v)
    {
      return std::sqrt(v.fX * v.fX + v.fY * v.fY + v.fZ * v.fZ);
    }


    void
    StoreNormalised(const Vector3& v, double* const w)
    {
      const double length = Length(v);
      w[0] = v.fX / length;
      w[1] = v.fY / length;
      w[2] = v.fZ / length;
    }


    Vector3
    Local(const double sintheta, const double cosphi, const double sinphi, const double costheta)
    {
      return { sintheta * cosphi, sintheta * sinphi, costheta };
    }


    double
    SinFromCos(const double c)
    {
      return std::sqrt(std::fabs(1 - c * c));
    }


    double
    RandomAzimuth()
    {
      return kTwoPi * urandom();
    }

  }


  void
  xmax12set(const int& n, const double* const values, const double& nmax, double& half,
            int& i1, int& i2)
  {
    half = 0.5 * nmax;
    i1 = 1;
    int k = 1;
    for (; k <= n && values[k - 1] < half; ++k)
      i1 = k;
    if (k > n) {
      i1 = n - 1 > 1 ? n - 1 : 1;
      i2 = n;
      return;
    }
    i2 = n;
    for (k = n; k > i1 && values[k - 1] < half; --k)
      i2 = k;
    if (i2 - i1 <= 2) {
      i1 = i1 - 1 > 1 ? i1 - 1 : 1;
      i2 = i2 + 1 < n ? i2 + 1 : n;
    }
  }


  void
  mrotate(const double* const u, const int& n, const int& ld, double* const v)
  {
    const int stride = Stride(ld);
    const bool offAxis = std::fabs(u[2]) < kAlongAxis;
    for (int i = 0; i < n; ++i) {
      double* const vi = v + std::ptrdiff_t(i) * stride;
      const Vector3 l = { vi[0], vi[1], vi[2] };
      // A vector along the local third axis is u itself, without the
      // rounding of the rotation. Along means relative to its length: a
      // vector that is not of unit length is along the axis only when its
      // direction is.
      const Vector3 r = offAxis && std::fabs(l.fZ) >= kAlongAxis * Length(l) ?
        Vector3{ l.fZ * u[0], l.fZ * u[1], l.fZ * u[2] } : Rotate(u, l);
      StoreNormalised(r, vi);
    }
  }


  void
  deflectr(const double* const u, const double& costheta, double& sintheta, double& cosphi,
           double& sinphi, double* const w)
  {
    if (costheta > kNoDeflection) {
      sintheta = 0;
      cosphi = 1;
      sinphi = 0;
      w[0] = u[0];
      w[1] = u[1];
      w[2] = u[2];
      return;
    }
    sintheta = std::sqrt(1 - costheta * costheta);
    const double phi = RandomAzimuth();
    cosphi = std::cos(phi);
    sinphi = std::sin(phi);
    StoreNormalised(Rotate(u, Local(sintheta, cosphi, sinphi, costheta)), w);
  }


  void
  pdeflectr(const double* const u, const double* const costheta, const int& ld, double* const w)
  {
    const double phi = RandomAzimuth();
    const double cosphi = std::cos(phi);
    const double sinphi = std::sin(phi);
    StoreNormalised(Rotate(u, Local(SinFromCos(costheta[0]), cosphi, sinphi, costheta[0])), w);
    StoreNormalised(Rotate(u, Local(SinFromCos(costheta[1]), -cosphi, -sinphi, costheta[1])),
                    w + Stride(ld));
  }


  void
  mdeflectr(const double* const u, const int& n, const double* const costheta, const int& ld,
            double* const w)
  {
    const int stride = Stride(ld);
    for (int i = 0; i < n; ++i) {
      const double phi = RandomAzimuth();
      StoreNormalised(Rotate(u, Local(SinFromCos(costheta[i]), std::cos(phi), std::sin(phi),
                                      costheta[i])),
                      w + std::ptrdiff_t(i) * stride);
    }
  }

}
