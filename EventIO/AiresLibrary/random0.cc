#include <io/AiresLibrary/random0.h>
#include <io/AiresLibrary/random1.h>

#include <cstdint>

namespace aires {

  random0_c_t random0_c = { 0, 0, 0 };
  random0_c_t random0_auxc = { 0, 0, 0 };

  namespace {

    const double kStep = 0.2719;
    const double kWrapAt = 10100;
    const double kWrapBy = 10000;
    const double kInitialMultiplier = 123.728684373478;
    const int kInitialRounds = 107;

    // The generator's arithmetic is part of its definition: the fraction is
    // taken by truncation to a 32-bit integer, in this order.
    double
    Fraction(const double y)
    {
      return y - double(std::int32_t(y));
    }


    void
    StepMultiplier(double& c)
    {
      c += kStep;
      if (c > kWrapAt)
        c -= kWrapBy;
    }

  }


  double
  urandom()
  {
    StepMultiplier(random0_c.c);
    const double y = (random0_c.x + 0.5) * random0_c.c;
    random0_c.x = Fraction(y);
    return random0_c.x;
  }


  double
  urandomt(const double& t)
  {
    double x = urandom();
    // No draw ever reaches 1: a bound at or above it (or not a number)
    // would never be passed, so it takes the one draw.
    if (!(t < 1))
      return x;
    while (!(x > t))
      x = urandom();
    return x;
  }


  void
  raninit(const double& seed)
  {
    setsem(seed);
    double x = random0_c.s;
    double c = kInitialMultiplier;
    for (int round = 1; round <= kInitialRounds; ++round) {
      const double y = (x + 0.5) * c;
      x = Fraction(y);
      if (round < kInitialRounds)
        StepMultiplier(c);
    }
    random0_c.x = x;
    random0_c.c = c;
  }


  void
  setsem(const double& seed)
  {
    random0_c.s = seed > 0 && seed < 1 ? seed : clockrandom();
  }


  void
  ranauxsync()
  {
    random0_c = random0_auxc;
  }

}
