#ifndef _root_TDatime_h_
#define _root_TDatime_h_

#include <Rtypes.h>

/// Date and time packed as ROOT stores it in keys and directories:
/// (year-1995)<<26 | month<<22 | day<<17 | hour<<12 | minute<<6 | second,
/// local time.
class TDatime {
public:
  /// Now.
  TDatime();
  explicit TDatime(UInt_t packed) : fDatime(packed) { }
  TDatime(Int_t year, Int_t month, Int_t day, Int_t hour, Int_t min, Int_t sec);

  UInt_t Get() const { return fDatime; }
  void Set(UInt_t packed) { fDatime = packed; }
  Int_t GetYear() const { return Int_t(fDatime >> 26) + 1995; }
  Int_t GetMonth() const { return Int_t(fDatime >> 22) & 0xF; }
  Int_t GetDay() const { return Int_t(fDatime >> 17) & 0x1F; }
  Int_t GetHour() const { return Int_t(fDatime >> 12) & 0x1F; }
  Int_t GetMinute() const { return Int_t(fDatime >> 6) & 0x3F; }
  Int_t GetSecond() const { return Int_t(fDatime) & 0x3F; }

private:
  UInt_t fDatime;
};

#endif
