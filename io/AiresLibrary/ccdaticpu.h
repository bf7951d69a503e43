#ifndef _aires_ccdaticpu_h_
#define _aires_ccdaticpu_h_

// The operating system's clocks as the AIRES library reads them.

namespace aires {

  /// User plus system CPU time of the process, in seconds.
  double cpusec();

  /// The local date and time: year, month, day, hour, minute, second.
  void ccidati_(int (&values)[6]);

}

#endif
