#ifndef _io_FEvent_ROOT_h_
#define _io_FEvent_ROOT_h_

#include <TObject.h>

class TObjArray;

namespace fevt {
  class FEvent;
}

namespace io {

  class fevtHeader_ROOT;

  /**
     Persisted fluorescence-detector part of an event: its header and the
     eyes selected as existing. An event without eyes has no eye array;
     one whose eyes are all left out has an empty array.
  */
  class FEvent_ROOT : public TObject {
  public:
    FEvent_ROOT() : fEyes(nullptr), fHeader(nullptr) { }
    FEvent_ROOT(const fevt::FEvent* event);
    virtual ~FEvent_ROOT();

    /// Copy out; 0.
    int Fill(fevt::FEvent* event) const;

  private:
    FEvent_ROOT(const FEvent_ROOT&) = delete;
    FEvent_ROOT& operator=(const FEvent_ROOT&) = delete;

    void CopyIn(const fevt::FEvent& event);
    void DeleteParts();

    TObjArray* fEyes;
    fevtHeader_ROOT* fHeader;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(FEvent_ROOT, 4)
  };

}

#endif
