/*
 * Copies between zero-terminated arrays and fixed-length text fields counted from 1.
 */
#include <io/AiresLibrary/cfchar.h>

#include <algorithm>

namespace aires {

  void
  cfchar(const int* const array, const int size, const Field& field, int& count)
  {
    field.Blank();
    count = 0;
    if (!array)
      return;
    // Ends at the first zero or negative element; the rest of the field stays blank.
    while (count < size && count < field.Length() && array[count] > 0) {
      field.Set(count + 1, static_cast<char>(array[count] & 0xff));
      ++count;
    }
  }


  void
  fcharc(const CField& field, const int& n, int* const array, const int size)
  {
    if (!array || size < 1)
      return;
    // One element is kept for the terminator, so a size of 5 takes at most 4 characters.
    const int stored = std::max(0, std::min({ n, field.Length(), size - 1 }));
    for (int i = 0; i < stored; ++i)
      array[i] = static_cast<unsigned char>(field(i + 1));
    array[stored] = 0;
  }


  // Also ends at a byte above 127, and leaves the rest of the field unchanged.
  int
  CopyPlainText(const char* const text, const Field& field)
  {
    int n = 0;
    if (text)
      for (; n < field.Length() && text[n] && static_cast<signed char>(text[n]) > 0; ++n)
        field.Set(n + 1, text[n]);
    return n;
  }

}
