#ifndef _io_TelescopeSimData_ROOT_h_
#define _io_TelescopeSimData_ROOT_h_

#include <TObject.h>

#include <map>
#include <string>

namespace fevt {
  class TelescopeSimData;
}

namespace io {

  class MultiTraceD_ROOT;
  class TraceD_ROOT;

  /**
     Persisted simulation of a telescope: per light source its labelled
     photon traces, the distance trace and the trigger counts. The
     ray-traced photon trace, the photon list and the configuration
     signature itself are not kept (its text is).
  */
  class TelescopeSimData_ROOT : public TObject {
  public:
    TelescopeSimData_ROOT() :
      fTimeStamp_sec(0), fTimeStamp_nsec(0), fNumberOfPhotonBins(0), fPhotonTraces(nullptr),
      fDistanceTrace(nullptr), fNFltPixels(0), fNFltPixelsFromShower(0), fNFltPixelsFromBackground(0),
      fNPixelWithShowerLight(0), fNReadOutPixels(0), fSltTriggerTime(0), fSltTimeShift(0) { }
    TelescopeSimData_ROOT(const fevt::TelescopeSimData& simData);
    virtual ~TelescopeSimData_ROOT();

    void Fill(fevt::TelescopeSimData& simData) const;

  private:
    TelescopeSimData_ROOT(const TelescopeSimData_ROOT&) = delete;
    TelescopeSimData_ROOT& operator=(const TelescopeSimData_ROOT&) = delete;

    void DeleteParts();

    UInt_t fTimeStamp_sec;
    UInt_t fTimeStamp_nsec;
    Int_t fNumberOfPhotonBins;
    std::map<int, io::MultiTraceD_ROOT*>* fPhotonTraces;
    TraceD_ROOT* fDistanceTrace;
    Int_t fNFltPixels;
    Int_t fNFltPixelsFromShower;
    Int_t fNFltPixelsFromBackground;
    Int_t fNPixelWithShowerLight;
    Int_t fNReadOutPixels;
    Int_t fSltTriggerTime;
    Int_t fSltTimeShift;
    std::string fConfigSignatureStr;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(TelescopeSimData_ROOT, 9)
  };

}

#endif
