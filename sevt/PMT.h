/*
 * Gives access to the data of one photomultiplier, which come in two kinds. The optional parts are
 * created by their Make methods, so callers ask the matching Has method before Get. The traces lie
 * in integer and real-valued containers for each gain, where the signal component is the label of
 * a trace; MakeFADCTrace adds a component to all of them, and the getters then select by gain and
 * component.
 */
#ifndef _sevt_PMT_h_
#define _sevt_PMT_h_

#include <sevt/PMTCalibData.h>
#include <sevt/PMTConstants.h>
#include <sevt/PMTQuality.h>
#include <sevt/PMTRecData.h>
#include <sevt/PMTSimData.h>
#include <sevt/StationConstants.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTrace.h>
#include <utl/ShadowPtr.h>
#include <utl/Trace.h>

namespace sevt {

  // The event's own Station, befriended below; sdet::Station, which gives the trace length and bin
  // size, is another class.
  class Station;

  /**
    One photomultiplier of a surface-detector station: its FADC traces of
    both gains by signal component and its optional simulation,
    reconstruction, calibration and quality parts.
  */
  class PMT {
  private:
    typedef StationConstants::SignalComponent Component;
    typedef PMTConstants::PMTGain Gain;

  public:
    static constexpr Gain eHighGain = PMTConstants::eHighGain;
    static constexpr Gain eLowGain = PMTConstants::eLowGain;

    unsigned int GetId() const { return fId; }
    int GetStationId() const { return fStationId; }

    bool HasSimData() const { return fPMTSimData; }
    // Dereferences the pointer without creating the part: when there is none, the pointer's
    // ThrowOnZeroDereference policy applies.
    PMTSimData& GetSimData() { return *fPMTSimData; }
    const PMTSimData& GetSimData() const { return *fPMTSimData; }
    void MakeSimData();

    bool HasRecData() const { return fPMTRecData; }
    PMTRecData& GetRecData() { return *fPMTRecData; }
    const PMTRecData& GetRecData() const { return *fPMTRecData; }
    void MakeRecData();

    bool HasCalibData() const { return fPMTCalibData; }
    PMTCalibData& GetCalibData() { return *fPMTCalibData; }
    const PMTCalibData& GetCalibData() const { return *fPMTCalibData; }
    void MakeCalibData();

    bool HasQuality() const { return fPMTQuality; }
    PMTQuality& GetQuality() { return *fPMTQuality; }
    const PMTQuality& GetQuality() const { return *fPMTQuality; }
    void MakeQuality();

    // The gain picks the container and c the trace in it, so the component must have been added
    // first, by MakeFADCTrace or through GetMultiFADCTrace. Called without arguments it gives the
    // high-gain total trace.
    utl::TraceI& GetFADCTrace(const Gain gain = eHighGain, const Component c = StationConstants::eTotal)
    { return fFADCTrace[PMTConstants::GainIndex(gain)]->GetTrace(c); }
    const utl::TraceI& GetFADCTrace(const Gain gain = eHighGain, const Component c = StationConstants::eTotal) const
    { return fFADCTrace[PMTConstants::GainIndex(gain)]->GetTrace(c); }
    // A separate store from the integer traces: filling one leaves the other as it was, zeros
    // after a first MakeFADCTrace.
    utl::TraceD& GetFADCTraceD(const Gain gain = eHighGain, const Component c = StationConstants::eTotal)
    { return fFADCTraceD[PMTConstants::GainIndex(gain)]->GetTrace(c); }
    const utl::TraceD& GetFADCTraceD(const Gain gain = eHighGain, const Component c = StationConstants::eTotal) const
    { return fFADCTraceD[PMTConstants::GainIndex(gain)]->GetTrace(c); }

    /// Asks the high-gain integer traces only
    bool HasFADCTrace(const Component c = StationConstants::eTotal) const
    { return fFADCTrace[eHighGain]->HasLabel(c); }
    /// Component c in both gains of the integer and the real-valued traces
    void MakeFADCTrace(const Component c = StationConstants::eTotal);

    // Walks the labelled integer traces of a gain, whichever components are present. The return
    // type is deduced, so the body must stay visible to callers.
    auto FADCHGTracesBegin() const { return fFADCTrace[eHighGain]->Begin(); }
    auto FADCHGTracesEnd() const { return fFADCTrace[eHighGain]->End(); }
    auto FADCLGTracesBegin() const { return fFADCTrace[eLowGain]->Begin(); }
    auto FADCLGTracesEnd() const { return fFADCTrace[eLowGain]->End(); }
    auto FADCTracesBegin(const Gain gain) const { return fFADCTrace[PMTConstants::GainIndex(gain)]->Begin(); }
    auto FADCTracesEnd(const Gain gain) const { return fFADCTrace[PMTConstants::GainIndex(gain)]->End(); }
    auto FADCTracesDBegin(const Gain gain) const { return fFADCTraceD[PMTConstants::GainIndex(gain)]->Begin(); }
    auto FADCTracesDEnd(const Gain gain) const { return fFADCTraceD[PMTConstants::GainIndex(gain)]->End(); }

    // Hands out the whole container, through which callers can add a component to one gain alone;
    // HasFADCTrace then tells nothing about the low gain.
    utl::MultiTraceI& GetMultiFADCTrace(const Gain gain = eHighGain)
    { return *fFADCTrace[PMTConstants::GainIndex(gain)]; }
    const utl::MultiTraceI& GetMultiFADCTrace(const Gain gain = eHighGain) const
    { return *fFADCTrace[PMTConstants::GainIndex(gain)]; }
    utl::MultiTraceD& GetMultiFADCTraceD(const Gain gain = eHighGain)
    { return *fFADCTraceD[PMTConstants::GainIndex(gain)]; }
    const utl::MultiTraceD& GetMultiFADCTraceD(const Gain gain = eHighGain) const
    { return *fFADCTraceD[PMTConstants::GainIndex(gain)]; }

  private:
    PMT(const int stationId, const unsigned int id);

    // Unlike the optional parts, these are dereferenced with no Make call before, even by
    // HasFADCTrace and MakeFADCTrace, which rely on the pointer type to supply the container.
    typedef utl::InitializedShadowPtr<utl::MultiTraceI, utl::ThrowOnZeroDereference> MultiTraceIPtr;
    typedef utl::InitializedShadowPtr<utl::MultiTraceD, utl::ThrowOnZeroDereference> MultiTraceDPtr;

    int fStationId;
    unsigned int fId;
    utl::ShadowPtr<PMTSimData, utl::ThrowOnZeroDereference> fPMTSimData;
    utl::ShadowPtr<PMTRecData, utl::ThrowOnZeroDereference> fPMTRecData;
    utl::ShadowPtr<PMTCalibData, utl::ThrowOnZeroDereference> fPMTCalibData;
    utl::ShadowPtr<PMTQuality, utl::ThrowOnZeroDereference> fPMTQuality;
    // Indexed by the gain enumerators, directly or by way of GainIndex, so their values must stay
    // below eNumberOfGains.
    MultiTraceIPtr fFADCTrace[PMTConstants::eNumberOfGains];
    MultiTraceDPtr fFADCTraceD[PMTConstants::eNumberOfGains];

    friend class Station;
  };

}

#endif
