#ifndef _io_Telescope_ROOT_h_
#define _io_Telescope_ROOT_h_

#include <TObject.h>
#include <TString.h>

class TClonesArray;

namespace fevt {
  class Telescope;
}

namespace io {

  class TelescopeSimData_ROOT;
  class TelescopeTriggerData_ROOT;

  /**
     Persisted telescope of an eye: its simulation and trigger data, every
     channel and the pixels selected as existing. The telescope's
     reconstruction and its mirror-border pixel directions are not kept.
     The eye number is written for readers of the file; filling a
     telescope does not use it.
  */
  class Telescope_ROOT : public TObject {
  public:
    Telescope_ROOT();
    Telescope_ROOT(const fevt::Telescope* telescope);
    virtual ~Telescope_ROOT();

    /// Copy out; 0.
    int Fill(fevt::Telescope* telescope) const;

    int GetId() const { return fId; }

  private:
    Telescope_ROOT(const Telescope_ROOT&) = delete;
    Telescope_ROOT& operator=(const Telescope_ROOT&) = delete;

    void CopyIn(const fevt::Telescope& telescope);
    void DeleteParts();

    int fId;
    int fEyeId;
    TelescopeSimData_ROOT* fSim;
    TelescopeTriggerData_ROOT* fTrigger;
    unsigned int fTracesStartTime_GPSSecond;
    unsigned int fTracesStartTime_GPSNanoSecond;
    TClonesArray* fChannels;
    TClonesArray* fPixels;
    UInt_t fTimeOffset;
    TString fRawTelPointing;
    Int_t fStatus;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(Telescope_ROOT, 7)
  };

}

#endif
