/*
 * Gives tests direct references to data members of the stored records, past the records' own
 * methods. A pointer member comes back as a reference to the pointer itself, so a test can change
 * the object behind it or put another pointer, or null, in its place. The Drop overloads build on
 * this: they take such a reference, delete what it holds and leave the member empty, as
 * SEventRecordsTest does with the station array.
 */
#ifndef _tests_vostrelsd_SdRecordTestAccess_h_
#define _tests_vostrelsd_SdRecordTestAccess_h_

// Reaches the members of stored surface-detector records, to build the
// records that only older or damaged files hold.

#include <io/MultiTimeDistributionD_ROOT.h>
#include <io/MultiTimeDistributionI_ROOT.h>
#include <io/MultiTraceD_ROOT.h>
#include <io/MultiTraceI_ROOT.h>
#include <io/PMTCalibData_ROOT.h>
#include <io/PMTRecData_ROOT.h>
#include <io/PMTSimData_ROOT.h>
#include <io/PMT_ROOT.h>
#include <io/SEvent_ROOT.h>
#include <io/StationCalibData_ROOT.h>
#include <io/StationSimData_ROOT.h>
#include <io/Station_ROOT.h>
#include <io/sevtHeader_ROOT.h>

#include <TClonesArray.h>
#include <TObjArray.h>

#include <vector>

namespace io {

  // Has no state. Some names are overloaded, such as SimData and TriggerSeconds, and the record
  // type of the argument picks the member.
  struct SdRecordTestAccess {
    // The reference lives no longer than the record, and assigning a new pointer through it does
    // not delete the old object.
    static TObjArray*& Stations(SEvent_ROOT& r) { return r.fStations; }

    static Int_t& Id(Station_ROOT& r) { return r.fId; }
    static TObjArray*& PMTs(Station_ROOT& r) { return r.fPMTs; }
    static StationSimData_ROOT*& SimData(Station_ROOT& r) { return r.fSimData; }
    static Int_t& ReconstructionStatus(Station_ROOT& r) { return r.fReconstructionStatus; }
    static Int_t& RejectionStatus(Station_ROOT& r) { return r.fRejectionStatus; }
    static MultiTraceD_ROOT*& VemTrace(Station_ROOT& r) { return r.fVemTrace; }

    static std::vector<UInt_t>& TriggerSeconds(StationSimData_ROOT& r) { return r.fTriggerSeconds; }
    static std::vector<StationGPSData_ROOT*>& GPSData(StationSimData_ROOT& r) { return r.fGPSData; }
    static std::vector<Particle_ROOT*>& Particles(StationSimData_ROOT& r) { return r.fParticles; }

    static MultiTraceD_ROOT*& Trace(PMT_ROOT& r) { return r.fTrace; }
    // The plain forms and the D forms reach separate pointers, so dropping one leaves the other in
    // place.
    static MultiTraceI_ROOT*& HighGainTrace(PMT_ROOT& r) { return r.fFADCHGTrace; }
    static MultiTraceI_ROOT*& LowGainTrace(PMT_ROOT& r) { return r.fFADCLGTrace; }
    static MultiTraceD_ROOT*& HighGainTraceD(PMT_ROOT& r) { return r.fFADCHGTraceD; }
    static MultiTraceD_ROOT*& LowGainTraceD(PMT_ROOT& r) { return r.fFADCLGTraceD; }
    static PMTSimData_ROOT*& SimData(PMT_ROOT& r) { return r.fPMTSimData; }
    static PMTRecData_ROOT*& RecData(PMT_ROOT& r) { return r.fPMTRecData; }
    static PMTCalibData_ROOT*& CalibData(PMT_ROOT& r) { return r.fPMTCalibData; }
    static PMTQuality_ROOT*& Quality(PMT_ROOT& r) { return r.fPMTQuality; }

    static TClonesArray*& MuonChargeHisto(StationCalibData_ROOT& r) { return r.fMuonChargeHisto; }

    // This member is also named fTrace, but it belongs to PMTRecData_ROOT and is not the one that
    // Trace reaches.
    static MultiTraceD_ROOT*& VEMTrace(PMTRecData_ROOT& r) { return r.fTrace; }
    static TClonesArray*& MuonPeakHisto(PMTCalibData_ROOT& r) { return r.fMuonPeakHisto; }
    static Int_t& MuonPeakHistoOffset(PMTCalibData_ROOT& r) { return r.fMuonPeakHistoOffset; }

    static MultiTimeDistributionI_ROOT*& PETimeDistribution(PMTSimData_ROOT& r) { return r.fPETimeDistribution; }
    static MultiTimeDistributionI_ROOT*& FADCTraceHigh(PMTSimData_ROOT& r) { return r.fFADCTraceHigh; }
    static MultiTimeDistributionI_ROOT*& FADCTraceLow(PMTSimData_ROOT& r) { return r.fFADCTraceLow; }
    static MultiTimeDistributionD_ROOT*& FADCTraceDHigh(PMTSimData_ROOT& r) { return r.fFADCTraceDHigh; }
    static MultiTimeDistributionD_ROOT*& FADCTraceDLow(PMTSimData_ROOT& r) { return r.fFADCTraceDLow; }
    // Resizing this vector leaves fTriggerNanoseconds as it is, so a test can give the two
    // different lengths.
    static std::vector<UInt_t>& TriggerSeconds(PMTSimData_ROOT& r) { return r.fTriggerSeconds; }
    static std::vector<MultiTraceI_ROOT*>& TracesHigh(PMTSimData_ROOT& r) { return r.fFADCTracesHigh; }
    static std::vector<MultiTraceI_ROOT*>& TracesLow(PMTSimData_ROOT& r) { return r.fFADCTracesLow; }
    static std::vector<MultiTraceD_ROOT*>& TracesDHigh(PMTSimData_ROOT& r) { return r.fFADCTracesDHigh; }
    static std::vector<MultiTraceD_ROOT*>& TracesDLow(PMTSimData_ROOT& r) { return r.fFADCTracesDLow; }

    /// Deletes what the member held and leaves it empty.
    template<class T>
    static void Drop(T*& member) { delete member; member = nullptr; }
    /// An array does not own its elements.
    static void
    Drop(TObjArray*& array)
    {
      // Delete() destroys the elements and must run before the array goes, since nothing would
      // point to them afterwards. The null check is for this call; deleting a null array is
      // harmless.
      if (array)
        array->Delete();
      delete array;
      // Later users of the record then find no array instead of a dangling pointer.
      array = nullptr;
    }
    // A TClonesArray pointer goes to the first template and not to the TObjArray overload, because
    // a reference to one pointer type cannot bind to the other.
    template<class T>
    static void
    Drop(std::vector<T*>& members)
    {
      for (T* const m : members)
        delete m;
      // Clearing removes the dangling pointers, so the vector ends with length 0 and not with null
      // entries.
      members.clear();
    }
  };

}

#endif
