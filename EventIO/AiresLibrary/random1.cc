/*
 * Supplies a number between 0 and 1 made from the date, the clock and the processor time, and
 * Gaussian deviates made from urandom. Both functions keep state in globals, so a result depends
 * on earlier calls.
 */
#include <io/AiresLibrary/random1.h>
#include <io/AiresLibrary/random0.h>
#include <io/AiresLibrary/daticpu.h>

#include <cmath>
#include <cstdint>

namespace aires {

  clockrandom_c_t clockrandom_c = { -1, -1, 0, 0 };
  grandom_c_t grandom_c = { 1, 0 };

  namespace {

    const double kMultiplier[5] = {
      934567873.2121346, 422298734.51092386, 184509245.98701233,
      630942894.0459857, 298283833.87892294
    };
    const double kAddend[5] = {
      33409785.643499784, 42229873.451092385, 70059856.23019923,
      63094289.40459857, 89828383.38789229
    };
    const double kModulus = 4245799680000;
    const double kDivisor = 4245799680001;


    // Integer part as the clock number defines it: truncation to a 32-bit
    // integer (its arguments stay well inside that range).
    int
    IntegerPart(const double y)
    {
      return std::int32_t(y);
    }

  }


  double
  clockrandom()
  {
    int now[6];
    intdati(now);
    const int yy = now[0] % 100 + 1;
    const int mm = now[1] - 1;
    const int dd = now[2] - 1;
    const int hour = now[3];
    const int minute = now[4];
    const int second = now[5];

    double t = 0;
    double delta = 0;
    cputime(0, t, delta);
    const double u = 10 * t + 1e-14;
    const int ui = IntegerPart(u);
    const double uf = u - ui;

    const int k1 = ui % 1321 + 1321 * (hour + 24 * (minute + IntegerPart(30 * (second + 59 * uf))));
    const int k0 = (dd * 12 + mm) * 100 + yy;

    double f = 0;
    // Calls close together can see the same keys. They carry on from the last f with the next of
    // the five multipliers, so they do not restart from the same value.
    if (k1 == clockrandom_c.k1save && k0 == clockrandom_c.k0save) {
      if (++clockrandom_c.i2save > 4)
        clockrandom_c.i2save = 0;
      f = clockrandom_c.f0save;
    } else {
      clockrandom_c.k0save = k0;
      clockrandom_c.k1save = k1;
      clockrandom_c.i2save = (second + IntegerPart(10 * uf)) % 5;
      // k0 runs from 1 to 31 * 12 * 100 = 37200, so different pairs of keys give different
      // starting values.
      f = k0 + 37200.0 * k1;
    }
    if (clockrandom_c.i2save < 0 || clockrandom_c.i2save > 4)
      clockrandom_c.i2save = 0;
    const int i = clockrandom_c.i2save;
    f = f * kMultiplier[i] + kAddend[i];
    f = f - IntegerPart(f / kModulus) * kModulus;
    clockrandom_c.f0save = f;
    // Adding 1 keeps the result above 0 when f is 0.
    return (f + 1) / kDivisor;
  }


  double
  grandom()
  {
    // The polar method yields two deviates from one point inside the unit circle; the second waits
    // in grprev for the next call. A point with w = 0 is drawn again because log(w) / w has no
    // value there.
    if (!grandom_c.must_evaluate) {
      grandom_c.must_evaluate = 1;
      return grandom_c.grprev;
    }
    double p = 0;
    double q = 0;
    double w = 0;
    do {
      p = 2 * urandom() - 1;
      q = 2 * urandom() - 1;
      w = p * p + q * q;
    } while (!(w < 1 && w != 0));
    const double g = std::sqrt(-2 * std::log(w) / w);
    grandom_c.grprev = p * g;
    grandom_c.must_evaluate = 0;
    return q * g;
  }

}
