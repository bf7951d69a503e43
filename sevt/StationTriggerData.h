/*
 * Keeps the trigger word of a station with its offset, window, error code and logic version. The
 * bits are stored as they come, and the algorithm is derived from them at each call, so it follows
 * SetPLDTrigger at once and needs no update of its own.
 */
#ifndef _sevt_StationTriggerData_h_
#define _sevt_StationTriggerData_h_

#include <string>

namespace sevt {

  /// Local trigger of a station as its electronics reported it
  class StationTriggerData {
  public:
    // GetAlgorithm does not return eT2Threshold or eSilent, as no trigger bit leads to them.
    enum Algorithm : int {
      eNone = 0,
      eT1Threshold = 1,
      eT2Threshold = 2,
      eTimeOverThreshold = 3,
      eTimeOverThresholdDeconvoluted = 4,
      eMultiplicityOfPositiveSteps = 5,
      eRandom = 6,
      eMuon = 7,
      eSilent = 8
    };
    // Must stay one above the last enumerator: it sizes the name table and bounds its index.
    static const unsigned int kNAlgorithms = 9;

    /// Trigger bits of the programmable logic device
    enum PLDTrigger : unsigned int {
      ePLDNone = 0,
      ePLDLatchThreshold = 1,
      ePLDLatchTOTA = 2,
      ePLDLatchTOTB = 4,
      ePLDLatchTOTC = 8,
      ePLDLatchRandom = 16,
      // From here to ePLDRandom each bit is its latch counterpart shifted up by eight, as 1 << 8 =
      // 256 and 16 << 8 = 4096. GetAlgorithm accepts either of the two.
      ePLDThreshold = 256,
      ePLDTOTA = 512,
      ePLDTOTB = 1024,
      ePLDTOTC = 2048,
      ePLDRandom = 4096,
      ePLDMuon = 0x80000000u
    };

    StationTriggerData();

    int GetOffset() const { return fOffset; }
    void SetOffset(const int offset) { fOffset = offset; }

    int GetWindowSize() const { return fWindowSize; }
    void SetWindowSize(const int size) { fWindowSize = size; }

    int GetErrorCode() const { return fErrorCode; }
    void SetErrorCode(const int code) { fErrorCode = code; }

    int GetPLDTrigger() const { return fPLDTrigger; }
    void SetPLDTrigger(const int bits) { fPLDTrigger = bits; }

    int GetPLDTimeOffset() const { return fPLDTimeOffset; }
    void SetPLDTimeOffset(const int offset);

    const std::string& GetPLDVersion() const { return fPLDVersion; }
    void SetPLDVersion(const std::string& version);

    /// The algorithm the trigger bits stand for
    Algorithm GetAlgorithm() const;
    const std::string& GetAlgorithmName() const;

  private:
    int fOffset;
    int fWindowSize;
    int fErrorCode;
    int fPLDTrigger;
    int fPLDTimeOffset;
    std::string fPLDVersion;

    static const std::string fgAlgorithmLookup[kNAlgorithms];
  };

}

#endif
