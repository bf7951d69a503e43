#ifndef _io_Eye_ROOT_h_
#define _io_Eye_ROOT_h_

#include <TObject.h>

class TObjArray;

namespace fevt {
  class Eye;
}

namespace io {

  class EyeHeader_ROOT;
  class EyeRecData_ROOT;
  class EyeTriggerData_ROOT;

  /// Persisted eye: its optional parts and the telescopes selected as
  /// existing.
  class Eye_ROOT : public TObject {
  public:
    Eye_ROOT() :
      fId(0), fRecData(nullptr), fTriggerData(nullptr), fHeader(nullptr), fTelescopes(nullptr), fStatus(0) { }
    Eye_ROOT(const fevt::Eye* eye);
    virtual ~Eye_ROOT();

    /// Copy out; 0.
    int Fill(fevt::Eye* eye) const;

    int GetId() const { return fId; }

  private:
    Eye_ROOT(const Eye_ROOT&) = delete;
    Eye_ROOT& operator=(const Eye_ROOT&) = delete;

    void CopyIn(const fevt::Eye& eye);
    void DeleteParts();

    Int_t fId;
    EyeRecData_ROOT* fRecData;
    EyeTriggerData_ROOT* fTriggerData;
    EyeHeader_ROOT* fHeader;
    TObjArray* fTelescopes;
    Int_t fStatus;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(Eye_ROOT, 6)
  };

}

#endif
