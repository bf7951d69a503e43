#ifndef _utl_Branch_h_
#define _utl_Branch_h_

#include <utl/SafeBoolCast.h>

#include <xercesc/util/XercesDefs.hpp>

#include <cctype>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace utl {

  class BranchOwner;

  /**
     A handle on one element of a parsed XML configuration. A branch that
     was not found tests false; its children test false too, and reading
     data from it leaves the caller's variable as it was.

     Values are read from the element's text; numbers are multiplied by the
     factor of the element's "unit" attribute (for example unit="cm" gives
     0.01, unit="g/cm^2" the framework's areal density unit). Text that is
     not a value of the requested type, or a unit that is not known, is
     logged at error level and the caller's variable keeps its value.

     GetData is a member template; other parts of the framework add
     specialisations for their own types.
  */
  class Branch : public SafeBoolCast<Branch> {
  public:
    Branch() : fDomNode(nullptr) { }
    Branch(const std::shared_ptr<BranchOwner>& owner, xercesc::DOMNode* node) :
      fOwner(owner), fDomNode(node) { }
    ~Branch() { }

    bool BoolCast() const { return fDomNode; }

    /// The first child element of that name; a false branch when there is
    /// none.
    Branch GetChild(const std::string& name) const;
    Branch GetFirstChild() const;
    Branch GetNextSibling() const;

    /// The element's tag name (empty for a false branch).
    std::string GetName() const;
    /// The element's text (empty for a false branch).
    std::string GetDataString() const;
    bool HasAttribute(const std::string& name) const;
    /// The attribute's value; empty when absent.
    std::string GetAttribute(const std::string& name) const;

    /// The factor of the "unit" attribute; 1 when there is none (and for a
    /// false branch). An unknown unit raises XMLParseException.
    double GetUnit() const;

    /// true/false, yes/no, 1/0 in any case.
    void GetData(bool& value) const;

    /// Reads the element's text as a T (for numbers with its unit applied).
    /// Numbers of types without unit handling refuse a unit rather than
    /// ignore it.
    template<typename T>
    void
    GetData(T& value)
      const
    {
      if (!*this)
        return;
      if (std::is_arithmetic<T>::value && HasAttribute("unit")) {
        ReportUnreadable(std::string(Description(value)) + " of this type with a unit");
        return;
      }
      CastData(value);
    }

    /// Reads the text as one T without unit; false (logged) when the text
    /// does not hold exactly one T.
    template<typename T>
    bool
    CastData(T& value)
      const
    {
      if (!*this)
        return false;
      T v;
      if (!Parse(GetDataString(), v)) {
        ReportUnreadable(Description(v));
        return false;
      }
      value = v;
      return true;
    }

  private:
    // Formatted input that must take the whole text (blanks around it
    // aside): "4O00" is not 4.
    template<typename T>
    static bool
    Parse(const std::string& text, T& value)
    {
      std::istringstream is(text);
      is >> value;
      if (is.fail())
        return false;
      is >> std::ws;
      return is.eof();
    }

    // Stream input of unsigned types accepts a minus sign and wraps.
    static bool
    HasMinus(const std::string& text)
    {
      for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
          return c == '-';
      return false;
    }

    static bool Parse(const std::string& text, unsigned int& value)
    { return !HasMinus(text) && Parse<unsigned int>(text, value); }
    static bool Parse(const std::string& text, unsigned long& value)
    { return !HasMinus(text) && Parse<unsigned long>(text, value); }
    static bool Parse(const std::string& text, unsigned short& value)
    { return !HasMinus(text) && Parse<unsigned short>(text, value); }

    template<typename T>
    static const char*
    Description(const T&)
    {
      if (std::numeric_limits<T>::is_integer)
        return std::numeric_limits<T>::is_signed ? "an integer" : "an unsigned integer";
      if (std::numeric_limits<T>::is_specialized)
        return "a number";
      return "a value of the requested type";
    }

    /// The unit factor; false (logged) for an unknown unit.
    bool FindUnit(double& factor) const;
    /// The unit factor truncated to an integer as integer values use it;
    /// false (logged) when it is unknown or does not fit.
    bool FindIntegerUnit(long long& factor, long long min, long long max) const;
    void ReportUnreadable(const std::string& what) const;

    template<typename T>
    void
    GetScaledInteger(T& value)
      const
    {
      if (!*this)
        return;
      T v;
      long long factor;
      if (!CastData(v) ||
          !FindIntegerUnit(factor, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
        return;
      // both fit in 32 bits, so the product fits in 64
      const long long product = static_cast<long long>(v) * factor;
      if (product < static_cast<long long>(std::numeric_limits<T>::min()) ||
          product > static_cast<long long>(std::numeric_limits<T>::max())) {
        ReportUnreadable(std::string(Description(v)) + " of that size in its unit");
        return;
      }
      value = static_cast<T>(product);
    }

    template<typename T>
    void
    GetScaledReal(T& value)
      const
    {
      if (!*this)
        return;
      T v;
      double factor;
      if (!CastData(v) || !FindUnit(factor))
        return;
      value = factor * v;
    }

    std::shared_ptr<BranchOwner> fOwner;
    xercesc::DOMNode* fDomNode;
  };


  /// Integers: the unit factor is truncated to an integer first (5 with
  /// unit factor 2.7 gives 10).
  template<>
  inline void Branch::GetData<unsigned int>(unsigned int& value) const { GetScaledInteger(value); }

  template<>
  inline void Branch::GetData<int>(int& value) const { GetScaledInteger(value); }

  template<>
  inline void Branch::GetData<double>(double& value) const { GetScaledReal(value); }

  template<>
  inline void Branch::GetData<float>(float& value) const { GetScaledReal(value); }

  /// The text without the blanks around it.
  template<>
  inline
  bool
  Branch::CastData<std::string>(std::string& value)
    const
  {
    if (!*this)
      return false;
    const std::string text = GetDataString();
    const std::string::size_type first = text.find_first_not_of(" \t\r\n");
    value = first == std::string::npos ?
            std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    return true;
  }

  /// Appends every blank-separated word of the text; the vector is not
  /// cleared first.
  template<>
  inline
  bool
  Branch::CastData<std::vector<std::string>>(std::vector<std::string>& value)
    const
  {
    if (!*this)
      return false;
    std::istringstream is(GetDataString());
    std::string word;
    while (is >> word)
      value.push_back(word);
    return true;
  }

}

#endif
