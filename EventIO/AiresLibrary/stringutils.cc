/*
 * Reads words, numbers and switches from text fields, looks up, sorts and trims text, and formats
 * numbers for display. Positions count from 1 and include both ends, and last < first means that
 * there is no word. The word readers share ReadWord, which steps through a line with nextword; a
 * caller sets last to 0 to begin with the first word. The "nice" formatters for numbers fill a
 * padded field and then trim it, so len is the length of the trimmed text.
 */
#include <io/AiresLibrary/stringutils.h>
#include <io/AiresLibrary/numformat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace std;

namespace aires {

  const FixedText<12> keystr[3] = {
    MakeText<12>(""), MakeText<12>("Infinite"), MakeText<12>("Relative")
  };

  // The order matters, since texspecial derives the kind of a character from its position here.
  const FixedText<10> texspecialch = MakeText<10>("_$&#%{}~^\\");

  namespace {

    bool
    IsExponentLetter(const char c)
    {
      return c == 'e' || c == 'E' || c == 'd' || c == 'D';
    }


    bool
    IsDigit(const char c)
    {
      return c >= '0' && c <= '9';
    }


    // A coarse filter that refuses letters other than one exponent letter. A word such as "1-2"
    // passes here and is turned down by ReadNumberWord.
    bool
    IsValidNumberWord(const CField& word)
    {
      int exponentLetters = 0;
      for (int i = 1; i <= word.Length(); ++i) {
        const char c = word(i);
        if (IsExponentLetter(c))
          ++exponentLetters;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
          return false;
      }
      return exponentLetters <= 1;
    }


    // The common frame of the word readers: finds the word and gives the
    // missing-word codes; read tells whether a present word is valid.
    template<typename T, typename Read>
    void
    ReadWord(const int advance, const CField& line, const int n, int& first, int& last,
             const int mode, const T& defaultvalue, T& value, int& rc, Read read)
    {
      // With advance zero, first and last already mark the word to read.
      if (advance)
        nextword(line, n, first, last);
      // The codes are 0 for a value read, 1 for a missing word with the default taken, 2 for a
      // missing word without it, 3 for an invalid word with the default taken and 4 for an invalid
      // word without it. Mode 1 allows the default for missing words only, mode 2 for invalid ones
      // as well; with codes 2 and 4 the value keeps what it had.
      if (last < first) {
        if (mode >= 1) {
          value = defaultvalue;
          rc = 1;
        } else
          rc = 2;
        return;
      }
      // The reader works on a copy, so a failed attempt cannot leave a changed value behind.
      T v = value;
      if (read(line.Sub(first, last), v)) {
        value = v;
        rc = 0;
      } else if (mode >= 2) {
        value = defaultvalue;
        rc = 3;
      } else
        rc = 4;
    }


    // Returns 0 if the range is blank or empty, which cannot be mistaken for a position.
    int
    FirstNonBlank(const CField& text, const int from, const int to)
    {
      for (int i = max(from, 1); i <= to; ++i)
        if (IsNonBlank(text(i)))
          return i;
      return 0;
    }


    int
    LastNonBlank(const CField& text, const int from, const int to)
    {
      for (int i = to; i >= max(from, 1); --i)
        if (IsNonBlank(text(i)))
          return i;
      return 0;
    }


    // The items of a separated list as (first, last) positions; a list
    // ending with its separator has no empty item after it.
    void
    ListItems(const CField& list, const CField& sep, vector<pair<int, int>>& items)
    {
      items.clear();
      const int n = list.Length();
      int start = 1;
      // The list "a,,b," gives (1,1), (3,2) and (4,4): the pair with last before first is the
      // empty item between the two commas.
      for (int pos = 1; pos <= n; ++pos)
        if (list.Sub(pos, pos) == sep) {
          items.emplace_back(start, pos - 1);
          start = pos + 1;
        }
      if (n >= 1 && !(list.Sub(n, n) == sep))
        items.emplace_back(start, n);
    }

  }


  // Accepts an optional sign, digits with at most one point, and an optional exponent, and the
  // word has to end there. "1.5D3" gives 1500, while "." and "2e" are refused. The value is
  // written only on success.
  bool
  ReadNumberWord(const CField& word, double& value)
  {
    const int n = word.Length();
    int i = 1;
    string text;
    text.reserve(n + 1);
    if (i <= n && (word(i) == '+' || word(i) == '-'))
      text += word(i++);
    int digits = 0;
    while (i <= n && IsDigit(word(i))) {
      text += word(i++);
      ++digits;
    }
    if (i <= n && word(i) == '.') {
      text += word(i++);
      while (i <= n && IsDigit(word(i))) {
        text += word(i++);
        ++digits;
      }
    }
    if (!digits)
      return false;
    if (i <= n && IsExponentLetter(word(i))) {
      // strtod does not know D as an exponent letter, so each of the four letters is passed on as
      // e.
      text += 'e';
      ++i;
      if (i <= n && (word(i) == '+' || word(i) == '-'))
        text += word(i++);
      int exponentDigits = 0;
      while (i <= n && IsDigit(word(i))) {
        text += word(i++);
        ++exponentDigits;
      }
      if (!exponentDigits)
        return false;
    }
    if (i <= n)
      return false;
    errno = 0;
    const double v = strtod(text.c_str(), nullptr);
    // Overflow such as 1e999 is refused. Underflow may also set ERANGE but is accepted with the
    // tiny or zero result.
    if (errno == ERANGE && std::isinf(v))
      return false;
    value = v;
    return true;
  }


  bool
  nonblank(const char c)
  {
    return IsNonBlank(c);
  }


  // Searches after the old last: in "ab  cd" with n = 6 and last = 2 it gives 5 and 6. With no
  // further word it gives n + 1 and n, so another call again finds nothing.
  void
  nextword(const CField& line, const int& n, int& first, int& last)
  {
    const int end = min(n, line.Length());
    const int start = last < end ? FirstNonBlank(line, last + 1, end) : 0;
    if (!start) {
      first = n + 1;
      last = n;
      return;
    }
    int stop = start;
    while (stop < end && IsNonBlank(line(stop + 1)))
      ++stop;
    first = start;
    last = stop;
  }


  void
  getswitch(const int& advance, const CField& line, const int& n, int& first, int& last,
            const int& mode, const int& defaultvalue, int& value, int& rc)
  {
    ReadWord(advance, line, n, first, last, mode, defaultvalue, value, rc,
             [](const CField& word, int& v) {
               if (word == "On")
                 v = 1;
               else if (word == "Off")
                 v = 0;
               else
                 return false;
               return true;
             });
  }


  void
  getnumber(const int& advance, const CField& line, const int& n, int& first, int& last,
            const int& mode, const double& defaultvalue, double& value, int& rc)
  {
    ReadWord(advance, line, n, first, last, mode, defaultvalue, value, rc,
             [](const CField& word, double& v) {
               return IsValidNumberWord(word) && ReadNumberWord(word, v);
             });
  }


  // A word of one character stands for itself, so "7" gives 55, its ASCII code, while the longer
  // "65" is read as the number 65.
  void
  getsgchar(const int& advance, const CField& line, const int& n, int& first, int& last,
            const int& mode, const int& defaultvalue, int& value, int& rc)
  {
    ReadWord(advance, line, n, first, last, mode, defaultvalue, value, rc,
             [&line, n, &first, &last](const CField& word, int& v) {
               if (word.Length() == 1) {
                 v = static_cast<unsigned char>(word(1));
                 return true;
               }
               double number = 0;
               int numberRc = 0;
               // Advance 0 reads the same word again, and mode 0 makes a bad number show up as a
               // nonzero code.
               getnumber(0, line, n, first, last, 0, 0.0, number, numberRc);
               if (numberRc != 0 || number != std::floor(number) || number < 0 || number > 255)
                 return false;
               v = int(number);
               return true;
             });
  }


  // A positive mode is the number of characters to look at, a negative one takes the whole field,
  // and 0 uses the incoming len. "  ab  " becomes "ab" followed by blanks, with len 2; a blank
  // text gives len 0.
  void
  strim(const int& mode, const Field& text, int& len)
  {
    const int scan = mode > 0 ? mode : (mode < 0 ? text.Length() : len);
    const int L = max(0, min(scan, text.Length()));
    const int s = FirstNonBlank(text, 1, L);
    if (!s) {
      text.Sub(1, L).Blank();
      len = 0;
      return;
    }
    text.Sub(1, L).Assign(text.Sub(s, L));
    // After the shift by s - 1 the text cannot reach beyond L - s + 1, so the search for its end
    // starts there.
    const int e = LastNonBlank(text, 1, L - s + 1);
    text.Sub(e + 1, L).Blank();
    len = e;
  }


  void
  strimcopy(const CField& source, const int& n, const Field& dest, int& len)
  {
    dest.Assign(source);
    len = min(dest.Length(), n);
    strim(0, dest, len);
  }


  // Puts a zero before a leading point if a blank precedes it: "  .25" becomes "0.25" with len 4.
  // Without a blank in front there is no room, and the text is left as it is.
  void
  snumtrim(const Field& text, int& len)
  {
    if (len >= 1) {
      const int first = FirstNonBlank(text, 1, min(len, text.Length()));
      if (first > 1 && text(first) == '.')
        text.Set(first - 1, '0');
    }
    strim(0, text, len);
  }


  // Cuts the line at the first "#" and moves the rest to the start: "  ab # c" gives "ab" with len
  // 2. What follows the first len characters is not blanked, so the caller has to go by len. A
  // line with nothing before the "#" is left unchanged with len 0.
  void
  scleancomm(const int& n, const Field& line, int& len)
  {
    len = 0;
    const int end = min(n, line.Length());
    if (end < 1)
      return;
    int k = end;
    for (int i = 1; i <= end; ++i)
      if (line(i) == '#') {
        k = i - 1;
        break;
      }
    const int e = LastNonBlank(line, 1, k);
    if (!e)
      return;
    const int s = FirstNonBlank(line, 1, e);
    // Going upwards, the target is not ahead of the source, so no character is overwritten before
    // it is read.
    for (int i = s; i <= e; ++i)
      line.Set(i - s + 1, line(i));
    len = e - s + 1;
  }


  // Tests whether the word is an abbreviation of the item: "Rel" fits "Relative" as long as minlen
  // is at most 3.
  bool
  smatch(const CField& word, const CField& item, const int& minlen)
  {
    if (word.Length() < minlen)
      return false;
    for (int i = 1; i <= word.Length(); ++i)
      if (word(i) != item(i))
        return false;
    return true;
  }


  // Returns the position of the first item that fits, counted from 1, or 0. When an abbreviation
  // fits several items, their order in the list decides.
  int
  wordlocate(const CField& word, const CField& list, const CField& sep, const int& minlen)
  {
    vector<pair<int, int>> items;
    ListItems(list, sep, items);
    for (size_t i = 0; i < items.size(); ++i) {
      const CField item = list.Sub(items[i].first, items[i].second);
      if (smatch(word, item, minlen))
        return int(i) + 1;
    }
    return 0;
  }


  void
  nthword(const int& index, const CField& list, const CField& sep, const Field& word, int& len)
  {
    vector<pair<int, int>> items;
    ListItems(list, sep, items);
    if (index < 1 || index > int(items.size())) {
      // An index outside the list is marked by returning the separator itself; len alone would not
      // tell it from an empty item.
      word.Assign(sep);
      len = 0;
      return;
    }
    const CField item = list.Sub(items[index - 1].first, items[index - 1].second);
    word.Assign(item);
    len = item.Length();
  }


  // Sorts the numbers in order and leaves the keys in place. The caller fills order beforehand
  // with key numbers counted from 1, and a number out of range makes the call return without a
  // change. Only the columns c1 to c2 are compared.
  void
  subsort(const int& n, const CFieldArray& keys, const int& c1, const int& c2, int* const order)
  {
    const int count = min(n, keys.Count());
    if (count < 2 || !order)
      return;
    for (int i = 0; i < count; ++i)
      if (order[i] < 1 || order[i] > count)
        return;
    const int from = max(c1, 1);
    const int to = min(c2, keys.ElementLength());
    const auto lessOrEqual = [&](const int a, const int b) {
      const CField ka = keys[a];
      const CField kb = keys[b];
      // Compared as unsigned, so characters above 127 sort after the ASCII ones.
      for (int c = from; c <= to; ++c)
        if (ka(c) != kb(c))
          return static_cast<unsigned char>(ka(c)) < static_cast<unsigned char>(kb(c));
      return true;
    };
    // Insertion from the end, as the library has always sorted: equal keys
    // end up in the reverse of their earlier order.
    for (int i = count - 1; i >= 1; --i) {
      // The entries behind position i are already sorted. The moving one goes behind the last of
      // them that is not greater, and those in between shift forward by one. For the keys "b", "a"
      // and the order 1, 2, entry 1 moves behind 2, which gives 2, 1. If no such entry is found,
      // it stays where it is.
      const int moving = order[i - 1];
      for (int j = count; j >= i + 1; --j)
        if (lessOrEqual(order[j - 1], moving)) {
          for (int k = i; k < j; ++k)
            order[k - 1] = order[k];
          order[j - 1] = moving;
          break;
        }
    }
  }


  void
  scontain(const CField& text, const int& len, const int& maxlen, const Field& out, int& outlen)
  {
    if (len <= maxlen) {
      out.Assign(text);
      outlen = len;
      return;
    }
    // Below 4 there is no room for the dots and a character, so the text is simply cut.
    if (maxlen < 4) {
      out.Sub(1, maxlen).Assign(text);
      outlen = max(maxlen, 0);
      return;
    }
    // For len 20 and maxlen 10, h is 5: characters 1 to 3 come first, the dots take places 4 to 6,
    // and the tail of 4 brings characters 17 to 20.
    const int h = maxlen / 2;
    out.Sub(1, h - 2).Assign(text);
    out.Sub(h - 1, h + 1).Assign("...");
    const int tail = maxlen - h - 1;
    for (int i = 1; i <= tail; ++i)
      out.Set(h + 1 + i, text(len - tail + i));
    outlen = maxlen;
  }


  void
  altstring(const int& index, const Field& text, int& len)
  {
    if (index < 0 || index > 2) {
      len = 0;
      return;
    }
    text.Assign(keystr[index]);
    // This is the padded width of the entry; intnice and fltnice trim it afterwards.
    len = 12;
  }


  // A negative value with a positive alt is shown as a word from keystr: -1 with alt 1 gives
  // "Infinite". With alt 0 the number itself is printed. The width of 11 is enough for the lowest
  // 32-bit integer with its sign.
  void
  intnice(const int& value, const int& alt, const Field& text, int& len)
  {
    if (value < 0 && alt > 0)
      altstring(alt, text, len);
    else {
      text.Assign(FormatInteger(value, 11));
      len = 11;
    }
    strim(0, text, len);
  }


  void
  fltnice(const double& value, const int& alt, const Field& text, int& len)
  {
    if (value < 0 && alt > 0)
      altstring(alt, text, len);
    else if (value == 0) {
      text.Assign("0.000000");
      len = 8;
    } else {
      const double magnitude = fabs(value);
      // Both limits are exclusive, so exactly 0.001 and 1000000 take the exponent form, as does a
      // NaN, for which the comparisons are false.
      text.Assign(magnitude > 0.001 && magnitude < 1000000 ?
                  FormatGeneral(value, 14, 7) : FormatExponent(value, 14, 6));
      len = 14;
    }
    // Also puts back the zero before a leading point where a blank leaves room for it.
    snumtrim(text, len);
  }


  void
  swnice(const int& flag, const Field& text, int& len)
  {
    if (flag) {
      text.Assign("On");
      len = 2;
    } else {
      text.Assign("Off");
      len = 3;
    }
  }


  // Picks a power of ten that is a multiple of 3; value times factor is the number to show next to
  // the label. Zero and values that are not finite keep power 0.
  void
  fltscale(const double& value, const Field& text, int& len, double& factor, double& scale)
  {
    int power = 0;
    if (value != 0 && std::isfinite(value)) {
      const int e = int(std::trunc(std::log10(fabs(value))));
      // 25000 has e = 4 and k = 1, which gives "10^3" and shows 25. 1234 has e = 3 and k = 0, so
      // it stays unscaled. Integer division rounds towards zero, so negative exponents need one
      // step more: 0.05 has e = -1, k drops from 0 to -1, and 50 is shown with "10^-3".
      int k = (e - 1) / 3;
      if (e < 0)
        --k;
      power = 3 * k;
    }
    const string label = "10^" + to_string(power);
    text.Assign(label);
    len = int(label.size());
    scale = std::pow(10.0, power);
    factor = 1 / scale;
  }


  bool
  texspecial(const char c, int& kind)
  {
    for (int i = 1; i <= 10; ++i)
      if (texspecialch.F()(i) == c) {
        // The underscore is kind 0, the six characters from "$" to "}" are kind 1, and "~", "^"
        // and the backslash are kind 2. For another character kind keeps its old value.
        kind = i == 1 ? 0 : (i <= 7 ? 1 : 2);
        return true;
      }
    return false;
  }

}
