#ifndef _aires_str2iarray_h_
#define _aires_str2iarray_h_

// Bridges between NUL-terminated texts and the integer arrays of character
// codes through which the library's "c" entry points hand texts to its
// "fc" entry points (and those to the field routines, see cfchar.h).

namespace aires {

  /// Marks the last usable slot of an array handed to str2iarray.
  const int kArraySentinel = -29871;

  /// Stores the codes (1..255) of text's bytes in array and a 0 where it
  /// stopped: at the NUL, at the first slot holding kArraySentinel, or at
  /// the last of its size slots. Callers fill the array with 0 and put the
  /// sentinel into its last slot, taking at most size - 1 characters.
  void str2iarray(const char* text, int* array, int size);

  /// The low byte of each value of array up to its 0 (or size values) into
  /// text, NUL-terminated within textsize bytes.
  void iarray2str(const int* array, int size, char* text, int textsize);

  /// A NUL-terminated text as a "c" entry point hands it on: an array of
  /// N slots filled with 0, the sentinel in its last one, so that it takes
  /// at most N - 1 characters.
  template<int N>
  struct TextCodes {
    explicit TextCodes(const char* const text)
    {
      fCodes[N - 1] = kArraySentinel;
      str2iarray(text, fCodes, N);
    }
    int fCodes[N] = { };
  };

}

#endif
