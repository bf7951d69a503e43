#ifndef _fevt_FdConstants_h_
#define _fevt_FdConstants_h_

namespace fevt {

  namespace FdConstants {

    /// Label of every per-source table and trace of the fluorescence detector;
    /// a fixed underlying type holds labels read from files that are none of these
    enum LightSource : int {
      eTotal = 0,
      eFluorTotal = 1,
      eFluorDirect = 2,
      eFluorRayleighScattered = 3,
      eFluorMieScattered = 4,
      eFluorMultScattered = 5,
      eCherDirect = 6,
      eCherRayleighScattered = 7,
      eCherMieScattered = 8,
      ePrimaryCherDirect = 9,
      ePrimaryCherRayleighScattered = 10,
      ePrimaryCherMieScattered = 11,
      eLaserRayleighScattered = 12,
      eLaserMieScattered = 13,
      eBackground = 14,
      eReconstructed = 15,
      eCherMultScattered = 16,
      eUserDefined1 = 32,
      eUserDefined2 = 33,
      eLastSource = 33
    };

  }

}

#endif
