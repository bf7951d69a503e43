#ifndef _io_Status_h_
#define _io_Status_h_

namespace io {

  /// Result of reading or positioning in an event file.
  enum Status {
    eSuccess = 0,
    eFail = 1,
    eEOF = 2,       ///< no further event, or a position beyond the end
    eSkipEvent = 3  ///< for callers; no file class returns it
  };

}

#endif
