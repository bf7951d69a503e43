/*
 * Fetches the task name and start date as text fields and converts both into code arrays one
 * element longer.
 */
#include <io/AiresLibrary/cioh1infofc.h>
#include <io/AiresLibrary/cfchar.h>
#include <io/AiresLibrary/cioh1info.h>

#include <algorithm>

namespace aires {

  void
  fccrotaskid(int* const taskname, int& namelen, int& taskversion, int* const startdate)
  {
    Text<kTaskNameCodes - 1> name;
    Text<kDateCodes - 1> date;
    crotaskid(name, namelen, taskversion, date);
    // A namelen beyond the field is cut to it.
    fcharc(name, std::min(namelen, kTaskNameCodes - 1), taskname, kTaskNameCodes);
    fcharc(date, kDateCodes - 1, startdate, kDateCodes);
  }

}
