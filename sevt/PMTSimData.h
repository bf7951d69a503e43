/*
 * Stores the simulated stages of one PMT, labelled by signal component; no stage is computed from
 * another here. The caller first adds a component with a Make method, then gets it by reference
 * and fills it. FADC data comes in two forms: untriggered distributions, one set per gain, and
 * triggered traces of fixed length, one set per gain and trigger time. Overloads that take a
 * utl::TimeStamp mean the triggered form. Both forms are held as integers and, under names with a
 * D, as doubles.
 */
#ifndef _sevt_PMTSimData_h_
#define _sevt_PMTSimData_h_

#include <sevt/PMTConstants.h>
#include <sevt/StationConstants.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTimeDistribution.h>
#include <utl/MultiTrace.h>
#include <utl/ShadowPtr.h>
#include <utl/TimeDistribution.h>
#include <utl/TimeStamp.h>
#include <utl/Trace.h>

#include <boost/iterator/transform_iterator.hpp>

#include <map>

namespace sevt {

  class PMT;

  /**
    What the detector simulation made of one PMT: photo-electron arrival
    times and simulated signals by component, the untriggered FADC signal
    and, per simulated trigger time, the triggered FADC traces of both
    gains.
  */
  class PMTSimData {
  private:
    typedef StationConstants::SignalComponent Component;
    typedef PMTConstants::PMTGain Gain;
    // The methods dereference these pointers without a test, relying on InitializedShadowPtr to
    // hold an object from the start; the Make methods then add the components.
    typedef utl::InitializedShadowPtr<utl::MultiTimeDistributionI, utl::ThrowOnZeroDereference> MultiTDIPtr;
    typedef utl::InitializedShadowPtr<utl::MultiTimeDistributionD, utl::ThrowOnZeroDereference> MultiTDDPtr;
    // The map keeps trigger times in ascending order, whatever order they were made in. It uses a
    // plain ShadowPtr because MakeTriggered recognises a new entry by its null pointer.
    typedef std::map<utl::TimeStamp, utl::ShadowPtr<utl::MultiTraceI, utl::ThrowOnZeroDereference>>
      TriggeredTraceMap;
    typedef std::map<utl::TimeStamp, utl::ShadowPtr<utl::MultiTraceD, utl::ThrowOnZeroDereference>>
      TriggeredTraceDMap;

    // Reduces a map entry to its key, so that callers can walk the trigger times without seeing
    // the traces. The reference points into the map and lasts as long as the entry does.
    struct TimeOfEntry {
      const utl::TimeStamp& operator()(const TriggeredTraceMap::value_type& entry) const { return entry.first; }
    };

  public:
    /// Slot width of photo-electron arrival times and of base and filter signals
    static double GetPETimeBinSize();

    // Wraps a std::map iterator, so it stays valid when further trigger times are added.
    typedef boost::transform_iterator<TimeOfEntry, TriggeredTraceMap::const_iterator> TriggerTimeIterator;

    // photo-electron arrival times
    utl::TimeDistributionI& GetPETimeDistribution(const Component c = StationConstants::eTotal)
    { return fPETimeDistribution->GetTimeDistribution(c); }
    const utl::TimeDistributionI& GetPETimeDistribution(const Component c = StationConstants::eTotal) const
    { return fPETimeDistribution->GetTimeDistribution(c); }
    bool HasPETimeDistribution(const Component c = StationConstants::eTotal) const
    { return fPETimeDistribution->HasLabel(c); }
    auto PETimeDistributionsBegin() const { return fPETimeDistribution->Begin(); }
    auto PETimeDistributionsEnd() const { return fPETimeDistribution->End(); }
    // Has to come before GetPETimeDistribution for the same component. Making or filling one
    // component does not update eTotal; a total is a separate entry that the caller fills.
    void MakePETimeDistribution(const Component c = StationConstants::eTotal);

    // base signals
    utl::TimeDistributionD& GetBaseSignal(const Component c = StationConstants::eTotal)
    { return fBaseSignal->GetTimeDistribution(c); }
    const utl::TimeDistributionD& GetBaseSignal(const Component c = StationConstants::eTotal) const
    { return fBaseSignal->GetTimeDistribution(c); }
    bool HasBaseSignal(const Component c = StationConstants::eTotal) const { return fBaseSignal->HasLabel(c); }
    auto BaseSignalsBegin() const { return fBaseSignal->Begin(); }
    auto BaseSignalsEnd() const { return fBaseSignal->End(); }
    // Base and filter signals hold doubles, while the photo-electron distributions hold integers;
    // the three are made separately, so having one says nothing about the others.
    void MakeBaseSignal(const Component c = StationConstants::eTotal);

    // filtered signals
    utl::TimeDistributionD& GetFilterSignal(const Component c = StationConstants::eTotal)
    { return fFilterSignal->GetTimeDistribution(c); }
    const utl::TimeDistributionD& GetFilterSignal(const Component c = StationConstants::eTotal) const
    { return fFilterSignal->GetTimeDistribution(c); }
    bool HasFilterSignal(const Component c = StationConstants::eTotal) const { return fFilterSignal->HasLabel(c); }
    auto FilterSignalsBegin() const { return fFilterSignal->Begin(); }
    auto FilterSignalsEnd() const { return fFilterSignal->End(); }
    void MakeFilterSignal(const Component c = StationConstants::eTotal);

    // untriggered FADC signal
    utl::TimeDistributionI& GetFADCTrace(const Gain gain, const Component c = StationConstants::eTotal)
    { return fFADCTrace[PMTConstants::GainIndex(gain)]->GetTimeDistribution(c); }
    // An untriggered signal is chosen by gain first and component second. A gain that does not
    // exist throws in GainIndex before the array is read.
    const utl::TimeDistributionI& GetFADCTrace(const Gain gain, const Component c = StationConstants::eTotal) const
    { return fFADCTrace[PMTConstants::GainIndex(gain)]->GetTimeDistribution(c); }
    auto FADCTracesBegin(const Gain gain) const { return fFADCTrace[PMTConstants::GainIndex(gain)]->Begin(); }
    auto FADCTracesEnd(const Gain gain) const { return fFADCTrace[PMTConstants::GainIndex(gain)]->End(); }
    // The real-valued signal is a store of its own: writing to it does not change the integer one,
    // or the other way round.
    utl::TimeDistributionD& GetFADCTraceD(const Gain gain, const Component c = StationConstants::eTotal)
    { return fFADCTraceD[PMTConstants::GainIndex(gain)]->GetTimeDistribution(c); }
    const utl::TimeDistributionD& GetFADCTraceD(const Gain gain, const Component c = StationConstants::eTotal) const
    { return fFADCTraceD[PMTConstants::GainIndex(gain)]->GetTimeDistribution(c); }
    auto FADCTracesDBegin(const Gain gain) const { return fFADCTraceD[PMTConstants::GainIndex(gain)]->Begin(); }
    auto FADCTracesDEnd(const Gain gain) const { return fFADCTraceD[PMTConstants::GainIndex(gain)]->End(); }
    /// Component c of the untriggered signal, in both gains, integer and real
    void MakeFADCTrace(const Component c = StationConstants::eTotal);

    // triggered FADC traces by trigger time
    TriggerTimeIterator TriggerTimesBegin() const
    { return TriggerTimeIterator(fFADCTraces[PMTConstants::eHighGain].begin(), TimeOfEntry()); }
    // The high-gain integer map stands for all four, since MakeFADCTrace(t, c) adds each trigger
    // time to every one of them. Before the first trigger is made, begin equals end.
    TriggerTimeIterator TriggerTimesEnd() const
    { return TriggerTimeIterator(fFADCTraces[PMTConstants::eHighGain].end(), TimeOfEntry()); }
    /// Trigger time t (when new) and component c of its traces, in both gains, integer and real
    void MakeFADCTrace(const utl::TimeStamp& t, const Component c = StationConstants::eTotal);
    // Takes no gain because both gains are made together. After MakeFADCTrace(t, eTotal) it is
    // true for t with eTotal, but false for t with a component not yet made and for a time not yet
    // made.
    bool HasFADCTrace(const utl::TimeStamp& t, const Component c = StationConstants::eTotal) const;

    // Throws utl::NonExistentComponentException when the gain is not a real one or t was not made.
    // The time has to match a stored key; the nearest trigger is not searched for.
    utl::TraceI& GetFADCTrace(const utl::TimeStamp& t, const Gain gain, const Component c = StationConstants::eTotal)
    { return GetMultiTrace(t, gain).GetTrace(c); }
    // Begin and End need the same t and gain, or the two iterators belong to different containers.
    // For an unknown time both throw and do not give an empty range.
    auto FADCTriggeredTracesBegin(const utl::TimeStamp& t, const Gain gain) const
    { return GetMultiTrace(t, gain).Begin(); }
    auto FADCTriggeredTracesEnd(const utl::TimeStamp& t, const Gain gain) const
    { return GetMultiTrace(t, gain).End(); }
    // Like its integer counterpart, this needs a non-const object; const code reaches the
    // triggered traces through the Begin and End methods.
    utl::TraceD& GetFADCTraceD(const utl::TimeStamp& t, const Gain gain, const Component c = StationConstants::eTotal)
    { return GetMultiTraceD(t, gain).GetTrace(c); }
    auto FADCTriggeredTracesDBegin(const utl::TimeStamp& t, const Gain gain) const
    { return GetMultiTraceD(t, gain).Begin(); }
    auto FADCTriggeredTracesDEnd(const utl::TimeStamp& t, const Gain gain) const
    { return GetMultiTraceD(t, gain).End(); }

  private:
    // Private, so that a fresh record is created by the friend class PMT.
    PMTSimData();

    // Common step of the triggered getters: finds the traces of all components for one gain and
    // time, from which the caller then picks a component.
    utl::MultiTraceI& GetMultiTrace(const utl::TimeStamp& t, const Gain gain);
    const utl::MultiTraceI& GetMultiTrace(const utl::TimeStamp& t, const Gain gain) const;
    utl::MultiTraceD& GetMultiTraceD(const utl::TimeStamp& t, const Gain gain);
    const utl::MultiTraceD& GetMultiTraceD(const utl::TimeStamp& t, const Gain gain) const;

    MultiTDIPtr fPETimeDistribution;
    MultiTDDPtr fBaseSignal;
    MultiTDDPtr fFilterSignal;
    MultiTDIPtr fFADCTrace[PMTConstants::eNumberOfGains];
    MultiTDDPtr fFADCTraceD[PMTConstants::eNumberOfGains];
    // Both gains here and in fFADCTracesD hold the same trigger times and components, because
    // MakeFADCTrace(t, c) is the one method that adds to them. HasFADCTrace and the trigger time
    // iterators depend on this, so new code must add to all four maps together.
    TriggeredTraceMap fFADCTraces[PMTConstants::eNumberOfGains];
    TriggeredTraceDMap fFADCTracesD[PMTConstants::eNumberOfGains];

    friend class PMT;
  };

}

#endif
