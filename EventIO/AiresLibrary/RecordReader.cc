/*
 * Decodes binary records field by field. Next loads one whole record and resets the position, and
 * the typed readers then consume its bytes in order through Take, the one place where the position
 * advances. Any failure clears fGood, after which both Next and the typed readers fail, so a
 * caller can chain calls and test the result once.
 */
#include <io/AiresLibrary/RecordReader.h>
#include <io/AiresLibrary/streams.h>

#include <cstdint>
#include <cstring>

namespace aires {

  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                "the library's binary files are little-endian, as the host must be");


  int
  RecordReader::Next()
  {
    fPosition = 0;
    if (!fGood)
      return EIO;
    const int rc = ReadRecord(fStream, fRecord);
    if (rc != 0) {
      fRecord.clear();
      fGood = false;
    }
    return rc;
  }


  const char*
  RecordReader::Take(const long long n)
  {
    // Take never moves the position past the record's end, so the subtraction cannot wrap. Asking
    // for 8 bytes with 4 left fails and leaves the position where it was.
    if (!fGood || n < 0 || (unsigned long long)(fRecord.size() - fPosition) < (unsigned long long)n) {
      fGood = false;
      return nullptr;
    }
    const char* const p = fRecord.data() + fPosition;
    fPosition += n;
    return p;
  }


  template<typename T>
  bool
  RecordReader::Values(T* const values, const int n)
  {
    // The product is formed in 64 bits, so a large count cannot wrap into a small one that would
    // pass the test in Take.
    const char* const p = Take(n * (long long)sizeof(T));
    if (p && n > 0)
      std::memcpy(values, p, n * sizeof(T));
    return p != nullptr;
  }


  bool RecordReader::Ints(int* const values, const int n) { return Values(values, n); }
  bool RecordReader::Int(int& value) { return Values(&value, 1); }
  bool RecordReader::Reals(double* const values, const int n) { return Values(values, n); }
  bool RecordReader::Real(double& value) { return Values(&value, 1); }


  bool
  RecordReader::Logicals(int* const values, const int n)
  {
    if (!Ints(values, n))
      return false;
    for (int i = 0; i < n; ++i)
      values[i] = values[i] != 0;
    return true;
  }


  bool
  RecordReader::Logical(int& value)
  {
    return Logicals(&value, 1);
  }


  bool
  RecordReader::Text(const Field& field)
  {
    const char* const p = Take(field.Length());
    if (p)
      field.Assign(CField(p, field.Length()));
    return p != nullptr;
  }


  bool
  RecordReader::Skip(const int n)
  {
    return Take(n) != nullptr;
  }

}
