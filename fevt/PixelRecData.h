/*
 * Carries the reconstruction results of one pixel as plain values that callers set and read;
 * nothing is computed or cross-checked here. Photon traces sit in one set, with the light source
 * as label and eTotal as the default. That set is there from construction, while a single trace
 * has to be stored with MakePhotonTrace() before it is fetched. The numbers start at zero, so a
 * zero alone does not show that a value was set.
 */
#ifndef _fevt_PixelRecData_h_
#define _fevt_PixelRecData_h_

#include <fevt/FdConstants.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTrace.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeInterval.h>
#include <utl/Trace.h>

namespace fevt {

  /// What the reconstruction found in one pixel: its pulse, charge and photon traces by light source
  class PixelRecData {
  public:
    // These are plain numbers, not bits to combine: 1 | 2 gives 3, which is eTimeFitRejected.
    // Because valid is 0, the flag used as a condition is true for a rejected pixel.
    enum Flag : int {
      eValid = 0,
      eTimeRejected = 1,
      eSpaceRejected = 2,
      eTimeFitRejected = 3,
      eSpaceFitRejected = 4
    };

    typedef utl::MultiTraceD::ConstIterator ConstPhotonTraceIterator;

    PixelRecData();

    ConstPhotonTraceIterator PhotonTracesBegin() const { return fPhotonTrace->Begin(); }
    ConstPhotonTraceIterator PhotonTracesEnd() const { return fPhotonTrace->End(); }
    bool HasPhotonTrace(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fPhotonTrace->HasLabel(source); }
    utl::TraceD& GetPhotonTrace(const FdConstants::LightSource source = FdConstants::eTotal)
    { return fPhotonTrace->GetTrace(source); }
    const utl::TraceD& GetPhotonTrace(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fPhotonTrace->GetTrace(source); }
    /// Stores a copy of the trace under its light source, replacing one it had
    void MakePhotonTrace(const utl::TraceD& trace, const FdConstants::LightSource source = FdConstants::eTotal);

    int GetFirstTriggeredTimeBin() const { return fFirstTriggeredTimeBin; }
    void SetFirstTriggeredTimeBin(const int bin) { fFirstTriggeredTimeBin = bin; }

    double GetTotalCharge() const { return fCharge; }
    void SetTotalCharge(const double charge) { fCharge = charge; }

    int GetPulseStart() const { return fPulseStart; }
    void SetPulseStart(const int start) { fPulseStart = start; }
    int GetPulseStop() const { return fPulseStop; }
    void SetPulseStop(const int stop) { fPulseStop = stop; }

    double GetBaseline() const { return fBaseline; }
    void SetBaseline(const double baseline) { fBaseline = baseline; }
    double GetRMS() const { return fRMS; }
    void SetRMS(const double rms) { fRMS = rms; }

    double GetCentroid() const { return fCentroid; }
    double GetCentroidError() const { return fCentroidError; }
    // Value and error are set together, so an error does not stay behind from an earlier centroid.
    void SetCentroid(const double centroid, const double err) { fCentroid = centroid; fCentroidError = err; }

    // Setting start and stop does not touch this flag: after SetPulseStart(40) and
    // SetPulseStop(55) it is still false until SetPulseFound(true).
    bool PulseIsFound() const { return fPulseIsFound; }
    void SetPulseFound(const bool found) { fPulseIsFound = found; }

    double GetChi_i() const { return fChi_i; }
    void SetChi_i(const double chi) { fChi_i = chi; }

    utl::TimeInterval GetT_i() const { return fT_i; }
    utl::TimeInterval GetT_iError() const { return fT_iError; }
    // Takes plain numbers and converts them to utl::TimeInterval, which is what the getters
    // return.
    void SetT_i(const double t_i, const double error) { fT_i = t_i; fT_iError = error; }

    Flag GetValidity() const { return fFlagValidPixels; }
    void SetValidity(const Flag flag) { fFlagValidPixels = flag; }

  private:
    double fCharge;
    int fPulseStart;
    int fPulseStop;
    double fBaseline;
    double fRMS;
    double fCentroid;
    double fCentroidError;
    double fChi_i;
    utl::TimeInterval fT_i;
    utl::TimeInterval fT_iError;
    bool fPulseIsFound;
    utl::InitializedShadowPtr<utl::MultiTraceD, utl::ThrowOnZeroDereference> fPhotonTrace;
    int fFirstTriggeredTimeBin;
    Flag fFlagValidPixels;
  };

}

#endif
