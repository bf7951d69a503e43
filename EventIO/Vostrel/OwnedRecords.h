#ifndef _io_OwnedRecords_h_
#define _io_OwnedRecords_h_

#include <vector>

namespace io {

  /// The child records a record owns through plain pointers (the stored
  /// format needs them so): copied with the record, never shared with its
  /// source, and deleted with it.
  class OwnedRecords {
  public:
    /// A copy of its own of an optional child record.
    template<class Record>
    static Record*
    Copy(const Record* const record)
    {
      return record ? new Record(*record) : nullptr;
    }

    /// Deletes an owned child record and forgets it.
    template<class Record>
    static void
    Delete(Record*& record)
    {
      delete record;
      record = nullptr;
    }

    /// Deletes every owned record of the list and empties it.
    template<class Record>
    static void
    DeleteAll(std::vector<Record*>& records)
    {
      for (Record* const record : records)
        delete record;
      records.clear();
    }
  };

}

#endif
