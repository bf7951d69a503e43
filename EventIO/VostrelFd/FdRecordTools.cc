#include <EventIO/VostrelFd/FdRecordTools.h>

#include <TObjArray.h>

namespace io {

  void
  FdRecordTools::DeleteArray(TObjArray*& array)
  {
    if (!array)
      return;
    array->Delete();
    delete array;
    array = nullptr;
  }

}
