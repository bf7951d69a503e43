/*
 * Reads values one after another from a line of text separated by blanks or commas. NextWord cuts
 * out the next word and moves fPosition past it, and the typed readers convert that word. They
 * return false on failure and leave their target unset, but a word that was cut and then refused
 * stays consumed.
 */
#include <io/AiresLibrary/FreeFormat.h>
#include <io/AiresLibrary/stringutils.h>

#include <climits>
#include <string>

using namespace std;

namespace aires {

  namespace {

    bool
    IsSeparator(const char c)
    {
      return c == ',' || !IsNonBlank(c);
    }


    bool
    IsDigit(const char c)
    {
      return c >= '0' && c <= '9';
    }

  }


  bool
  FreeFormat::NextWord(CField& word)
  {
    const int n = fText.Length();
    int first = fPosition + 1;
    while (first <= n && !IsNonBlank(fText(first)))
      ++first;
    // a comma here stands for a value left out, which no line of these
    // files holds
    if (first > n || fText(first) == ',')
      return false;
    int last = first;
    while (last < n && !IsSeparator(fText(last + 1)))
      ++last;
    word = fText.Sub(first, last);
    // the separation after the value: blanks and at most one comma
    fPosition = last;
    // In "3 , 4" this passes the blank and then the comma, leaving fPosition at 3, so the next
    // word is "4".
    while (fPosition < n && !IsNonBlank(fText(fPosition + 1)))
      ++fPosition;
    if (fPosition < n && fText(fPosition + 1) == ',')
      ++fPosition;
    return true;
  }


  bool
  FreeFormat::Int(int& value)
  {
    CField word;
    if (!NextWord(word))
      return false;
    int i = 1;
    const bool negative = word(1) == '-';
    if (word(1) == '+' || negative)
      ++i;
    if (i > word.Length())
      return false;
    long long v = 0;
    for (; i <= word.Length(); ++i) {
      if (!IsDigit(word(i)))
        return false;
      v = v * 10 + (word(i) - '0');
      // Lets 2147483648 through for the sake of INT_MIN; the range test below refuses it without a
      // minus. Stopping here also keeps long digit strings from overflowing v.
      if (v > 1LL + INT_MAX)
        return false;
    }
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN)
      return false;
    value = int(v);
    return true;
  }


  bool
  FreeFormat::Real(double& value)
  {
    CField word;
    if (!NextWord(word))
      return false;
    // An exponent too wide for its letter is written as its sign alone
    // ("1.5-100"): the letter goes back in before the sign.
    string text = word.Str();
    // Starts at the second character to spare a leading sign. "1.5E-100" stays as it is, since an
    // E precedes its minus.
    for (size_t i = 1; i < text.size(); ++i)
      if ((text[i] == '+' || text[i] == '-') && (IsDigit(text[i - 1]) || text[i - 1] == '.')) {
        text.insert(i, 1, 'E');
        break;
      }
    return ReadNumberWord(CField(text), value);
  }


  bool
  FreeFormat::Logical(int& value)
  {
    CField word;
    if (!NextWord(word))
      return false;
    const char c = word(1) == '.' ? word(2) : word(1);
    if (c == 'T' || c == 't')
      value = 1;
    else if (c == 'F' || c == 'f')
      value = 0;
    else
      return false;
    return true;
  }


  // Values read before a failure remain in the array.
  bool
  FreeFormat::Ints(int* const values, const int n)
  {
    for (int i = 0; i < n; ++i)
      if (!Int(values[i]))
        return false;
    return true;
  }


  bool
  FreeFormat::Reals(double* const values, const int n)
  {
    for (int i = 0; i < n; ++i)
      if (!Real(values[i]))
        return false;
    return true;
  }

}
