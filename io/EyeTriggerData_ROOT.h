/*
 * Keeps an eye's trigger result as plain ROOT members, set from the trigger data on writing and
 * returned through Fill on reading.
 */
#ifndef _io_EyeTriggerData_ROOT_h_
#define _io_EyeTriggerData_ROOT_h_

#include <TObject.h>
#include <TString.h>

namespace fevt {
  class EyeTriggerData;
}

namespace io {

  /// Persisted third-level trigger (T3) of an eye.
  class EyeTriggerData_ROOT : public TObject {
  public:
    // ROOT calls this before streaming an entry in, so a member absent from the file's layout
    // keeps its value here, such as "unknown".
    EyeTriggerData_ROOT() :
      fT3Accepted(false), fT3Class("unknown"), fTimeStamp_sec(0), fTimeStamp_nsec(0), fSDPTheta(0),
      fSDPPhi(0), fAzimuthAtGround(0), fNPixels(0) { }
    EyeTriggerData_ROOT(const fevt::EyeTriggerData* triggerData);
    virtual ~EyeTriggerData_ROOT() { }

    /// Copy out; 0.
    int Fill(fevt::EyeTriggerData* triggerData) const;

  private:
    Bool_t fT3Accepted;
    TString fT3Class;
    UInt_t fTimeStamp_sec;
    UInt_t fTimeStamp_nsec;
    Double_t fSDPTheta;
    Double_t fSDPPhi;
    Double_t fAzimuthAtGround;
    UInt_t fNPixels;

    ClassDefOverride(EyeTriggerData_ROOT, 4)
  };

}

#endif
