/*
 * Packs a calendar date and time into one word, by default the current local time.
 */
#include <TDatime.h>

#include <ctime>

TDatime::TDatime()
{
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  *this = TDatime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}


TDatime::TDatime(const Int_t year, const Int_t month, const Int_t day, const Int_t hour,
                 const Int_t min, const Int_t sec)
{
  // 2024 is kept as 29; years before 1995 become 0 instead of wrapping around.
  const UInt_t y = year >= 1995 ? UInt_t(year - 1995) : 0;
  fDatime = y << 26 | UInt_t(month) << 22 | UInt_t(day) << 17 | UInt_t(hour) << 12 |
            UInt_t(min) << 6 | UInt_t(sec);
}
