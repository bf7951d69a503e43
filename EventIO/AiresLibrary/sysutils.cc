/*
 * Turns dates from one packed number into year, month and day, and finds or removes files whose
 * names arrive as padded text fields. The sign of a date selects its form: zero or more is a
 * decimal year, below zero is a packed calendar date. Both branches share the month table, whose
 * February entry is set anew in each call. The file routines test for existence through one
 * helper, which strips the padding first.
 */
#include <io/AiresLibrary/sysutils.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/stringutils.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <unistd.h>

using namespace std;

namespace aires {

  // Not constant: cvtfltdate leaves February at the length for the year it converted last.
  int monthd[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

  namespace {

    bool
    IsLeapYear(const int year)
    {
      return year % 4 == 0 && year != 1900;
    }


    // Whole part of a real that is known to be a calendar quantity; values
    // beyond the integers (a damaged date) are held at the limits.
    int
    WholePart(const double x)
    {
      // Written as a negated comparison so that a value that is not a number also ends here
      // instead of reaching the conversion to int.
      if (!(x > -2e9))
        return -2000000000;
      if (!(x < 2e9))
        return 2000000000;
      return int(x);
    }


    bool
    FileExists(const CField& name)
    {
      const string path = name.Unpadded();
      return !path.empty() && access(path.c_str(), F_OK) == 0;
    }

  }


  // A negative date holds year * 512 + month * 32 + day: -1024097 gives 2000, 3, 1. With 31 + 29
  // days before March, the result is 2000 + 60.5 / 366. The half day puts it at noon, so that
  // converting it back gives day 61 of the year, again March 1, in spite of rounding.
  double
  cvtfltdate(const double& date, int (&values)[3])
  {
    monthd[1] = 28;
    if (date >= 0) {
      const int year = WholePart(date);
      int yearLength = 365;
      if (IsLeapYear(year)) {
        monthd[1] = 29;
        yearLength = 366;
      }
      const int dayOfYear = WholePart((date - year) * yearLength) + 1;
      int month = 1;
      int sum = 0;
      for (month = 1; month <= 12; ++month) {
        sum += monthd[month - 1];
        if (sum >= dayOfYear || month == 12)
          break;
      }
      values[0] = year;
      values[1] = month;
      values[2] = monthd[month - 1] + dayOfYear - sum;
      return date;
    }
    double m = fabs(date);
    const int year = WholePart(m / 512);
    m -= double(year) * 512;
    const int month = WholePart(m / 32);
    const int day = WholePart(m - double(month) * 32);
    int yearLength = 365;
    if (IsLeapYear(year)) {
      monthd[1] = 29;
      yearLength = 366;
    }
    int before = 0;
    for (int i = 1; i < min(month, 13); ++i)
      before += monthd[i - 1];
    values[0] = year;
    values[1] = month;
    values[2] = day;
    return year + (day + before - 0.5) / yearLength;
  }


  void
  lookforfile(const CField& filename, const CField& dirlist, const int& dirlen,
              const CField& sep, bool& exists, const Field& fullname, int& fulllen)
  {
    const auto found = [&]() {
      if (!FileExists(fullname))
        return false;
      exists = true;
      strim(-1, fullname, fulllen);
      return true;
    };
    const int end = min(dirlen, dirlist.Length());
    int start = 1;
    for (int pos = 1; pos <= end; ++pos)
      if (dirlist.Sub(pos, pos) == sep) {
        // Directory and name are joined with nothing between them, so each directory must bring
        // its own trailing slash.
        fullname.Assign(dirlist.Sub(start, pos - 1).Str() + filename.Str());
        if (found())
          return;
        start = pos + 1;
      }
    fullname.Assign(filename);
    if (found())
      return;
    exists = false;
    fullname.Blank();
    fulllen = 0;
  }


  void
  rmfile(const int& stream, const CField& name)
  {
    CloseStream(stream);
    RemoveFile(name);
  }


  void
  RemoveFile(const CField& name)
  {
    if (FileExists(name))
      unlink(name.Unpadded().c_str());
  }

}
