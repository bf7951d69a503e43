/*
 * Wraps a std::string so that code can use it like a C string, with implicit conversion both ways.
 * Null pointers count as empty text in the single-pointer constructor, assignment, appending and
 * equality, while the searches and prefix tests need a real string. Positions and lengths are
 * Ssiz_t, and the searches report a miss as -1. Comparison and hash work on the whole stored
 * content, including embedded zero bytes.
 */
#ifndef _root_TString_h_
#define _root_TString_h_

#include <Rtypes.h>

#include <cstring>
#include <ostream>
#include <string>

/// ROOT's string class: a std::string with ROOT's accessors and hash.
/// On disk a TString is a u8 length (255: an i32 length follows) and the
/// characters.
class TString {
public:
  TString() = default;
  TString(const char* s) : fData(s ? s : "") { }
  // Takes exactly n characters, zero bytes included, so s must be non-null and have that many
  // readable.
  TString(const char* s, Ssiz_t n) : fData(s, n) { }
  TString(const std::string& s) : fData(s) { }
  TString(std::string&& s) : fData(std::move(s)) { }

  // The pointer stays valid until the string is modified or destroyed.
  const char* Data() const { return fData.c_str(); }
  Ssiz_t Length() const { return Ssiz_t(fData.size()); }
  Bool_t IsNull() const { return fData.empty(); }
  operator const char*() const { return fData.c_str(); }
  const std::string& GetString() const { return fData; }
  std::string& GetString() { return fData; }

  // The index is not checked and must lie within the string.
  char operator[](Ssiz_t i) const { return fData[i]; }
  char& operator[](Ssiz_t i) { return fData[i]; }
  TString& operator=(const char* s) { fData = s ? s : ""; return *this; }
  TString& operator=(const std::string& s) { fData = s; return *this; }
  TString& operator+=(const TString& s) { fData += s.fData; return *this; }
  TString& operator+=(const char* s) { fData += s ? s : ""; return *this; }
  TString& operator+=(char c) { fData += c; return *this; }
  TString& Append(const char* s) { return *this += s; }
  TString& Append(const char* s, Ssiz_t n) { fData.append(s, n); return *this; }

  // compare() clamps the range to the string's length, so a prefix that is too long just fails:
  // "ab" against "abc" compares unequal.
  Bool_t BeginsWith(const char* s) const { return fData.compare(0, std::strlen(s), s) == 0; }
  Bool_t EndsWith(const char* s) const;
  Bool_t Contains(const char* s) const { return fData.find(s) != std::string::npos; }
  Ssiz_t Index(const char* s, Ssiz_t start = 0) const;
  Ssiz_t First(char c) const;
  Ssiz_t Last(char c) const;
  TString& ToLower();
  TString& ToUpper();
  void Clear() { fData.clear(); }
  Bool_t EqualTo(const char* s) const { return fData == (s ? s : ""); }
  // Reduces the result to -1, 0 or 1, whatever size of number compare() returns: "a" against "c"
  // gives -1.
  Int_t CompareTo(const TString& s) const { return fData.compare(s.fData) < 0 ? -1 : (fData == s.fData ? 0 : 1); }

  /// ROOT's string hash, as used for the slots of hash tables (TMap).
  UInt_t Hash() const { return Hash(fData.data(), fData.size()); }
  // Works on raw bytes, so a caller can get the hash of a text without building a TString.
  static UInt_t Hash(const void* data, std::size_t n);

  friend bool operator==(const TString& a, const TString& b) { return a.fData == b.fData; }
  // A null pointer equals an empty string, in line with the constructor.
  friend bool operator==(const TString& a, const char* b) { return a.fData == (b ? b : ""); }
  friend bool operator==(const char* a, const TString& b) { return b == a; }
  friend bool operator!=(const TString& a, const TString& b) { return !(a == b); }
  friend bool operator!=(const TString& a, const char* b) { return !(a == b); }
  friend bool operator<(const TString& a, const TString& b) { return a.fData < b.fData; }
  friend TString operator+(const TString& a, const TString& b) { return TString(a.fData + b.fData); }
  friend TString operator+(const TString& a, const char* b) { return TString(a.fData + (b ? b : "")); }
  friend std::ostream& operator<<(std::ostream& o, const TString& s) { return o << s.fData; }

private:
  std::string fData;
};

#endif
