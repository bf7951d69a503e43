#ifndef _io_SenecaHeaderRecord_h_
#define _io_SenecaHeaderRecord_h_

namespace io {

  /// High-energy hadronic interaction model named in a SENECA file header.
  enum SenecaHadronicSim {
    eSenecaUnknown = 0,
    eSenecaQGS98 = 1,
    eSenecaQGS01 = 2,
    eSenecaSib21 = 3,
    eSenecaNex2 = 4,
    eSenecaNex397 = 5
  };

  /// Second (low-energy) model named in a SENECA file header; 0 when the
  /// name is not one of these.
  enum SenecaEMSim {
    eSenecaGheisha = 1,
    eSenecaGFluka = 2,
    eSenecaGCalor = 3,
    eSenecaURQMD = 4
  };

  /// The decoded 48-byte file header. The heights and integers are kept as
  /// the file holds them, without unit conversion, and are set only when the
  /// header carries its marker word.
  struct SenecaHeaderRecord {
    int ID = 0;
    float SenecaVersion = 0;
    unsigned char EMSim = 0;
    unsigned char HadronicSim = 0;
    float HObs = 0;
    int ILowHadr = 0;
    int IOHadr = 0;
    int IVersion = 0;
    float HINJ = 0;
    float HGround = 0;
    float HCore = 0;
  };

}

#endif
