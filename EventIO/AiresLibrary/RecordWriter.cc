/*
 * Builds a binary record by appending values to a buffer in call order, each append returning the
 * writer so that calls chain, until Write sends the buffer out as one record.
 */
#include <io/AiresLibrary/RecordWriter.h>
#include <io/AiresLibrary/streams.h>

#include <cstdint>

namespace aires {

  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                "the library's binary files are little-endian, as the host must be");


  template<typename T>
  RecordWriter&
  RecordWriter::Values(const T* const values, const int n)
  {
    // A count of zero or less adds nothing, and the chain goes on.
    if (n > 0)
      fRecord.append(reinterpret_cast<const char*>(values), n * sizeof(T));
    return *this;
  }


  RecordWriter& RecordWriter::Ints(const int* const values, const int n) { return Values(values, n); }
  RecordWriter& RecordWriter::Int(const int value) { return Values(&value, 1); }
  RecordWriter& RecordWriter::Reals(const double* const values, const int n) { return Values(values, n); }
  RecordWriter& RecordWriter::Real(const double value) { return Values(&value, 1); }


  RecordWriter&
  RecordWriter::Logicals(const int* const values, const int n)
  {
    // Any nonzero value goes out as 1, so 5 becomes 1, in a full int as the reader expects.
    for (int i = 0; i < n; ++i)
      Int(values[i] ? 1 : 0);
    return *this;
  }


  RecordWriter&
  RecordWriter::Logical(const int value)
  {
    return Logicals(&value, 1);
  }


  RecordWriter&
  RecordWriter::Text(const CField& text)
  {
    if (text.Length() > 0)
      fRecord.append(text.Data(), text.Length());
    return *this;
  }


  int
  RecordWriter::Write(const int stream)
  {
    const int rc = WriteRecord(stream, fRecord.data(), int(fRecord.size()));
    // Emptied even when the write failed, so that no bytes of a lost record lead the next one.
    fRecord.clear();
    return rc;
  }

}
