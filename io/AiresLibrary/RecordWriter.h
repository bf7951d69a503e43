#ifndef _aires_RecordWriter_h_
#define _aires_RecordWriter_h_

// Building the records of an unformatted stream (see streams.h) field by
// field, in the layout RecordReader reads: 32-bit integers, 64-bit reals,
// 32-bit logicals (1 or 0) and fixed-length texts without padding,
// little-endian. A writer keeps its buffer from record to record, so that
// writing many small records does not allocate for each.

#include <io/AiresLibrary/Field.h>

#include <string>

namespace aires {

  class RecordWriter {
  public:
    RecordWriter& Int(int value);
    RecordWriter& Ints(const int* values, int n);
    RecordWriter& Real(double value);
    RecordWriter& Reals(const double* values, int n);
    RecordWriter& Logical(int value);
    RecordWriter& Logicals(const int* values, int n);
    /// The field's characters, all of them.
    RecordWriter& Text(const CField& text);

    /// Writes the fields added since the last record as one record: 0, or
    /// the system's error number. The writer is empty afterwards.
    int Write(int stream);

  private:
    template<typename T> RecordWriter& Values(const T* values, int n);

    std::string fRecord;
  };

}

#endif
