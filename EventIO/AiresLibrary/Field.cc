/*
 * Works on character ranges with one-based, inclusive positions. Sub hands on a pointer into the
 * same characters, so a write through a Field made by Sub lands in the original text.
 */
#include <io/AiresLibrary/Field.h>

#include <algorithm>
#include <cstring>

namespace aires {

  CField
  CField::Sub(int first, int last)
    const
  {
    // Bounds are clipped, not refused: on a length of 5, Sub(4, 9) gives the last two characters
    // and Sub(6, 9) an empty field.
    first = std::max(first, 1);
    last = std::min(last, fLength);
    if (last < first)
      return CField();
    return CField(fData + first - 1, last - first + 1);
  }


  int
  CField::UsedLength()
    const
  {
    int n = fLength;
    while (n > 0 && !IsNonBlank(fData[n - 1]))
      --n;
    return n;
  }


  std::string
  CField::Unpadded()
    const
  {
    int n = fLength;
    while (n > 0 && (fData[n - 1] == ' ' || fData[n - 1] == '\0'))
      --n;
    return std::string(fData ? fData : "", n);
  }


  bool
  CField::operator==(const CField& other)
    const
  {
    const int n = std::max(fLength, other.fLength);
    for (int i = 1; i <= n; ++i)
      if ((*this)(i) != other(i))
        return false;
    return true;
  }


  void
  Field::Assign(const CField& text)
    const
  {
    const int n = std::min(Length(), text.Length());
    // memmove because source and target may overlap within one text.
    if (n > 0)
      std::memmove(MutableData(), text.Data(), n);
    if (Length() > n)
      std::memset(MutableData() + n, ' ', Length() - n);
  }


  void
  Field::Blank()
    const
  {
    if (Length() > 0)
      std::memset(MutableData(), ' ', Length());
  }


  Field
  Field::Sub(const int first, const int last)
    const
  {
    const CField part = CField::Sub(first, last);
    return Field(const_cast<char*>(part.Data()), part.Length());
  }

}
