#ifndef _aires_FreeFormat_h_
#define _aires_FreeFormat_h_

// Values written in free format (list-directed) in the text lines of a
// compressed file's header: blank- or comma-separated integers, reals and
// logicals, read one after another from a field.

#include <io/AiresLibrary/Field.h>

namespace aires {

  class FreeFormat {
  public:
    explicit FreeFormat(const CField& text) : fText(text) { }

    /// The next value as a 32-bit integer: optional sign and digits only.
    /// false when there is no further value or it is not an integer (the
    /// argument then keeps its value).
    bool Int(int& value);
    /// The next value as a real: an integer, a number with a point, with
    /// or without an exponent (e, E, d, D, or a sign alone after the
    /// mantissa, as wide exponents are written).
    bool Real(double& value);
    /// The next value as a logical: a word whose first letter, after an
    /// optional ".", is T or F in either case; 1 or 0.
    bool Logical(int& value);

    /// n integers (reals) into values[0..n-1]; false at the first that
    /// cannot be read.
    bool Ints(int* values, int n);
    bool Reals(double* values, int n);

  private:
    /// The next blank- or comma-separated word; false when there is none.
    bool NextWord(CField& word);

    CField fText;
    int fPosition = 0;
  };

}

#endif
