#ifndef _tests_vostrelsd_SdRecordTestAccess_h_
#define _tests_vostrelsd_SdRecordTestAccess_h_

// Reaches the members of stored surface-detector records, to build the
// records that only older or damaged files hold.

#include <io/PMTCalibData_ROOT.h>
#include <io/StationCalibData_ROOT.h>

#include <TClonesArray.h>

#include <vector>

namespace io {

  struct SdRecordTestAccess {
    static TClonesArray*& MuonChargeHisto(StationCalibData_ROOT& r) { return r.fMuonChargeHisto; }
    static TClonesArray*& MuonPeakHisto(PMTCalibData_ROOT& r) { return r.fMuonPeakHisto; }
    static Int_t& MuonPeakHistoOffset(PMTCalibData_ROOT& r) { return r.fMuonPeakHistoOffset; }

    /// Deletes what the member held and leaves it empty.
    template<class T>
    static void Drop(T*& member) { delete member; member = nullptr; }
    template<class T>
    static void
    Drop(std::vector<T*>& members)
    {
      for (T* const m : members)
        delete m;
      members.clear();
    }
  };

}

#endif
