#ifndef _aires_RecordReader_h_
#define _aires_RecordReader_h_

// Reading the records of an unformatted stream (see streams.h) field by
// field, as the library's binary files are laid out: 32-bit integers,
// 64-bit reals, 32-bit logicals and fixed-length texts one after another
// without padding, little-endian. A record read holds at least the fields
// taken from it (the bytes after them are skipped, as a sequential read
// skips them); a field beyond its record makes the reader fail, and it
// stays failed, so that a short or damaged file never yields values that
// were not in it.

#include <io/AiresLibrary/Field.h>

#include <string>

namespace aires {

  class RecordReader {
  public:
    explicit RecordReader(const int stream) : fStream(stream) { }

    /// Reads the next record: 0, -1 at the end of the file, or the
    /// system's error number (EIO for a damaged record); anything but 0
    /// fails the reader.
    int Next();

    // The next fields of the record; false (and the reader failed) when
    // the record has no room left for them. A logical is 1 or 0.
    bool Int(int& value);
    bool Ints(int* values, int n);
    bool Real(double& value);
    bool Reals(double* values, int n);
    bool Logical(int& value);
    bool Logicals(int* values, int n);
    /// field.Length() characters.
    bool Text(const Field& field);
    /// n bytes passed over.
    bool Skip(int n);

    /// Whether every record and field so far was read.
    bool Good() const { return fGood; }

  private:
    const char* Take(long long n);
    template<typename T> bool Values(T* values, int n);

    int fStream;
    std::string fRecord;
    std::string::size_type fPosition = 0;
    bool fGood = true;
  };

}

#endif
