/*
 * Stores one PMT as a ROOT record and restores it. The constructor copies the identifiers, wraps
 * the FADC traces by gain and number type, and creates a child record for each of the simulation,
 * reconstruction, calibration and quality parts the PMT has; the PMT_ROOT owns all of these. Fill
 * first writes the traces into the given PMT, then makes and fills each stored part, delegating
 * the content to the child record's own Fill. Traces are merged into an existing PMT, whereas a
 * part that exists already is left alone and logged. The identifiers are not written back by Fill.
 */
#include <io/PMT_ROOT.h>

#include <io/MultiTraceD_ROOT.h>
#include <io/MultiTraceI_ROOT.h>
#include <io/PMTCalibData_ROOT.h>
#include <io/PMTQuality_ROOT.h>
#include <io/PMTRecData_ROOT.h>
#include <io/PMTSimData_ROOT.h>

#include <EventIO/VostrelSd/ComponentMap.h>
#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/PMT.h>
#include <sevt/PMTConstants.h>
#include <sevt/StationConstants.h>
#include <utl/ErrorLogger.h>

#include <TClass.h>

ClassImp(io::PMT_ROOT)
ClassDictionary(io::PMT_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fStationId, "");
  DataMember(fTrace, "");
  DataMember(fFADCLGTrace, "");
  DataMember(fFADCHGTrace, "");
  DataMember(fFADCLGTraceD, "");
  DataMember(fFADCHGTraceD, "");
  DataMember(fPMTSimData, "");
  DataMember(fPMTRecData, "");
  DataMember(fPMTCalibData, "");
  DataMember(fPMTQuality, "");
}

namespace io {

  namespace {

    typedef sevt::PMTConstants::PMTGain Gain;

    // Each stored trace replaces the PMT's trace of its gain and component;
    // a component the PMT lacks is made in both gains first.
    template<class Record, class Trace>
    void
    FillTraceMap(const TMap* const map, sevt::PMT& pmt, Trace& (sevt::PMT::*get)(Gain, ComponentMap::Component),
               const Gain gain)
    {
      ComponentMap::ForEach<Record>(map,
        [&pmt, get, gain](const ComponentMap::Component c, const Record& trace) {
          // The lookup is by component only, without the gain. The first map naming a missing
          // component therefore makes it, and the map of the other gain then finds it and only
          // fills its own trace. Making it again there could cost the trace just filled.
          if (!pmt.HasFADCTrace(c))
            pmt.MakeFADCTrace(c);
          trace.Fill(&(pmt.*get)(gain, c));
        });
    }

    // false, and nothing done, when the PMT has the part already
    template<class Part, class Record>
    bool
    FillPart(const Record* const record, sevt::PMT& pmt, bool (sevt::PMT::*has)() const,
             void (sevt::PMT::*make)(), Part& (sevt::PMT::*get)())
    {
      // A missing record counts as success: the stored PMT had no such part, so there is nothing
      // to make and nothing to log.
      if (!record)
        return true;
      // The test must precede make, and make must precede get, because the record fills the object
      // that get refers to.
      if ((pmt.*has)())
        return false;
      (pmt.*make)();
      record->Fill(&(pmt.*get)());
      return true;
    }

  }


  // Leaves the object in a state DeleteParts can handle; ROOT uses this constructor when reading,
  // and the copying constructor delegates to it before its first allocation.
  PMT_ROOT::PMT_ROOT() :
    fId(0),
    fStationId(0),
    fTrace(nullptr),
    fFADCLGTrace(nullptr),
    fFADCHGTrace(nullptr),
    fFADCLGTraceD(nullptr),
    fFADCHGTraceD(nullptr),
    fPMTSimData(nullptr),
    fPMTRecData(nullptr),
    fPMTCalibData(nullptr),
    fPMTQuality(nullptr)
  { }


  PMT_ROOT::PMT_ROOT(const sevt::PMT* const pmt) :
    PMT_ROOT()
  {
    // the destructor does not run for a constructor that raises
    try {
      fId = pmt->GetId();
      fStationId = pmt->GetStationId();

      // The eTotal trace decides for all four trace records. If it is present, both gains are
      // stored as integer and as real-valued traces; if not, all four pointers stay null and
      // FillTraces has nothing to do.
      if (pmt->HasFADCTrace(sevt::StationConstants::eTotal)) {
        fFADCHGTrace = new MultiTraceI_ROOT(pmt->FADCHGTracesBegin(), pmt->FADCHGTracesEnd());
        fFADCLGTrace = new MultiTraceI_ROOT(pmt->FADCLGTracesBegin(), pmt->FADCLGTracesEnd());
        fFADCHGTraceD = new MultiTraceD_ROOT(pmt->FADCTracesDBegin(sevt::PMTConstants::eHighGain),
                                             pmt->FADCTracesDEnd(sevt::PMTConstants::eHighGain));
        fFADCLGTraceD = new MultiTraceD_ROOT(pmt->FADCTracesDBegin(sevt::PMTConstants::eLowGain),
                                             pmt->FADCTracesDEnd(sevt::PMTConstants::eLowGain));
      }

      // Parts are optional and independent of each other; a part the PMT lacks leaves a null
      // pointer, which FillPart later passes over.
      if (pmt->HasSimData())
        fPMTSimData = new PMTSimData_ROOT(&pmt->GetSimData());
      if (pmt->HasRecData())
        fPMTRecData = new PMTRecData_ROOT(&pmt->GetRecData());
      if (pmt->HasCalibData())
        fPMTCalibData = new PMTCalibData_ROOT(&pmt->GetCalibData());
      if (pmt->HasQuality())
        fPMTQuality = new PMTQuality_ROOT(&pmt->GetQuality());
    } catch (...) {
      DeleteParts();
      throw;
    }
  }


  PMT_ROOT::~PMT_ROOT()
  {
    DeleteParts();
  }


  // Called by the destructor and by the catch block above. After a failed construction both calls
  // happen, since the delegated constructor had completed and C++ then runs the destructor as
  // well. Each pointer must thus be cleared on deletion, and a new owned member must be added
  // here.
  void
  PMT_ROOT::DeleteParts()
  {
    SdRecordTools::Delete(fTrace);
    SdRecordTools::Delete(fFADCLGTrace);
    SdRecordTools::Delete(fFADCHGTrace);
    SdRecordTools::Delete(fFADCLGTraceD);
    SdRecordTools::Delete(fFADCHGTraceD);
    SdRecordTools::Delete(fPMTSimData);
    SdRecordTools::Delete(fPMTRecData);
    SdRecordTools::Delete(fPMTCalibData);
    SdRecordTools::Delete(fPMTQuality);
  }


  // Returns 0 even if a part was refused; the only sign of that is the log message. One refused
  // part does not stop the following ones, so the PMT may end up with some parts from the record
  // and some of its own.
  int
  PMT_ROOT::Fill(sevt::PMT* const pmt)
    const
  {
    FillTraces(*pmt);
    if (!FillPart<sevt::PMTSimData>(fPMTSimData, *pmt, &sevt::PMT::HasSimData, &sevt::PMT::MakeSimData,
                                    &sevt::PMT::GetSimData))
      LOG_ERROR("Cannot create PMTSimData since it already exists");
    if (!FillPart<sevt::PMTRecData>(fPMTRecData, *pmt, &sevt::PMT::HasRecData, &sevt::PMT::MakeRecData,
                                    &sevt::PMT::GetRecData))
      LOG_ERROR("Cannot create PMTRecData since it already exists");
    if (!FillPart<sevt::PMTCalibData>(fPMTCalibData, *pmt, &sevt::PMT::HasCalibData, &sevt::PMT::MakeCalibData,
                                      &sevt::PMT::GetCalibData))
      LOG_ERROR("Cannot create PMTCalibData since it already exists");
    if (!FillPart<sevt::PMTQuality>(fPMTQuality, *pmt, &sevt::PMT::HasQuality, &sevt::PMT::MakeQuality,
                                    &sevt::PMT::GetQuality))
      LOG_ERROR("Cannot create PMTQuality since it already exists");
    return 0;
  }


  void
  PMT_ROOT::FillTraces(sevt::PMT& pmt)
    const
  {
    using sevt::PMTConstants::eHighGain;
    using sevt::PMTConstants::eLowGain;
    typedef utl::TraceI& (sevt::PMT::*GetI)(Gain, ComponentMap::Component);
    typedef utl::TraceD& (sevt::PMT::*GetD)(Gain, ComponentMap::Component);
    // The typed pointers select the overloads taking gain and component and returning a modifiable
    // trace; FillTraceMap could not deduce its Trace type from the overloaded name alone.
    const GetI getI = &sevt::PMT::GetFADCTrace;
    const GetD getD = &sevt::PMT::GetFADCTraceD;
    // Each of the four records is used on its own: a single gain is filled even if the other is
    // absent, in contrast to the untriggered traces in PMTSimData_ROOT.
    if (fFADCHGTrace)
      FillTraceMap<TraceI_ROOT>(fFADCHGTrace->GetMap(), pmt, getI, eHighGain);
    if (fFADCHGTraceD)
      FillTraceMap<TraceD_ROOT>(fFADCHGTraceD->GetMap(), pmt, getD, eHighGain);
    if (fFADCLGTrace)
      FillTraceMap<TraceI_ROOT>(fFADCLGTrace->GetMap(), pmt, getI, eLowGain);
    if (fFADCLGTraceD)
      FillTraceMap<TraceD_ROOT>(fFADCLGTraceD->GetMap(), pmt, getD, eLowGain);
  }

}
