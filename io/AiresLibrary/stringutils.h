#ifndef _aires_stringutils_h_
#define _aires_stringutils_h_

// Text routines of the AIRES library on blank-padded fields: words,
// switches, numbers and character codes read from a line, trimming,
// comments, abbreviations in separated lists, sorting by text keys,
// shortening with "..." and the compact print forms of numbers.

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// The keyword texts of stored values given as keywords: blanks,
  /// "Infinite", "Relative".
  extern const FixedText<12> keystr[3];

  /// The characters that need care in TeX output, in their order.
  extern const FixedText<10> texspecialch;

  bool nonblank(char c);

  /// A whole word as a number in free numeric form: optional sign, digits
  /// with an optional point, an optional exponent (e, E, d or D, optional
  /// sign, digits). Any other character, or an overflow, makes it invalid;
  /// value is then left alone.
  bool ReadNumberWord(const CField& word, double& value);

  /// The next word of line(1..n) after position last: first and last are
  /// set to its positions; without one, first = n + 1 and last = n.
  void nextword(const CField& line, const int& n, int& first, int& last);

  // The word readers: the word is line(first..last), or the next one when
  // advance is nonzero. rc: 0 read; 1 (2) no word, (no) default given;
  // 3 (4) invalid word, (no) default given. mode 1 gives the default for a
  // missing word, mode 2 and above also for an invalid one.
  void getswitch(const int& advance, const CField& line, const int& n, int& first, int& last,
                 const int& mode, const int& defaultvalue, int& value, int& rc);
  void getnumber(const int& advance, const CField& line, const int& n, int& first, int& last,
                 const int& mode, const double& defaultvalue, double& value, int& rc);
  void getsgchar(const int& advance, const CField& line, const int& n, int& first, int& last,
                 const int& mode, const int& defaultvalue, int& value, int& rc);

  /// Removes leading blanks of text(1..L) and blanks after the last
  /// non-blank; L is mode (above 0), the field length (below 0) or len (0).
  void strim(const int& mode, const Field& text, int& len);
  void strimcopy(const CField& source, const int& n, const Field& dest, int& len);
  void snumtrim(const Field& text, int& len);
  /// Removes a "#" comment and the surrounding blanks of line(1..n).
  void scleancomm(const int& n, const Field& line, int& len);

  /// Whether word abbreviates item with at least minlen characters.
  bool smatch(const CField& word, const CField& item, const int& minlen);
  /// Number of the first item of the separated list that word abbreviates.
  int wordlocate(const CField& word, const CField& list, const CField& sep, const int& minlen);
  void nthword(const int& index, const CField& list, const CField& sep, const Field& word, int& len);
  /// Orders the indices order(1..n) by the keys' characters c1..c2. Leaves
  /// the order alone when an index lies outside 1..n.
  void subsort(const int& n, const CFieldArray& keys, const int& c1, const int& c2, int* order);
  /// Fits text(1..len) into maxlen characters with "..." in its middle.
  void scontain(const CField& text, const int& len, const int& maxlen, const Field& out, int& outlen);

  void altstring(const int& index, const Field& text, int& len);
  void intnice(const int& value, const int& alt, const Field& text, int& len);
  void fltnice(const double& value, const int& alt, const Field& text, int& len);
  void swnice(const int& flag, const Field& text, int& len);
  /// Power-of-ten label in steps of three for value, with its scale 10^N
  /// and factor 10^-N.
  void fltscale(const double& value, const Field& text, int& len, double& factor, double& scale);

  bool texspecial(char c, int& kind);

}

#endif
