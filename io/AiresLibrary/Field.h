#ifndef _aires_Field_h_
#define _aires_Field_h_

// The text arguments of the AIRES library: fixed-length, blank-padded
// character fields whose length travels with them, positions counting
// from 1. A field is a view of the caller's characters, so handing one over
// by value hands the text over by reference, as every routine of the
// library takes its arguments.

#include <cstddef>
#include <cstdint>
#include <string>

namespace aires {

  static_assert(sizeof(int) == 4, "the AIRES library's integers are 32-bit");

  /// Only printable ASCII other than the space is text; every other byte
  /// (spaces, control characters, bytes of 127 and above) is blank.
  inline bool
  IsNonBlank(const char c)
  {
    const unsigned char u = c;
    return u >= 33 && u <= 126;
  }

  /// A read-only field.
  class CField {
  public:
    CField() = default;
    CField(const char* const data, const int length) :
      fData(data), fLength(data && length > 0 ? length : 0) { }
    /// A string literal, without its terminating NUL.
    template<std::size_t N>
    CField(const char (&literal)[N]) : fData(literal), fLength(int(N) - 1) { }
    /// Not for character buffers: their length is not that of a literal.
    template<std::size_t N>
    CField(char (&)[N]) = delete;
    CField(const std::string& text) : fData(text.data()), fLength(int(text.size())) { }

    int Length() const { return fLength; }
    const char* Data() const { return fData; }

    /// The character at a position; a blank outside the field.
    char operator()(const int pos) const
    { return pos >= 1 && pos <= fLength ? fData[pos - 1] : ' '; }

    /// Positions first..last, clipped to the field; empty when last < first.
    CField Sub(int first, int last) const;

    /// Position of the last non-blank character, 0 when there is none.
    int UsedLength() const;
    bool IsBlank() const { return UsedLength() == 0; }

    std::string Str() const { return std::string(fData ? fData : "", fLength); }
    /// The text up to its last non-blank character.
    std::string Trimmed() const { return Str().substr(0, UsedLength()); }
    /// The text without its trailing spaces (and NULs), as a name is meant
    /// when it is used outside the library (file names, variable names):
    /// other bytes at its end belong to the name.
    std::string Unpadded() const;

    /// Compares as Fortran does: the shorter field counts as padded with
    /// spaces, so trailing spaces never matter and letter case does.
    bool operator==(const CField& other) const;
    bool operator!=(const CField& other) const { return !(*this == other); }

  private:
    const char* fData = nullptr;
    int fLength = 0;
  };

  /// A writable field. Writes outside the field are dropped, so that no
  /// routine writes beyond a record's capacity.
  class Field : public CField {
  public:
    Field() = default;
    Field(char* const data, const int length) : CField(data, length) { }
    template<std::size_t N>
    Field(char (&buffer)[N]) : CField(buffer, int(N)) { }

    char* MutableData() const { return const_cast<char*>(Data()); }

    void Set(const int pos, const char c) const
    { if (pos >= 1 && pos <= Length()) MutableData()[pos - 1] = c; }

    /// Copies the text in, cut to the field or padded with blanks; the text
    /// may overlap the field.
    void Assign(const CField& text) const;
    /// Fills the field with spaces.
    void Blank() const;

    Field Sub(int first, int last) const;
  };

  /// Storage of a field of N characters inside a state record. A plain
  /// aggregate, so that a process-wide record is zero-filled when the
  /// library is loaded, as the library expects.
  template<int N>
  struct FixedText {
    char fChars[N];

    operator Field() { return Field(fChars, N); }
    operator CField() const { return CField(fChars, N); }
    Field F() { return Field(fChars, N); }
    CField F() const { return CField(fChars, N); }
    void Blank() { F().Blank(); }
    std::string Trimmed() const { return F().Trimmed(); }
  };

  /// A constant field of N characters from a literal, cut or blank-padded.
  template<int N, std::size_t M>
  constexpr FixedText<N>
  MakeText(const char (&literal)[M])
  {
    FixedText<N> t{};
    for (int i = 0; i < N; ++i)
      t.fChars[i] = i < int(M) - 1 ? literal[i] : ' ';
    return t;
  }

  /// A field of N characters for a routine's own use, blank from the start.
  template<int N>
  struct Text : public FixedText<N> {
    Text() { this->Blank(); }
    explicit Text(const CField& text) { this->F().Assign(text); }
  };

  /// An array of equally long fields (keys, names of a table), element i
  /// counting from 1.
  class CFieldArray {
  public:
    CFieldArray(const char* const data, const int count, const int length) :
      fData(data), fCount(count > 0 ? count : 0), fElementLength(length > 0 ? length : 0) { }
    template<int N, std::size_t M>
    CFieldArray(const FixedText<N> (&a)[M]) : CFieldArray(a[0].fChars, int(M), N) { }

    int Count() const { return fCount; }
    int ElementLength() const { return fElementLength; }
    /// Element i; an empty field outside the array.
    CField operator[](const int i) const
    {
      return i >= 1 && i <= fCount ?
        CField(fData + std::size_t(i - 1) * fElementLength, fElementLength) : CField();
    }

  private:
    const char* fData;
    int fCount;
    int fElementLength;
  };

  static_assert(sizeof(FixedText<3>[5]) == 15, "fields of a table lie back to back");

}

#endif
