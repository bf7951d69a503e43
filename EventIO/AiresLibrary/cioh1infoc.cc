/*
 * Lets callers with C strings use the Fortran-style routines: results arrive as zeroed arrays of
 * character codes and leave as C strings, while a name goes in through a fixed-length field.
 */
#include <io/AiresLibrary/cioh1infoc.h>
#include <io/AiresLibrary/cfchar.h>
#include <io/AiresLibrary/cioh1infofc.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/str2iarray.h>

namespace aires {

  void
  crotaskidc(char* const taskname, int& namelen, int& taskversion, char* const startdate)
  {
    int name[kTaskNameCodes] = { };
    int date[kDateCodes] = { };
    fccrotaskid(name, namelen, taskversion, date);
    iarray2str(name, kTaskNameCodes, taskname, kTaskNameCodes);
    iarray2str(date, kDateCodes, startdate, kDateCodes);
  }


  int
  idlcheckc(const char* const name)
  {
    const int kLongest = 23;
    Text<kLongest + 1> field;
    // The copy fills at most 23 of the field's 24 characters.
    CopyPlainText(name, field.F().Sub(1, kLongest));
    return idlcheck(field);
  }

}
