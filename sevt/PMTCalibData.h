/*
 * Holds the calibration values of one PMT as plain stored numbers: setters overwrite, getters
 * return what was last set. Values that belong together, such as a baseline and its RMS or a muon
 * histogram and its offset, go in through one setter so that they stay in step. Per-gain values
 * sit in two-element arrays reached through PMTConstants::GainIndex. No setter checks its numbers
 * or updates another quantity, so the calibration state and the ok flags have to be set by the
 * caller as well.
 */
#ifndef _sevt_PMTCalibData_h_
#define _sevt_PMTCalibData_h_

#include <sevt/PMTConstants.h>

#include <vector>

namespace sevt {

  /// Calibration of one PMT as the station's electronics determined it
  class PMTCalibData {
  public:
    // Aliases of the PMTConstants values, so that callers can write PMTCalibData::eOnline.
    static constexpr PMTConstants::CalibrationState eNone = PMTConstants::eNone;
    static constexpr PMTConstants::CalibrationState eRough = PMTConstants::eRough;
    static constexpr PMTConstants::CalibrationState eOnline = PMTConstants::eOnline;
    static constexpr PMTConstants::CalibrationState eHistograms = PMTConstants::eHistograms;
    static constexpr PMTConstants::CalibrationState eExtra = PMTConstants::eExtra;

    PMTCalibData();

    double GetRate() const { return fRate; }
    void SetRate(const double rate) { fRate = rate; }

    double GetVEMPeak() const { return fVEMPeak; }
    void SetVEMPeak(const double peak) { fVEMPeak = peak; }

    double GetVEMCharge() const { return fVEMCharge; }
    void SetVEMCharge(const double charge) { fVEMCharge = charge; }

    double GetBaseline(const PMTConstants::PMTGain gain) const
    { return fBaseline[PMTConstants::GainIndex(gain)]; }
    double GetBaselineRMS(const PMTConstants::PMTGain gain) const
    { return fBaselineRMS[PMTConstants::GainIndex(gain)]; }
    void
    SetBaseline(const double baseline, const double rms, const PMTConstants::PMTGain gain)
    {
      // The index is worked out before either write, so a bad gain throws and leaves both arrays
      // as they were. For eLowGain it is 1, the second element of each.
      const unsigned int g = PMTConstants::GainIndex(gain);
      fBaseline[g] = baseline;
      fBaselineRMS[g] = rms;
    }

    double GetDynodeAnodeRatio() const { return fDynodeAnodeRatio; }
    double GetDynodeAnodeRMS() const { return fDynodeAnodeRMS; }
    void SetDynodeAnodeRatio(const double ratio, const double rms)
    { fDynodeAnodeRatio = ratio; fDynodeAnodeRMS = rms; }

    double GetDynodeAnodeDelay() const { return fDynodeAnodeDelay; }
    double GetDynodeAnodeDelayRMS() const { return fDynodeAnodeDelayRMS; }
    void SetDynodeAnodeDelay(const double delay, const double rms)
    { fDynodeAnodeDelay = delay; fDynodeAnodeDelayRMS = rms; }

    double GetDynodeAnodeDelayChi2() const { return fDynodeAnodeDelayChi2; }
    // Set apart from the delay and its RMS: a new SetDynodeAnodeDelay leaves the old chi2 standing
    // until this is called.
    void SetDynodeAnodeDelayChi2(const double chi2) { fDynodeAnodeDelayChi2 = chi2; }

    int GetEvolution() const { return fEvolution; }
    void SetEvolution(const int evolution) { fEvolution = evolution; }

    int GetNumberTDA() const { return fNTDA; }
    void SetNumberTDA(const int n) { fNTDA = n; }

    PMTConstants::CalibrationState GetCalibrationState() const { return fCalibrationState; }
    // Stored as given; a higher state does not require that the matching values or histograms were
    // set.
    void SetCalibrationState(const PMTConstants::CalibrationState state) { fCalibrationState = state; }

    bool IsTubeOk() const { return fIsTubeOk; }
    void SetIsTubeOk(const bool ok) { fIsTubeOk = ok; }

    bool IsLowGainOk() const { return fIsLowGainOk; }
    void SetIsLowGainOk(const bool ok) { fIsLowGainOk = ok; }

    // A reference to the stored vector, empty until set; a later SetMuonBaseHisto changes what it
    // shows.
    const std::vector<int>& GetMuonBaseHisto() const { return fMuonBaseHisto; }
    int GetMuonBaseHistoOffset() const { return fMuonBaseHistoOffset; }
    // Copies the bins, so the caller's vector may change or go away afterwards. The offset is
    // stored beside them and not applied to them.
    void SetMuonBaseHisto(const std::vector<int>& histo, const int offset)
    { fMuonBaseHisto = histo; fMuonBaseHistoOffset = offset; }

    const std::vector<int>& GetMuonPeakHisto() const { return fMuonPeakHisto; }
    int GetMuonPeakHistoOffset() const { return fMuonPeakHistoOffset; }
    void SetMuonPeakHisto(const std::vector<int>& histo, const int offset)
    { fMuonPeakHisto = histo; fMuonPeakHistoOffset = offset; }

    const std::vector<int>& GetMuonChargeHisto() const { return fMuonChargeHisto; }
    int GetMuonChargeHistoOffset() const { return fMuonChargeHistoOffset; }
    void SetMuonChargeHisto(const std::vector<int>& histo, const int offset)
    { fMuonChargeHisto = histo; fMuonChargeHistoOffset = offset; }

    const std::vector<int>& GetMuonShapeHisto() const { return fMuonShapeHisto; }
    // Of the four histograms, this one carries no offset.
    void SetMuonShapeHisto(const std::vector<int>& histo) { fMuonShapeHisto = histo; }

  private:
    double fRate;
    double fVEMPeak;
    double fVEMCharge;
    // Element 0 is the high gain and 1 the low gain; fBaselineRMS uses the same order.
    double fBaseline[PMTConstants::eNumberOfGains];
    double fBaselineRMS[PMTConstants::eNumberOfGains];
    double fDynodeAnodeRatio;
    double fDynodeAnodeRMS;
    double fDynodeAnodeDelay;
    double fDynodeAnodeDelayRMS;
    double fDynodeAnodeDelayChi2;
    int fEvolution;
    int fNTDA;
    PMTConstants::CalibrationState fCalibrationState;
    bool fIsTubeOk;
    bool fIsLowGainOk;
    std::vector<int> fMuonBaseHisto;
    std::vector<int> fMuonPeakHisto;
    std::vector<int> fMuonChargeHisto;
    std::vector<int> fMuonShapeHisto;
    int fMuonBaseHistoOffset;
    int fMuonPeakHistoOffset;
    int fMuonChargeHistoOffset;
  };

}

#endif
