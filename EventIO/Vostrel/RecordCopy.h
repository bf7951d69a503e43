#ifndef _io_RecordCopy_h_
#define _io_RecordCopy_h_

namespace io {

  /// A record's own copy of an optional child record: a record owns its
  /// children, so a copied record must never share one with its source.
  template<class T>
  T*
  CopyOf(const T* const record)
  {
    return record ? new T(*record) : nullptr;
  }

}

#endif
