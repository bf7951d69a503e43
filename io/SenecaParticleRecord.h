#ifndef _io_SenecaParticleRecord_h_
#define _io_SenecaParticleRecord_h_

namespace io {

  /// One decoded SENECA ground particle: positions and the arrival time as a
  /// light-travel length in metres, momenta in GeV.
  struct SenecaParticleRecord {
    int ID = 0;
    float Weight = 0;
    float X = 0;
    float Y = 0;
    float T = 0;
    float Px = 0;
    float Py = 0;
    float Pz = 0;
  };

}

#endif
