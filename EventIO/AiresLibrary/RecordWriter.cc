#include <io/AiresLibrary/RecordWriter.h>
#include <io/AiresLibrary/streams.h>

#include <cstdint>

namespace aires {

  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                "the library's binary files are little-endian, as the host must be");


  RecordWriter&
  RecordWriter::Ints(const int* const values, const int n)
  {
    if (n > 0)
      fRecord.append(reinterpret_cast<const char*>(values), n * sizeof(int32_t));
    return *this;
  }


  RecordWriter&
  RecordWriter::Int(const int value)
  {
    return Ints(&value, 1);
  }


  RecordWriter&
  RecordWriter::Reals(const double* const values, const int n)
  {
    if (n > 0)
      fRecord.append(reinterpret_cast<const char*>(values), n * sizeof(double));
    return *this;
  }


  RecordWriter&
  RecordWriter::Real(const double value)
  {
    return Reals(&value, 1);
  }


  RecordWriter&
  RecordWriter::Logicals(const int* const values, const int n)
  {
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
    fRecord.clear();
    return rc;
  }

}
