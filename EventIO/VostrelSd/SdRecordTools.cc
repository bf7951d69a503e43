/*
 * Frees a TObjArray with its elements, which a non-owning array would leave alive.
 */
#include <EventIO/VostrelSd/SdRecordTools.h>

#include <TObjArray.h>

namespace io {

  void
  SdRecordTools::DeleteArray(TObjArray*& array)
  {
    if (!array)
      return;
    array->Delete();
    delete array;
    array = nullptr;
  }

}
