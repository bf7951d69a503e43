#ifndef _aires_cfchar_h_
#define _aires_cfchar_h_

// Bridges between the integer arrays of character codes of the "fc" entry
// points (see str2iarray.h) and blank-padded fields.

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// Blanks field, then copies the codes of array (of size slots) as
  /// characters while they are above 0 and the field has room; count
  /// receives the number copied.
  void cfchar(const int* array, int size, const Field& field, int& count);

  /// The codes of field's first n characters (0..255) into array followed
  /// by a 0, within its size slots; n of 0 or less stores a single 0.
  void fcharc(const CField& field, const int& n, int* array, int size);

  /// Copies a NUL-terminated text into field, up to its NUL, its first
  /// byte above 127 or the field's end; returns the number copied.
  int CopyPlainText(const char* text, const Field& field);

  /// The text of a code array as an "fc" entry point hands it on: a field
  /// of N characters and the number of characters cfchar copied.
  template<int N>
  class CodeText {
  public:
    CodeText(const int* const codes, const int size) { cfchar(codes, size, fText, fLength); }
    /// The copied characters.
    CField Get() const { return fText.F().Sub(1, fLength); }
    /// The whole field, blank-padded.
    CField Whole() const { return fText.F(); }
    int Length() const { return fLength; }

  private:
    Text<N> fText;
    int fLength = 0;
  };

}

#endif
