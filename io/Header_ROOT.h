#ifndef _io_Header_ROOT_h_
#define _io_Header_ROOT_h_

#include <TObject.h>
#include <TString.h>

namespace evt {
  class Header;
}

namespace io {

  /// Persisted event header: the event time in whole GPS nanoseconds and
  /// the identifier text.
  class Header_ROOT : public TObject {
  public:
    Header_ROOT() : fGPSTime_Sec(0), fGPSTime_NanoSec(0) { }
    /// Copy in; the fraction of a nanosecond is dropped.
    Header_ROOT(const evt::Header* header);
    virtual ~Header_ROOT() { }

    /// Copy out; a zero time or an empty identifier leaves the header's
    /// own value. Always 0.
    int Fill(evt::Header* header) const;

    UInt_t GetGPSSecond() const { return fGPSTime_Sec; }
    UInt_t GetGPSNanoSecond() const { return fGPSTime_NanoSec; }
    const TString& GetId() const { return fId; }

  private:
    UInt_t fGPSTime_Sec;
    UInt_t fGPSTime_NanoSec;
    TString fId;

    ClassDefOverride(Header_ROOT, 4)
  };

}

#endif
