/*
 * Declares a surface-detector station, which the event makes by id and then fills step by step.
 * PMTs exist from construction on, VEM traces are added one per signal component, and the other
 * parts are absent until their Make method is called. The reconstruction status is a single choice
 * of candidate, rejected or silent, and it decides which filtered range of SEvent shows the
 * station. Beside it, rejection reasons gather as bits in one integer. Copies are deep for the
 * PMTs, which the station owns.
 */
#ifndef _sevt_Station_h_
#define _sevt_Station_h_

#include <sevt/PMT.h>
#include <sevt/StationCalibData.h>
#include <sevt/StationConstants.h>
#include <sevt/StationGPSData.h>
#include <sevt/StationRecData.h>
#include <sevt/StationSimData.h>
#include <sevt/StationTriggerData.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTrace.h>
#include <utl/ShadowPtr.h>
#include <utl/TimeStamp.h>
#include <utl/Trace.h>

#include <boost/iterator/indirect_iterator.hpp>

#include <string>
#include <vector>

namespace sevt {

  class SEvent;

  /**
    One surface-detector station of an event: its PMTs, its VEM traces by
    signal component, its status in the reconstruction and its optional
    simulation, reconstruction, calibration, trigger and GPS parts.

    The reconstruction status and the rejection bits are independent:
    marking a station rejected adds bits, marking it candidate or silent
    leaves them.
  */
  class Station {
  private:
    // Raw owning pointers, which is why the class defines its own copy constructor, assignment and
    // destructor.
    typedef std::vector<PMT*> InternalPMTCollection;
    typedef StationConstants::SignalComponent Component;

  public:
    // the station constants, repeated under the names the station's users know
    typedef StationConstants::SignalComponent SignalComponent;
    typedef StationConstants::ReconstructionStatus ReconstructionStatus;
    typedef StationConstants::RejectionStatus RejectionStatus;
    // Each constant takes its value from StationConstants, so the numbers are kept in one place. A
    // constant added there needs a line here before it can be reached as a member of Station.
    static constexpr SignalComponent eTotal = StationConstants::eTotal;
    static constexpr SignalComponent eElectron = StationConstants::eElectron;
    static constexpr SignalComponent ePhoton = StationConstants::ePhoton;
    static constexpr SignalComponent eMuon = StationConstants::eMuon;
    static constexpr SignalComponent eHadron = StationConstants::eHadron;
    static constexpr SignalComponent eDecayElectron = StationConstants::eDecayElectron;
    static constexpr SignalComponent eDeltaRay = StationConstants::eDeltaRay;
    static constexpr SignalComponent eBackgroundElectron = StationConstants::eBackgroundElectron;
    static constexpr SignalComponent eBackgroundPhoton = StationConstants::eBackgroundPhoton;
    static constexpr SignalComponent eBackgroundMuon = StationConstants::eBackgroundMuon;
    static constexpr SignalComponent eBackgroundHadron = StationConstants::eBackgroundHadron;
    static constexpr SignalComponent ePMTGlassLight = StationConstants::ePMTGlassLight;
    static constexpr SignalComponent eAlbedo = StationConstants::eAlbedo;
    static constexpr SignalComponent eDirectLight = StationConstants::eDirectLight;
    static constexpr SignalComponent eFirstBounce = StationConstants::eFirstBounce;
    static constexpr SignalComponent eSecondBounce = StationConstants::eSecondBounce;
    static constexpr SignalComponent eThirdBounce = StationConstants::eThirdBounce;
    static constexpr SignalComponent eEstimatedUpperBound = StationConstants::eEstimatedUpperBound;
    static constexpr SignalComponent eEstimatedLowerBound = StationConstants::eEstimatedLowerBound;
    static constexpr SignalComponent eEstimatedNormal = StationConstants::eEstimatedNormal;
    static constexpr SignalComponent eTotalNoSaturation = StationConstants::eTotalNoSaturation;
    static constexpr SignalComponent eShowerMuonDecayPhoton = StationConstants::eShowerMuonDecayPhoton;
    static constexpr SignalComponent eShowerMuonDecayElectron = StationConstants::eShowerMuonDecayElectron;
    static constexpr SignalComponent eDirectLightSubtracted = StationConstants::eDirectLightSubtracted;
    static constexpr SignalComponent eMySource0 = StationConstants::eMySource0;
    static constexpr SignalComponent eMySource1 = StationConstants::eMySource1;
    static constexpr SignalComponent eMySource2 = StationConstants::eMySource2;
    static constexpr SignalComponent eMySource3 = StationConstants::eMySource3;
    static constexpr SignalComponent eMySource4 = StationConstants::eMySource4;
    static constexpr SignalComponent eMySource5 = StationConstants::eMySource5;
    static constexpr SignalComponent eMySource6 = StationConstants::eMySource6;
    static constexpr SignalComponent eMySource7 = StationConstants::eMySource7;
    static constexpr SignalComponent eMySource8 = StationConstants::eMySource8;
    static constexpr SignalComponent eMySource9 = StationConstants::eMySource9;
    // Also the upper limit that GetSignalComponentName accepts and the last index of the name
    // table.
    static constexpr SignalComponent eLastSource = StationConstants::eLastSource;
    // The three reconstruction statuses exclude each other: a station has one of them at a time,
    // and a new station starts as candidate.
    static constexpr ReconstructionStatus eCandidate = StationConstants::eCandidate;
    static constexpr ReconstructionStatus eRejected = StationConstants::eRejected;
    static constexpr ReconstructionStatus eSilent = StationConstants::eSilent;
    static constexpr RejectionStatus eNoRejection = StationConstants::eNoRejection;
    // Rejection reasons are combined with a bitwise or in SetRejected, so one station can carry
    // several of them.
    static constexpr RejectionStatus eLightning = StationConstants::eLightning;
    static constexpr RejectionStatus eBadCompress = StationConstants::eBadCompress;
    static constexpr RejectionStatus eOutOfTime = StationConstants::eOutOfTime;
    static constexpr RejectionStatus eOffGrid = StationConstants::eOffGrid;
    static constexpr RejectionStatus eDenseArray = StationConstants::eDenseArray;
    static constexpr RejectionStatus eRandom = StationConstants::eRandom;
    static constexpr RejectionStatus eEngineeringArray = StationConstants::eEngineeringArray;
    static constexpr RejectionStatus eMCInnerRadiusCut = StationConstants::eMCInnerRadiusCut;
    static constexpr RejectionStatus eNoRecData = StationConstants::eNoRecData;
    static constexpr RejectionStatus eLonely = StationConstants::eLonely;
    static constexpr RejectionStatus eNoTrigger = StationConstants::eNoTrigger;
    static constexpr RejectionStatus eErrorCode = StationConstants::eErrorCode;
    static constexpr RejectionStatus eNoCalibData = StationConstants::eNoCalibData;
    static constexpr RejectionStatus eNoGPSData = StationConstants::eNoGPSData;
    static constexpr RejectionStatus eBadCalib = StationConstants::eBadCalib;
    static constexpr RejectionStatus eNotDenseArray = StationConstants::eNotDenseArray;
    static constexpr RejectionStatus eTOTd = StationConstants::eTOTd;
    static constexpr RejectionStatus eNumRejectionStatusBits = StationConstants::eNumRejectionStatusBits;

    /// A stretch of the VEM trace that holds signal
    struct Signal {
      // Asks for all four values, so that no signal is made with a field left unset.
      Signal(const int start, const int stop, const double binsOverThresh, const double charge) :
        fStart(start), fStop(stop), fBinsOverThresh(binsOverThresh), fCharge(charge) { }

      int fStart;
      int fStop;
      double fBinsOverThresh;
      double fCharge;
    };
    typedef std::vector<Signal> SignalCollection;

    // Gives const access only; a PMT that is to be changed has to be fetched by id with the
    // non-const GetPMT.
    typedef boost::indirect_iterator<InternalPMTCollection::const_iterator, const PMT> ConstPMTIterator;

    // Public, unlike the constructor from an id: anyone may copy a station, but only SEvent makes
    // a new one.
    Station(const Station& other);
    Station& operator=(const Station& other);
    ~Station();

    int GetId() const { return fId; }

    // The range keeps the order in which the PMTs were made, which is by rising id.
    ConstPMTIterator PMTsBegin() const { return ConstPMTIterator(fPMTs.begin()); }
    ConstPMTIterator PMTsEnd() const { return ConstPMTIterator(fPMTs.end()); }
    bool HasPMT(const unsigned int id) const;
    // Throws NonExistentComponentException when the station has no PMT of this id. The reference
    // is valid until the station is destroyed or assigned to.
    PMT& GetPMT(const unsigned int id);
    const PMT& GetPMT(const unsigned int id) const;

    utl::TimeStamp GetTraceStartTime() const { return fTraceStartTime; }
    void SetTraceStartTime(const utl::TimeStamp& time) { fTraceStartTime = time; }

    // Asks the trace container for the trace labelled c and does not make one that is missing;
    // call MakeVEMTrace before the first use of a component.
    utl::TraceD& GetVEMTrace(const Component c = eTotal) { return fTrace->GetTrace(c); }
    const utl::TraceD& GetVEMTrace(const Component c = eTotal) const { return fTrace->GetTrace(c); }
    // Looks for one component only: a station with a muon trace and no total trace answers false
    // to the default argument.
    bool HasVEMTrace(const Component c = eTotal) const { return fTrace->HasLabel(c); }
    // The return type is deduced from the body, so the body has to stay in the header.
    auto VEMTracesBegin() const { return fTrace->Begin(); }
    auto VEMTracesEnd() const { return fTrace->End(); }
    /// A trace of one full FADC record of zeros for component c
    void MakeVEMTrace(const Component c = eTotal);

    // The five optional parts work alike: the Has method tests the pointer, and the Get methods
    // dereference it without asking, so test first where a part may be absent.
    bool HasSimData() const { return fSimData; }
    StationSimData& GetSimData() { return *fSimData; }
    const StationSimData& GetSimData() const { return *fSimData; }
    void MakeSimData();

    bool HasRecData() const { return fRecData; }
    StationRecData& GetRecData() { return *fRecData; }
    const StationRecData& GetRecData() const { return *fRecData; }
    void MakeRecData();

    bool HasCalibData() const { return fCalibData; }
    StationCalibData& GetCalibData() { return *fCalibData; }
    const StationCalibData& GetCalibData() const { return *fCalibData; }
    void MakeCalibData();

    bool HasTriggerData() const { return fTriggerData; }
    StationTriggerData& GetTriggerData() { return *fTriggerData; }
    const StationTriggerData& GetTriggerData() const { return *fTriggerData; }
    void MakeTriggerData();

    bool HasGPSData() const { return fGPSData; }
    StationGPSData& GetGPSData() { return *fGPSData; }
    const StationGPSData& GetGPSData() const { return *fGPSData; }
    void MakeGPSData();

    bool IsCandidate() const { return fReconstructionStatus == StationConstants::eCandidate; }
    bool IsRejected() const { return fReconstructionStatus == StationConstants::eRejected; }
    bool IsSilent() const { return fReconstructionStatus == StationConstants::eSilent; }
    // Changes the status alone. A station rejected earlier becomes a candidate again with its old
    // rejection bits still set, so code that looks at the bits must look at the status as well.
    void SetCandidate() { fReconstructionStatus = StationConstants::eCandidate; }
    void SetSilent() { fReconstructionStatus = StationConstants::eSilent; }
    // Adds to the reasons already there: after reasons 2 and 8 the status reads 10, and giving 2
    // again leaves it at 10. The argument is an int, so several reasons can be joined and passed
    // in one call.
    void SetRejected(const int reason) { fReconstructionStatus = StationConstants::eRejected; fRejectionStatus |= reason; }
    int GetRejectionStatus() const { return fRejectionStatus; }
    // Drops the reasons but not the rejection. A station still marked rejected then has status 0
    // and falls out of every range made by RejectedStationFilter, whatever the mask; call
    // SetCandidate too if it is to be used again.
    void ClearRejectionStatus() { fRejectionStatus = StationConstants::eNoRejection; }

    int GetT2Life() const { return fT2Life; }
    void SetT2Life(const int t2Life) { fT2Life = t2Life; }

    // The flags for high and low gain are set apart from each other and from the PMTs: nothing
    // here works them out from a trace.
    bool IsHighGainSaturation() const { return fSaturation[PMTConstants::eHighGain]; }
    void SetHighGainSaturation(const bool saturated = true) { fSaturation[PMTConstants::eHighGain] = saturated; }
    bool IsLowGainSaturation() const { return fSaturation[PMTConstants::eLowGain]; }
    void SetLowGainSaturation(const bool saturated = true) { fSaturation[PMTConstants::eLowGain] = saturated; }

    // Hands out the collection itself, so callers add and remove signals directly. Adding may move
    // the elements, which ends the validity of references to single signals.
    SignalCollection& GetSignals() { return fSignals; }
    const SignalCollection& GetSignals() const { return fSignals; }

    /// Readable name of a signal component
    static const std::string& GetSignalComponentName(const Component c);

  private:
    // Private, so that new stations come from SEvent::MakeStation, which checks that the id is not
    // taken.
    explicit Station(const int id);

    // Returns null when no PMT has the id; the public methods build on this.
    const PMT* FindPMT(const unsigned int id) const;
    // Frees the PMTs and empties the vector. It also serves the constructors, which must clean up
    // by themselves when they fail halfway.
    void DeletePMTs();

    int fId;
    // Owned by this station; every pointer in it comes from a new in one of the constructors.
    InternalPMTCollection fPMTs;
    // This pointer and the four after it are empty in a new station, which is how an absent part
    // is told.
    utl::ShadowPtr<StationSimData, utl::ThrowOnZeroDereference> fSimData;
    utl::ShadowPtr<StationRecData, utl::ThrowOnZeroDereference> fRecData;
    utl::ShadowPtr<StationCalibData, utl::ThrowOnZeroDereference> fCalibData;
    utl::ShadowPtr<StationTriggerData, utl::ThrowOnZeroDereference> fTriggerData;
    utl::ShadowPtr<StationGPSData, utl::ThrowOnZeroDereference> fGPSData;
    utl::TimeStamp fTraceStartTime;
    // Has no Has or Make method of its own, unlike the parts above: the trace methods dereference
    // it directly, and a single component is tested with HasVEMTrace.
    utl::InitializedShadowPtr<utl::MultiTraceD, utl::ThrowOnZeroDereference> fTrace;
    StationConstants::ReconstructionStatus fReconstructionStatus;
    // Indexed by gain. Both constructors list exactly two elements, so a change in the number of
    // gains has to be carried over to them.
    bool fSaturation[PMTConstants::eNumberOfGains];
    // A set of bits and not a single RejectionStatus value, hence the int.
    int fRejectionStatus;
    int fT2Life;
    SignalCollection fSignals;

    // Indexed by component value, with one entry for each value from 0 to eLastSource.
    static const std::string fgSourceNameLookup[StationConstants::eLastSource + 1];

    // Lets the event call the private constructor.
    friend class SEvent;
  };

}

#endif
