/*
 * Stores a station's calibration numbers as plain values behind getters and setters. Nothing is
 * checked or derived: an end second earlier than the start second is kept as given. The muon
 * charge histogram and its offset are the one pair tied together, by a common setter.
 */
#ifndef _sevt_StationCalibData_h_
#define _sevt_StationCalibData_h_

#include <vector>

namespace sevt {

  /// Calibration block a station sent with its event
  class StationCalibData {
  public:
    StationCalibData();

    int GetVersion() const { return fVersion; }
    void SetVersion(const int version) { fVersion = version; }

    unsigned int GetStartSecond() const { return fStartSecond; }
    void SetStartSecond(const unsigned int second) { fStartSecond = second; }

    unsigned int GetEndSecond() const { return fEndSecond; }
    void SetEndSecond(const unsigned int second) { fEndSecond = second; }

    unsigned int GetNT1() const { return fNT1; }
    void SetNT1(const unsigned int n) { fNT1 = n; }

    unsigned int GetNT2() const { return fNT2; }
    void SetNT2(const unsigned int n) { fNT2 = n; }

    unsigned int GetNTot() const { return fNTot; }
    void SetNTot(const unsigned int n) { fNTot = n; }

    unsigned int GetNTubesOk() const { return fNTubesOk; }
    void SetNTubesOk(const unsigned int n) { fNTubesOk = n; }

    // Refers to the stored vector, so a later SetMuonChargeHisto changes what the caller sees.
    const std::vector<int>& GetMuonChargeHisto() const { return fMuonChargeHisto; }
    int GetMuonChargeHistoOffset() const { return fMuonChargeHistoOffset; }
    // Replaces bins and offset in one call, so that an old offset is not applied to new bins.
    void SetMuonChargeHisto(const std::vector<int>& histo, const int offset)
    { fMuonChargeHisto = histo; fMuonChargeHistoOffset = offset; }

  private:
    int fVersion;
    unsigned int fStartSecond;
    unsigned int fEndSecond;
    unsigned int fNT1;
    unsigned int fNT2;
    unsigned int fNTot;
    unsigned int fNTubesOk;
    std::vector<int> fMuonChargeHisto;
    int fMuonChargeHistoOffset;
  };

}

#endif
