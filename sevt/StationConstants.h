#ifndef _sevt_StationConstants_h_
#define _sevt_StationConstants_h_

namespace sevt {

  namespace StationConstants {

    /// Label of the per-component traces and time distributions of a station or PMT.
    /// The enumerations have a fixed underlying type: labels and codes read
    /// from files that are none of the named values are held as they came.
    enum SignalComponent : int {
      eTotal = 0,
      eElectron = 1,
      ePhoton = 2,
      eMuon = 3,
      eHadron = 4,
      eDecayElectron = 5,
      eDeltaRay = 6,
      eBackgroundElectron = 7,
      eBackgroundPhoton = 8,
      eBackgroundMuon = 9,
      eBackgroundHadron = 10,
      ePMTGlassLight = 11,
      eAlbedo = 12,
      eDirectLight = 13,
      eFirstBounce = 14,
      eSecondBounce = 15,
      eThirdBounce = 16,
      eEstimatedUpperBound = 17,
      eEstimatedLowerBound = 18,
      eEstimatedNormal = 19,
      eTotalNoSaturation = 20,
      eShowerMuonDecayPhoton = 21,
      eShowerMuonDecayElectron = 22,
      eDirectLightSubtracted = 23,
      eMySource0 = 55,
      eMySource1,
      eMySource2,
      eMySource3,
      eMySource4,
      eMySource5,
      eMySource6,
      eMySource7,
      eMySource8,
      eMySource9,
      eLastSource = eMySource9
    };

    enum ReconstructionStatus : int {
      eCandidate = 0,
      eRejected = 1,
      eSilent = 2
    };

    /// Bits OR-ed into a station's rejection status
    enum RejectionStatus {
      eNoRejection = 0,
      eLightning = 1,
      eBadCompress = 1 << 1,
      eOutOfTime = 1 << 2,
      eOffGrid = 1 << 3,
      eDenseArray = 1 << 4,
      eRandom = 1 << 5,
      eEngineeringArray = 1 << 6,
      eMCInnerRadiusCut = 1 << 7,
      eNoRecData = 1 << 8,
      eLonely = 1 << 9,
      eNoTrigger = 1 << 10,
      eErrorCode = 1 << 11,
      eNoCalibData = 1 << 12,
      eNoGPSData = 1 << 13,
      eBadCalib = 1 << 14,
      eNotDenseArray = 1 << 15,
      eTOTd = 1 << 16,
      // the number of bits, not a bit
      eNumRejectionStatusBits = 17
    };

    enum RiseTimeRejectionCode {
      eLowSignal = 1,
      eNotCandidate = 2,
      eLowGainSaturated = 4,
      eNotInRing = 8
    };

  }

}

#endif
