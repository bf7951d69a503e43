/*
 * Reports the process's CPU time, user and system added, and the local date and time as six
 * integers.
 */
#include <io/AiresLibrary/ccdaticpu.h>

#include <ctime>

#include <sys/resource.h>

namespace aires {

  double
  cpusec()
  {
    rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0)
      return 0;
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  }


  void
  ccidati_(int (&values)[6])
  {
    const time_t now = time(nullptr);
    tm local;
    if (!localtime_r(&now, &local)) {
      // A failed conversion gives six zeros, which no real date has.
      for (int& v : values)
        v = 0;
      return;
    }
    // The library counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    values[0] = local.tm_year + 1900;
    values[1] = local.tm_mon + 1;
    values[2] = local.tm_mday;
    values[3] = local.tm_hour;
    values[4] = local.tm_min;
    values[5] = local.tm_sec;
  }

}
