/*
 * Copies text between char strings and int arrays, one character per cell, with a closing zero
 * that is counted in the sizes.
 */
#include <io/AiresLibrary/str2iarray.h>

namespace aires {

  void
  str2iarray(const char* const text, int* const array, const int size)
  {
    if (!array || size < 1)
      return;
    int i = 0;
    // A cell already holding kArraySentinel ends the copy early, and the closing zero replaces it.
    if (text)
      for (; i < size - 1 && text[i] && array[i] != kArraySentinel; ++i)
        array[i] = static_cast<unsigned char>(text[i]);
    array[i] = 0;
  }


  void
  iarray2str(const int* const array, const int size, char* const text, const int textsize)
  {
    if (!text || textsize < 1)
      return;
    int i = 0;
    if (array)
      for (; i < size && i < textsize - 1 && array[i] != 0; ++i)
        text[i] = static_cast<char>(array[i] & 0xff);
    text[i] = '\0';
  }

}
