/*
 * Walks a parsed XML tree on behalf of configuration handles and turns element text and unit
 * attributes into values. Navigation stops at element nodes only and passes the shared owner on to
 * the next handle, which keeps the tree alive while a handle to it exists. For numbers with a
 * unit, the header's templates call FindUnit or FindIntegerUnit, which give the attribute to
 * EvaluateUnit, a left-to-right reader over a fixed table of factors. Unreadable text or units are
 * logged and leave the caller's value alone, except in GetUnit, which throws.
 */
#include <utl/Branch.h>

#include <utl/BranchOwner.h>
#include <utl/ErrorLogger.h>
#include <utl/XMLParseException.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cmath>
#include <map>

using namespace xercesc;

namespace utl {

  namespace {

    // Xerces' own string, released when it goes out of scope.
    class XString {
    public:
      explicit XString(const std::string& s) : fText(XMLString::transcode(s.c_str())) { }
      ~XString() { XMLString::release(&fText); }
      const XMLCh* Get() const { return fText; }
    private:
      // A copy would release the same buffer a second time.
      XString(const XString&) = delete;
      XString& operator=(const XString&) = delete;
      XMLCh* fText;
    };

    // Returns the node itself if it is already an element, so callers step to the first child or
    // next sibling before calling. Text and comments between elements are passed over; null in
    // gives null out.
    DOMNode*
    NextElement(DOMNode* node)
    {
      while (node && node->getNodeType() != DOMNode::ELEMENT_NODE)
        node = node->getNextSibling();
      return node;
    }

    // The framework's units, as factors to its internal units (metre,
    // nanosecond, electronvolt, radian).
    const std::map<std::string, double>&
    GetUnits()
    {
      static const std::map<std::string, double> units = [] {
        const double pi = 3.14159265358979323846;
        // Mass follows from the other units: 1 kg is 1 J s^2/m^2, that is 6.2415e18 eV times (1e9
        // ns)^2 per m^2, or 6.2415e36, and a gram is a thousandth of it.
        const double gram = 6.241509744511525e33;
        return std::map<std::string, double>{
          { "m", 1 }, { "meter", 1 }, { "km", 1e3 }, { "kilometer", 1e3 }, { "cm", 1e-2 },
          { "centimeter", 1e-2 }, { "mm", 1e-3 }, { "millimeter", 1e-3 }, { "um", 1e-6 },
          { "micrometer", 1e-6 }, { "nm", 1e-9 }, { "nanometer", 1e-9 },
          { "ns", 1 }, { "nanosecond", 1 }, { "us", 1e3 }, { "microsecond", 1e3 }, { "ms", 1e6 },
          { "millisecond", 1e6 }, { "s", 1e9 }, { "second", 1e9 }, { "min", 60e9 },
          { "minute", 60e9 }, { "h", 3600e9 }, { "hour", 3600e9 }, { "day", 86400e9 },
          { "eV", 1 }, { "keV", 1e3 }, { "MeV", 1e6 }, { "GeV", 1e9 }, { "TeV", 1e12 },
          { "PeV", 1e15 }, { "EeV", 1e18 }, { "ZeV", 1e21 }, { "J", 1 / 1.602176634e-19 },
          { "joule", 1 / 1.602176634e-19 },
          { "rad", 1 }, { "radian", 1 }, { "mrad", 1e-3 }, { "milliradian", 1e-3 },
          { "deg", pi / 180 }, { "degree", pi / 180 },
          { "g", gram }, { "gram", gram }, { "kg", 1e3 * gram }, { "kilogram", 1e3 * gram },
          { "mg", 1e-3 * gram }
        };
      }();
      return units;
    }

    // A unit expression: factors (unit names or numbers, each with an
    // optional integer power written "^2", "^-1" or, after a name, "2")
    // joined by '*' or '/'; "g/cm^2", "g/cm2", "1/m", "m/ns".
    bool
    EvaluateUnit(const std::string& text, double& result)
    {
      // Factors are applied strictly from left to right. For "g/cm^2" value becomes gram, the
      // slash sets divide, cm gives 0.01^2 = 1e-4, and the outcome is gram / 1e-4, about 6.24e37.
      // result is written only on success.
      const std::map<std::string, double>& units = GetUnits();
      std::string::size_type i = 0;
      const std::string::size_type n = text.size();
      const auto skipBlanks = [&] { while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i; };
      // Moves the shared index i past the power. A missing power counts as 1, but a caret without
      // digits is an error. With bare set, digits may follow directly; after a number they cannot,
      // since stod has already taken them.
      const auto readPower = [&](int& power, const bool bare) {
        power = 1;
        bool caret = false;
        if (i < n && text[i] == '^') {
          caret = true;
          ++i;
        }
        if (!caret && !bare)
          return true;
        bool negative = false;
        if (caret && i < n && (text[i] == '-' || text[i] == '+')) {
          negative = text[i] == '-';
          ++i;
        }
        const std::string::size_type start = i;
        // Three digits at most keep stoi in range; a fourth stays in the text and is refused
        // later, as it is no operator.
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 3)
          ++i;
        if (i == start)
          return !caret;
        power = std::stoi(text.substr(start, i - start));
        if (negative)
          power = -power;
        return true;
      };

      double value = 1;
      bool divide = false;
      bool expectFactor = true;
      skipBlanks();
      if (i == n)
        return false;
      while (i < n) {
        if (!expectFactor) {
          if (text[i] != '*' && text[i] != '/')
            return false;
          // Holds for the next factor only, since each operator sets it anew: "g/cm*m" divides by
          // cm, then multiplies by m.
          divide = text[i] == '/';
          ++i;
          skipBlanks();
          expectFactor = true;
          continue;
        }
        double factor = 0;
        int power = 1;
        if (std::isalpha(static_cast<unsigned char>(text[i]))) {
          const std::string::size_type start = i;
          while (i < n && (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
          const std::map<std::string, double>::const_iterator it = units.find(text.substr(start, i - start));
          if (it == units.end())
            return false;
          factor = it->second;
          if (!readPower(power, true))
            return false;
        } else {
          std::size_t used = 0;
          try {
            // stod throws both when no number starts here and when the number is out of range, so
            // stray characters also end in the catch.
            factor = std::stod(text.substr(i), &used);
          } catch (const std::exception&) {
            return false;
          }
          i += used;
          if (!readPower(power, false))
            return false;
        }
        const double term = std::pow(factor, power);
        value = divide ? value / term : value * term;
        expectFactor = false;
        skipBlanks();
      }
      // expectFactor is still set after a trailing operator, as in "m/", and a zero divisor, as in
      // "m/0", leaves an infinite value.
      if (expectFactor || !std::isfinite(value))
        return false;
      result = value;
      return true;
    }

  }


  Branch
  Branch::GetChild(const std::string& name)
    const
  {
    if (!fDomNode)
      return Branch();
    // Looks at direct children only; a deeper element takes one GetChild call per level.
    for (DOMNode* child = NextElement(fDomNode->getFirstChild()); child;
         child = NextElement(child->getNextSibling()))
      if (BranchOwner::ToString(child->getNodeName()) == name)
        return Branch(fOwner, child);
    return Branch();
  }


  Branch
  Branch::GetFirstChild()
    const
  {
    // Without an element child the result has an owner but a null node, and so still tests false.
    return fDomNode ? Branch(fOwner, NextElement(fDomNode->getFirstChild())) : Branch();
  }


  Branch
  Branch::GetNextSibling()
    const
  {
    return fDomNode ? Branch(fOwner, NextElement(fDomNode->getNextSibling())) : Branch();
  }


  std::string
  Branch::GetName()
    const
  {
    return fDomNode ? BranchOwner::ToString(fDomNode->getNodeName()) : std::string();
  }


  std::string
  Branch::GetDataString()
    const
  {
    // For an element, getTextContent also joins in the text of nested elements.
    return fDomNode ? BranchOwner::ToString(fDomNode->getTextContent()) : std::string();
  }


  bool
  Branch::HasAttribute(const std::string& name)
    const
  {
    // The cast to DOMElement below is valid only for element nodes.
    if (!fDomNode || fDomNode->getNodeType() != DOMNode::ELEMENT_NODE)
      return false;
    const XString xname(name);
    return static_cast<const DOMElement*>(fDomNode)->hasAttribute(xname.Get());
  }


  std::string
  Branch::GetAttribute(const std::string& name)
    const
  {
    // An attribute that is present but empty gives the same result as an absent one; HasAttribute
    // tells them apart.
    if (!HasAttribute(name))
      return std::string();
    const XString xname(name);
    return BranchOwner::ToString(static_cast<const DOMElement*>(fDomNode)->getAttribute(xname.Get()));
  }


  bool
  Branch::FindUnit(double& factor)
    const
  {
    if (!HasAttribute("unit")) {
      factor = 1;
      return true;
    }
    const std::string unit = GetAttribute("unit");
    // On failure factor is not assigned, so callers must test the return value before using it.
    if (EvaluateUnit(unit, factor))
      return true;
    std::ostringstream msg;
    msg << "Configuration branch \"" << GetName() << "\": unknown unit \"" << unit
        << "\"; the value is left unchanged";
    LOG_ERROR(msg);
    return false;
  }


  bool
  Branch::FindIntegerUnit(long long& factor, const long long min, const long long max)
    const
  {
    double unit;
    if (!FindUnit(unit))
      return false;
    // The bounds are one wider than the range because the fraction is cut off afterwards: with max
    // 2147483647, a unit of 2147483647.5 passes and truncates to max, while 2147483648 is refused.
    // The negated comparisons refuse NaN too.
    if (!(unit > min - 1.) || !(unit < max + 1.)) {
      ReportUnreadable("an integer in unit \"" + GetAttribute("unit") + "\"");
      return false;
    }
    factor = static_cast<long long>(unit);
    return true;
  }


  double
  Branch::GetUnit()
    const
  {
    if (!HasAttribute("unit"))
      return 1;
    double factor;
    // The return value has no room for a failure, so an unknown unit must leave by exception here.
    if (!EvaluateUnit(GetAttribute("unit"), factor))
      throw XMLParseException("Configuration branch \"" + GetName() + "\": unknown unit \"" +
                              GetAttribute("unit") + "\"");
    return factor;
  }


  void
  Branch::GetData(bool& value)
    const
  {
    if (!fDomNode)
      return;
    std::string text;
    // CastData strips the surrounding blanks, so only the case is left to normalise before
    // comparing.
    CastData(text);
    for (char& c : text)
      c = std::tolower(static_cast<unsigned char>(c));
    if (text == "true" || text == "yes" || text == "1")
      value = true;
    else if (text == "false" || text == "no" || text == "0")
      value = false;
    else
      ReportUnreadable("a boolean");
  }


  void
  Branch::ReportUnreadable(const std::string& what)
    const
  {
    std::ostringstream msg;
    msg << "Configuration branch \"" << GetName() << "\": cannot read \"" << GetDataString()
        << "\" as " << what << "; the value is left unchanged";
    LOG_ERROR(msg);
  }

}
