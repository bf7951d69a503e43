/*
 * Carries an eye header through a ROOT file as flat members: built from the header for writing,
 * copied back by Fill after reading.
 */
#ifndef _io_EyeHeader_ROOT_h_
#define _io_EyeHeader_ROOT_h_

#include <TObject.h>

namespace fevt {
  class EyeHeader;
}

namespace io {

  /// Persisted header of one eye's event.
  class EyeHeader_ROOT : public TObject {
  public:
    EyeHeader_ROOT() :
      fEventNo(0), fRunNo(0), fEventType(0), fEventClass(0), fGPSTime_Sec(0), fGPSTime_NanoSec(0),
      fHasBadTimeCorrection(false), fIsVostrelTimeCorrected(false) { }
    EyeHeader_ROOT(const fevt::EyeHeader* header);
    virtual ~EyeHeader_ROOT() { }

    /// Copy out; 0.
    int Fill(fevt::EyeHeader* header) const;

  private:
    UInt_t fEventNo;
    UInt_t fRunNo;
    Int_t fEventType;
    Int_t fEventClass;
    UInt_t fGPSTime_Sec;
    UInt_t fGPSTime_NanoSec;
    bool fHasBadTimeCorrection;
    bool fIsVostrelTimeCorrected;

    // The 5 is the schema version ROOT stores with the data; raise it when persistent members
    // change, so older entries stay readable.
    ClassDefOverride(EyeHeader_ROOT, 5)
  };

}

#endif
