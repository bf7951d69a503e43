#ifndef _io_SdRecordTools_h_
#define _io_SdRecordTools_h_

#include <EventIO/Vostrel/OwnedRecords.h>
#include <EventIO/Vostrel/StoredTime.h>

class TObjArray;

namespace io {

  /// What the surface-detector records share: their owned arrays and child
  /// records, and the stored form of their times.
  class SdRecordTools : public StoredTime, public OwnedRecords {
  public:
    /// Deletes the elements and the array, and forgets it.
    static void DeleteArray(TObjArray*& array);
  };

}

#endif
