#ifndef _io_Type_h_
#define _io_Type_h_

namespace io {

  /// Kind of an event file; selects the file class the handle makes. The
  /// underlying type is fixed so that any number a caller passes is a value
  /// the handle can check.
  enum Type : int {
    eVostrel = 0,      ///< native event file
    eZarn = 1,         ///< fluorescence eye raw files
    eKemb = 2,         ///< central surface-detector raw file
    eCorsika = 3,
    eAires = 4,
    eIoNorix = 5,      ///< combined raw-event file
    eCONEX = 6,
    eCONEXRandom = 7,
    eSeneca = 8,
    eArtificial = 9,   ///< artificial showers
    eUnknownType = 10
  };

}

#endif
