#ifndef _aires_random1_h_
#define _aires_random1_h_

// The clock-based number of the AIRES library and its normal draws. Their
// saved values are process-wide state: the library must not be used from
// two threads at once.

namespace aires {

  /// State of clockrandom between calls.
  struct clockrandom_c_t {
    int k0save;
    int k1save;
    int i2save;
    double f0save;
  };
  extern clockrandom_c_t clockrandom_c;

  /// State of grandom: whether a new pair must be drawn, and the saved
  /// second value of the last pair.
  struct grandom_c_t {
    int must_evaluate;
    double grprev;
  };
  extern grandom_c_t grandom_c;

  /// A number strictly between 0 and 1 from the local date and time and the
  /// CPU time; a second call in the same moment continues from the first.
  double clockrandom();

  /// A standard normal draw (polar method), handed out in pairs.
  double grandom();

}

#endif
