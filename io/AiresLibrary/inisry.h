#ifndef _aires_inisry_h_
#define _aires_inisry_h_

// The summary of the input parameters of the simulation whose input data
// the last compressed-file header read left in the library's records: its
// remarks, then "PARAMETERS AND OPTIONS IN EFFECT" with the task, the
// basic parameters, the additional parameters that were set or are
// always shown, and the random seed and atmosphere. Each parameter line
// carries a marker of its status: "(X)" a fundamental parameter not set,
// "(D)" its default in use, none when the user set it.

namespace aires {

  /// Prints the summary on the streams of ouflag (minmaxou): the remarks
  /// to each of them line by line, then the whole summary to one stream
  /// after the other. A remarks file that cannot be read is reported
  /// ("$A30") and the summary goes on.
  void inpsry(const int& ouflag);

}

#endif
