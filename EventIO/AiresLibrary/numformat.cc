/*
 * Turns numbers into right-aligned text of a fixed width. The public functions build the digits
 * with snprintf, adjust them to the column rules and pass them to Fit, which pads or marks
 * overflow. FormatGeneral chooses between the fixed and the exponent form by the size of the
 * rounded value.
 */
#include <io/AiresLibrary/numformat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace std;

namespace aires {

  namespace {

    string
    Fit(const string& text, const int width)
    {
      if (width <= 0)
        return string();
      // Too long a text fills the field with stars instead of being cut: 123456 in width 5 gives
      // *****.
      if (int(text.size()) > width)
        return string(width, '*');
      return string(width - text.size(), ' ') + text;
    }


    string
    NotFinite(const double value, const int width)
    {
      if (std::isnan(value))
        return Fit("NaN", width);
      const string sign = value < 0 ? "-" : "";
      // The long word needs 8 columns plus the sign, so in width 8 minus infinity becomes -Inf
      // behind four blanks.
      return Fit(sign + (int(sign.size()) + 8 <= width ? "Infinity" : "Inf"), width);
    }

  }


  string
  FormatInteger(const int value, const int width, const int mindigits)
  {
    char digits[16];
    // Widened first, because the magnitude of the most negative int does not fit in an int.
    const long long magnitude = llabs(static_cast<long long>(value));
    snprintf(digits, sizeof digits, "%0*lld", mindigits > 0 ? (mindigits < 12 ? mindigits : 12) : 1, magnitude);
    string text = digits;
    // With no minimum of digits a zero is left blank.
    if (mindigits <= 0 && value == 0)
      text.clear();
    return Fit((value < 0 ? "-" : "") + text, width);
  }


  string
  FormatFixed(const double value, const int width, const int decimals)
  {
    if (!std::isfinite(value))
      return NotFinite(value, width);
    const int d = decimals < 0 ? 0 : (decimals > 60 ? 60 : decimals);
    char buffer[400];
    snprintf(buffer, sizeof buffer, "%.*f", d, value);
    string text = buffer;
    // The point is kept even without decimals, so 3 prints as "3.".
    if (d == 0)
      text += '.';
    if (int(text.size()) > width) {
      // The zero before the point is optional.
      const size_t zero = text[0] == '-' ? 1 : 0;
      // Only when the text is too wide: 0.25 in width 3 becomes .25, and -0.5 becomes -.5.
      if (text.compare(zero, 2, "0.") == 0)
        text.erase(zero, 1);
    }
    return Fit(text, width);
  }


  string
  FormatExponent(const double value, const int width, const int decimals)
  {
    if (!std::isfinite(value))
      return NotFinite(value, width);
    const int d = decimals < 0 ? 0 : (decimals > 60 ? 60 : decimals);
    char buffer[100];
    snprintf(buffer, sizeof buffer, "%.*E", d, value);
    string text = buffer;
    const size_t e = text.find('E');
    const int exponent = atoi(text.c_str() + e + 1);
    char tail[16];
    // A three-digit exponent drops the letter E, so the tail always has four characters: E+05 or
    // +105.
    if (abs(exponent) <= 99)
      snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', abs(exponent));
    else
      snprintf(tail, sizeof tail, "%c%03d", exponent < 0 ? '-' : '+', abs(exponent));
    text = text.substr(0, e) + tail;
    if (d == 0)
      text.insert(e, ".");
    return Fit(text, width);
  }


  string
  FormatGeneral(const double value, const int width, const int significant)
  {
    if (!std::isfinite(value))
      return NotFinite(value, width);
    const int d = significant < 1 ? 1 : (significant > 40 ? 40 : significant);
    if (value == 0)
      return FormatFixed(0, width - 4, d - 1) + "    ";
    // The decimal exponent after rounding to d digits decides the form.
    char buffer[100];
    snprintf(buffer, sizeof buffer, "%.*e", d - 1, fabs(value));
    // Digits before the point after rounding. With 4 digits, 12.34 gives n = 2 and two decimals,
    // and 9.9996 rounds up to 10.00, also n = 2. The four blanks stand where an exponent would be.
    const int n = atoi(strchr(buffer, 'e') + 1) + 1;
    if (n >= 0 && n <= d)
      return FormatFixed(value, width - 4, d - n) + "    ";
    return FormatExponent(value, width, d);
  }

}
