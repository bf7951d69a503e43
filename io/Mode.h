#ifndef _io_Mode_h_
#define _io_Mode_h_

namespace io {

  /// Access mode of an event file.
  enum Mode : int {
    eRead = 1,    ///< read an existing file
    eWrite = 2,   ///< write a new file (the ROOT-based files refuse an existing one)
    eNew = 3,     ///< write a file, replacing an existing one
    eAppend = 4   ///< add events to an existing file
  };

}

#endif
