/*
 * Converts the simulated signals of one PMT between sevt::PMTSimData and a ROOT record that owns
 * its child records through raw pointers. The constructor collects the distributions by component,
 * the untriggered FADC traces by gain, and for each trigger time one entry in each of six parallel
 * vectors. Fill rebuilds them in three stages, making a component in the target before writing
 * into it. The helpers in the unnamed namespace walk a stored map with ComponentMap::ForEach and
 * reach the matching getter through a member pointer, so one template serves integer and
 * real-valued data.
 */
#include <io/PMTSimData_ROOT.h>

#include <io/MultiTimeDistributionD_ROOT.h>
#include <io/MultiTimeDistributionI_ROOT.h>
#include <io/MultiTraceD_ROOT.h>
#include <io/MultiTraceI_ROOT.h>

#include <EventIO/VostrelSd/ComponentMap.h>
#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/PMTConstants.h>
#include <sevt/PMTSimData.h>
#include <sevt/StationConstants.h>

#include <TClass.h>

#include <algorithm>
#include <set>

ClassImp(io::PMTSimData_ROOT)
ClassDictionary(io::PMTSimData_ROOT)
{
  BaseClass(TObject);
  DataMember(fPETimeDistribution, "");
  DataMember(fBaseSignals, "");
  DataMember(fFilterSignals, "");
  DataMember(fFADCTraceHigh, "");
  DataMember(fFADCTraceLow, "");
  DataMember(fFADCTraceDHigh, "");
  DataMember(fFADCTraceDLow, "");
  DataMember(fTriggerSeconds, "");
  DataMember(fTriggerNanoseconds, "");
  DataMember(fFADCTracesHigh, "");
  DataMember(fFADCTracesLow, "");
  DataMember(fFADCTracesDHigh, "");
  DataMember(fFADCTracesDLow, "");
}

namespace io {

  namespace {

    typedef sevt::PMTConstants::PMTGain Gain;
    typedef ComponentMap::Component Component;
    using sevt::PMTConstants::eHighGain;
    using sevt::PMTConstants::eLowGain;
    using sevt::StationConstants::eTotal;

    // An empty range gives null instead of an empty record, so a null pointer is enough to tell
    // Fill that there is nothing to read. The caller owns the result.
    template<class Record, class Iterator>
    Record*
    MakeUnlessEmpty(const Iterator begin, const Iterator end)
    {
      return begin == end ? nullptr : new Record(begin, end);
    }

    // Appends a record of the range, never leaking it.
    template<class Record, class Iterator>
    void
    Append(std::vector<Record*>& records, const Iterator begin, const Iterator end)
    {
      // The slot comes first because push_back may raise while the vector grows; a record created
      // before that would then have no owner. If creating the record raises instead, a null slot
      // stays at the end of the vector.
      records.push_back(nullptr);
      records.back() = new Record(begin, end);
    }

    /// Each stored distribution into a freshly made one of its component.
    template<class Element, class Distribution>
    void
    FillMade(const TMap* const map, sevt::PMTSimData& simData, void (sevt::PMTSimData::*make)(Component),
             Distribution& (sevt::PMTSimData::*get)(Component))
    {
      // The component is made without asking whether it exists already, unlike in FillTriggered.
      // The order inside the lambda is fixed: get returns a reference to what make has just
      // created.
      ComponentMap::ForEach<Element>(map,
        [&simData, make, get](const Component c, const Element& stored) {
          (simData.*make)(c);
          stored.Fill(&(simData.*get)(c));
        });
    }

    /**
       Each stored untriggered trace into the simulation's trace of its
       gain and component. A component is made (in both gains, integer and
       real) the first time one of the maps names it: the maps of a
       damaged file need not name the same components.
    */
    template<class Element, class Distribution>
    void
    FillUntriggered(const TMap* const map, sevt::PMTSimData& simData, const Gain gain,
                    Distribution& (sevt::PMTSimData::*get)(Gain, Component), std::set<int>& made)
    {
      ComponentMap::ForEach<Element>(map,
        [&simData, gain, get, &made](const Component c, const Element& stored) {
          // insert reports true only for a component not yet in the set. For example, if the
          // high-gain map names components 1 and 2 and the low-gain map names 1 and 3, the first
          // map makes 1 and 2, and the second makes only 3 and fills 1 as it stands. Making 1
          // again is avoided because its high-gain trace is filled by then.
          if (made.insert(c).second)
            simData.MakeFADCTrace(c);
          stored.Fill(&(simData.*get)(gain, c));
        });
    }

    /// The stored traces of one trigger time into the simulation's
    /// triggered traces of that gain.
    template<class Element, class Record, class Trace>
    void
    FillTriggered(const Record* const record, sevt::PMTSimData& simData, const utl::TimeStamp& t,
                  const Gain gain, Trace& (sevt::PMTSimData::*get)(const utl::TimeStamp&, Gain, Component))
    {
      // A slot of the vectors may be null; nothing of this gain and number type is then filled for
      // this trigger time, while the other records of the same time are still used.
      if (!record)
        return;
      ComponentMap::ForEach<Element>(record->GetMap(),
        [&simData, &t, gain, get](const Component c, const Element& stored) {
          // The test keeps traces made earlier for this time: the caller has already made eTotal,
          // and the records of the other gain or number type may have made and filled further
          // components.
          if (!simData.HasFADCTrace(t, c))
            simData.MakeFADCTrace(t, c);
          stored.Fill(&(simData.*get)(t, gain, c));
        });
    }

  }


  // Also the target of the delegation in the constructor below, so that every pointer is null
  // before the first allocation and DeleteParts can run at whatever point the copying stops.
  PMTSimData_ROOT::PMTSimData_ROOT() :
    fPETimeDistribution(nullptr),
    fBaseSignals(nullptr),
    fFilterSignals(nullptr),
    fFADCTraceHigh(nullptr),
    fFADCTraceLow(nullptr),
    fFADCTraceDHigh(nullptr),
    fFADCTraceDLow(nullptr)
  { }


  PMTSimData_ROOT::PMTSimData_ROOT(const sevt::PMTSimData* const simData) :
    PMTSimData_ROOT()
  {
    // the destructor does not run for a constructor that raises
    try {
      // For the distributions and the base and filter signals the eTotal component stands for the
      // whole set: without it the pointer stays null and the other components are not stored
      // either.
      if (simData->HasPETimeDistribution(eTotal))
        fPETimeDistribution = new MultiTimeDistributionI_ROOT(simData->PETimeDistributionsBegin(),
                                                              simData->PETimeDistributionsEnd());
      if (simData->HasBaseSignal(eTotal))
        fBaseSignals = new MultiTimeDistributionD_ROOT(simData->BaseSignalsBegin(), simData->BaseSignalsEnd());
      if (simData->HasFilterSignal(eTotal))
        fFilterSignals = new MultiTimeDistributionD_ROOT(simData->FilterSignalsBegin(),
                                                         simData->FilterSignalsEnd());

      // The untriggered traces are judged by their range, not by eTotal as above. Each combination
      // of gain and number type is decided separately; the pairing of the gains is checked only in
      // FillUntriggeredTraces.
      fFADCTraceHigh = MakeUnlessEmpty<MultiTimeDistributionI_ROOT>(simData->FADCTracesBegin(eHighGain),
                                                                    simData->FADCTracesEnd(eHighGain));
      fFADCTraceLow = MakeUnlessEmpty<MultiTimeDistributionI_ROOT>(simData->FADCTracesBegin(eLowGain),
                                                                   simData->FADCTracesEnd(eLowGain));
      fFADCTraceDHigh = MakeUnlessEmpty<MultiTimeDistributionD_ROOT>(simData->FADCTracesDBegin(eHighGain),
                                                                     simData->FADCTracesDEnd(eHighGain));
      fFADCTraceDLow = MakeUnlessEmpty<MultiTimeDistributionD_ROOT>(simData->FADCTracesDBegin(eLowGain),
                                                                    simData->FADCTracesDEnd(eLowGain));

      // All six vectors grow by one entry per trigger time, so index i means the same time in each
      // of them. Append adds a record even for an empty range; skipping it would shift later
      // entries against their times.
      for (auto it = simData->TriggerTimesBegin(); it != simData->TriggerTimesEnd(); ++it) {
        const utl::TimeStamp& t = *it;
        // The time is stored as two numbers, second and nanosecond, which SdRecordTools::MakeTime
        // joins again in FillTriggeredTraces.
        fTriggerSeconds.push_back(SdRecordTools::GetSecond(t));
        fTriggerNanoseconds.push_back(SdRecordTools::GetNanosecond(t));
        Append(fFADCTracesLow, simData->FADCTriggeredTracesBegin(t, eLowGain),
               simData->FADCTriggeredTracesEnd(t, eLowGain));
        Append(fFADCTracesHigh, simData->FADCTriggeredTracesBegin(t, eHighGain),
               simData->FADCTriggeredTracesEnd(t, eHighGain));
        Append(fFADCTracesDLow, simData->FADCTriggeredTracesDBegin(t, eLowGain),
               simData->FADCTriggeredTracesDEnd(t, eLowGain));
        Append(fFADCTracesDHigh, simData->FADCTriggeredTracesDBegin(t, eHighGain),
               simData->FADCTriggeredTracesDEnd(t, eHighGain));
      }
    } catch (...) {
      // Frees whatever had been built when the exception came; the exception itself goes on to the
      // caller, so no half-copied record is ever handed out.
      DeleteParts();
      throw;
    }
  }


  PMTSimData_ROOT::~PMTSimData_ROOT()
  {
    DeleteParts();
  }


  // Can run twice on one object: first in the catch block, then in the destructor, which C++ calls
  // after the rethrow because the delegated default constructor had completed. A part must
  // therefore be cleared as it is deleted, and a new owned member needs its line here.
  void
  PMTSimData_ROOT::DeleteParts()
  {
    SdRecordTools::Delete(fPETimeDistribution);
    SdRecordTools::Delete(fBaseSignals);
    SdRecordTools::Delete(fFilterSignals);
    SdRecordTools::Delete(fFADCTraceHigh);
    SdRecordTools::Delete(fFADCTraceLow);
    SdRecordTools::Delete(fFADCTraceDHigh);
    SdRecordTools::Delete(fFADCTraceDLow);
    SdRecordTools::DeleteAll(fFADCTracesHigh);
    SdRecordTools::DeleteAll(fFADCTracesLow);
    SdRecordTools::DeleteAll(fFADCTracesDHigh);
    SdRecordTools::DeleteAll(fFADCTracesDLow);
  }


  // Each stage skips what the record does not hold, and none reports a problem, so the result is 0
  // on every path. simData must not be null.
  int
  PMTSimData_ROOT::Fill(sevt::PMTSimData* const simData)
    const
  {
    FillDistributions(*simData);
    FillUntriggeredTraces(*simData);
    FillTriggeredTraces(*simData);
    return 0;
  }


  void
  PMTSimData_ROOT::FillDistributions(sevt::PMTSimData& simData)
    const
  {
    // These pointer types pick the non-const overload returning a reference to integer or
    // real-valued data; the bare address of an overloaded getter could not be deduced by FillMade.
    typedef utl::TimeDistributionI& (sevt::PMTSimData::*GetI)(Component);
    typedef utl::TimeDistributionD& (sevt::PMTSimData::*GetD)(Component);
    if (fPETimeDistribution)
      FillMade<TimeDistributionI_ROOT>(fPETimeDistribution->GetMap(), simData,
                                       &sevt::PMTSimData::MakePETimeDistribution,
                                       GetI(&sevt::PMTSimData::GetPETimeDistribution));
    if (fBaseSignals)
      FillMade<TimeDistributionD_ROOT>(fBaseSignals->GetMap(), simData, &sevt::PMTSimData::MakeBaseSignal,
                                       GetD(&sevt::PMTSimData::GetBaseSignal));
    if (fFilterSignals)
      FillMade<TimeDistributionD_ROOT>(fFilterSignals->GetMap(), simData, &sevt::PMTSimData::MakeFilterSignal,
                                       GetD(&sevt::PMTSimData::GetFilterSignal));
  }


  void
  PMTSimData_ROOT::FillUntriggeredTraces(sevt::PMTSimData& simData)
    const
  {
    typedef utl::TimeDistributionI& (sevt::PMTSimData::*GetI)(Gain, Component);
    typedef utl::TimeDistributionD& (sevt::PMTSimData::*GetD)(Gain, Component);
    const GetI getI = &sevt::PMTSimData::GetFADCTrace;
    const GetD getD = &sevt::PMTSimData::GetFADCTraceD;
    // Shared by all four maps below, so that a component made for the integer traces is not made
    // again when the real-valued ones are filled.
    std::set<int> made;
    // one gain alone is no usable signal
    if (fFADCTraceHigh && fFADCTraceLow) {
      FillUntriggered<TimeDistributionI_ROOT>(fFADCTraceHigh->GetMap(), simData, eHighGain, getI, made);
      FillUntriggered<TimeDistributionI_ROOT>(fFADCTraceLow->GetMap(), simData, eLowGain, getI, made);
    }
    // The real-valued pair is judged apart from the integer pair: either can be filled without the
    // other, but within a pair both gains are needed.
    if (fFADCTraceDHigh && fFADCTraceDLow) {
      FillUntriggered<TimeDistributionD_ROOT>(fFADCTraceDHigh->GetMap(), simData, eHighGain, getD, made);
      FillUntriggered<TimeDistributionD_ROOT>(fFADCTraceDLow->GetMap(), simData, eLowGain, getD, made);
    }
  }


  // Rebuilds the traces of each trigger time from the parallel vectors, taking entry i of each.
  // Null entries are left to FillTriggered.
  void
  PMTSimData_ROOT::FillTriggeredTraces(sevt::PMTSimData& simData)
    const
  {
    typedef utl::TraceI& (sevt::PMTSimData::*GetI)(const utl::TimeStamp&, Gain, Component);
    typedef utl::TraceD& (sevt::PMTSimData::*GetD)(const utl::TimeStamp&, Gain, Component);
    const GetI getI = &sevt::PMTSimData::GetFADCTrace;
    const GetD getD = &sevt::PMTSimData::GetFADCTraceD;

    // the real-valued vectors are optional; of the others (and of those
    // when present) only the entries all of them hold are read
    const bool withLowD = !fFADCTracesDLow.empty();
    const bool withHighD = !fFADCTracesDHigh.empty();
    // The shortest vector sets the limit, so no index runs past an end. With 3 seconds, 3
    // nanoseconds, 3 low-gain and 2 high-gain entries n is 2 and the third time is dropped. An
    // empty real-valued vector is left out of the minimum, as it would otherwise force n to 0 and
    // lose the integer traces too.
    std::size_t n = std::min({ fTriggerSeconds.size(), fTriggerNanoseconds.size(),
                               fFADCTracesLow.size(), fFADCTracesHigh.size() });
    if (withLowD)
      n = std::min(n, fFADCTracesDLow.size());
    if (withHighD)
      n = std::min(n, fFADCTracesDHigh.size());

    for (std::size_t i = 0; i < n; ++i) {
      const utl::TimeStamp t = SdRecordTools::MakeTime(fTriggerSeconds[i], fTriggerNanoseconds[i]);
      // The total trace is made before any record is looked at, so the time gets one even if all
      // its entries are null. Other components are made by FillTriggered when a map names them.
      simData.MakeFADCTrace(t, eTotal);
      FillTriggered<TraceI_ROOT>(fFADCTracesLow[i], simData, t, eLowGain, getI);
      if (withLowD)
        FillTriggered<TraceD_ROOT>(fFADCTracesDLow[i], simData, t, eLowGain, getD);
      FillTriggered<TraceI_ROOT>(fFADCTracesHigh[i], simData, t, eHighGain, getI);
      if (withHighD)
        FillTriggered<TraceD_ROOT>(fFADCTracesDHigh[i], simData, t, eHighGain, getD);
    }
  }

}
