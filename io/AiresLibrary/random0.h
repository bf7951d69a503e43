#ifndef _aires_random0_h_
#define _aires_random0_h_

// The AIRES library's own uniform random generator. Its state records are
// process-wide, like all of the library's state: the library must not be
// used from two threads at once.

namespace aires {

  /// Generator state: current value x in [0, 1), multiplier c, seed s.
  struct random0_c_t {
    double x;
    double c;
    double s;
  };

  extern random0_c_t random0_c;
  /// A second copy of the state, filled outside the library (ranauxsync).
  extern random0_c_t random0_auxc;

  /// One step of the generator: the new x.
  double urandom();
  /// Steps until x exceeds t and returns that x; with t of 1 or more (which
  /// no draw exceeds) one step.
  double urandomt(const double& t);
  /// Seeds the generator (setsem) and runs its initialisation rounds.
  void raninit(const double& seed);
  /// The seed: seed itself when it lies strictly between 0 and 1, else a
  /// number from the clock.
  void setsem(const double& seed);
  void ranauxsync();

}

#endif
