#ifndef _io_SdRecordTools_h_
#define _io_SdRecordTools_h_

#include <EventIO/Vostrel/StoredTime.h>

class TObjArray;

namespace io {

  /// What the surface-detector records share: their owned arrays and the
  /// stored form of their times.
  class SdRecordTools : public StoredTime {
  public:
    /// Deletes the elements and the array, and forgets it.
    static void DeleteArray(TObjArray*& array);
  };

}

#endif
