#ifndef _io_SenecaEventHeaderRecord_h_
#define _io_SenecaEventHeaderRecord_h_

namespace io {

  /// The decoded two-record header of one SENECA shower: energy in GeV,
  /// angles in radians, primary as a SENECA particle code.
  struct SenecaEventHeaderRecord {
    int ID = 0;
    float E0 = 0;
    float Theta = 0;
    float Phi = 0;
    int ID0 = 0;
  };

}

#endif
