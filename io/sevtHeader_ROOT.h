#ifndef _io_sevtHeader_ROOT_h_
#define _io_sevtHeader_ROOT_h_

#include <TObject.h>

namespace sevt {
  class Header;
}

namespace io {

  /// Persisted header of the surface-detector event: id and time, the
  /// nanosecond in whole nanoseconds.
  class sevtHeader_ROOT : public TObject {
  public:
    sevtHeader_ROOT() : fId(0), fTime_GPSSecond(0), fTime_GPSNano(0) { }
    /// Copy in; an id of 0 or a zero time is copied, with a warning.
    sevtHeader_ROOT(const sevt::Header* header);
    virtual ~sevtHeader_ROOT() { }

    /// Copy out; 0. Warns, as copy in does, of id 0 and zero time.
    int Fill(sevt::Header* header);

  private:
    Int_t fId;
    UInt_t fTime_GPSSecond;
    UInt_t fTime_GPSNano;

    friend struct SdRecordTestAccess;

    ClassDefOverride(sevtHeader_ROOT, 4)
  };

}

#endif
