/*
 * Parses type names into trees of StoredType nodes that tell the reader how a value is encoded.
 * FromTypeName first brings the name to one spelling through Normalize, which its exact
 * comparisons rely on, then peels off a pointer star or the template arguments and calls itself on
 * what is inside. Names it does not recognise become class objects, without a check that such a
 * class exists.
 */
#include <StoredType.h>

#include <ElementCodes.h>

#include <vector>

namespace rootio {

  namespace {

    std::string
    Trim(const std::string& s)
    {
      const std::size_t a = s.find_first_not_of(' ');
      if (a == std::string::npos)
        return std::string();
      const std::size_t b = s.find_last_not_of(' ');
      return s.substr(a, b - a + 1);
    }

    /// Splits "a,b<c,d>,e" at the top-level commas.
    std::vector<std::string>
    SplitArguments(const std::string& s)
    {
      std::vector<std::string> parts;
      int depth = 0;
      std::string cur;
      for (const char c : s) {
        if (c == '<')
          ++depth;
        else if (c == '>')
          --depth;
        if (c == ',' && depth == 0) {
          parts.push_back(Trim(cur));
          cur.clear();
        } else
          cur += c;
      }
      // The last piece has no comma after it, so it is added here. An empty input therefore gives
      // one empty part, not none.
      parts.push_back(Trim(cur));
      return parts;
    }

    bool
    IsDefaultArgument(const std::string& arg)
    {
      // Each length is that of its literal, so only the head counts: less<int> and less<void> both
      // pass. The "std::" prefix must be gone by now.
      return arg.compare(0, 10, "allocator<") == 0 || arg.compare(0, 5, "less<") == 0 ||
             arg.compare(0, 5, "hash<") == 0 || arg.compare(0, 9, "equal_to<") == 0 ||
             arg.compare(0, 12, "char_traits<") == 0;
    }

    std::shared_ptr<StoredType>
    Make(const StoredType::EKind k, const std::string& typeName)
    {
      auto t = std::make_shared<StoredType>();
      t->fKind = k;
      t->fTypeName = typeName;
      return t;
    }

  }


  std::string
  StoredType::Normalize(const std::string& typeName)
  {
    std::string s;
    // Drop "std::" and collapse blanks.
    for (std::size_t i = 0; i < typeName.size(); ++i) {
      if (typeName.compare(i, 5, "std::") == 0) {
        // Four here and one from the loop's ++i pass the five characters of "std::".
        i += 4;
        continue;
      }
      const char c = typeName[i];
      // A single blank inside a name such as "unsigned int" stays; one before a closing bracket
      // also stays here and is trimmed off when the arguments are split.
      if (c == ' ' && (s.empty() || s.back() == ' ' || s.back() == '<' || s.back() == ','))
        continue;
      s += c;
    }
    s = Trim(s);
    if (s.compare(0, 6, "const ") == 0)
      s.erase(0, 6);
    if (s == "basic_string<char>" || s == "basic_string<char,char_traits<char>,allocator<char> >")
      return "string";
    const std::size_t open = s.find('<');
    if (open == std::string::npos || s.back() == '*') {
      if (open != std::string::npos && s.back() == '*') {
        std::string inner = s.substr(0, s.size() - 1);
        return Normalize(Trim(inner)) + "*";
      }
      return s;
    }
    const std::size_t close = s.rfind('>');
    if (close == std::string::npos || close < open)
      return s;
    const std::string head = Trim(s.substr(0, open));
    std::vector<std::string> args = SplitArguments(s.substr(open + 1, close - open - 1));
    // Works from the back and keeps the first argument: map<int,float,greater<int>,allocator<int>
    // > loses its allocator, then the loop stops at greater<int>.
    while (args.size() > 1 && IsDefaultArgument(args.back()))
      args.pop_back();
    std::string out = head + "<";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i)
        out += ',';
      out += Normalize(args[i]);
    }
    if (out.back() == '>')
      out += ' ';
    out += '>';
    return out;
  }


  std::shared_ptr<const StoredType>
  StoredType::FromTypeName(const std::string& typeName)
  {
    const std::string n = Normalize(typeName);
    if (n.empty())
      return Make(eUnsupported, typeName);
    if (n.back() == '*') {
      const std::string inner = Trim(n.substr(0, n.size() - 1));
      const int code = BasicCodeOfName(inner);
      if (code >= 0) {
        // A type name does not tell the count member, so fCountName stays empty in the array case.
        auto t = Make(code == kChar ? eCharStar : eBasicPointer, n);
        t->fCode = code;
        return t;
      }
      // The inner node is const, so a copy of it is changed: vector<int>* keeps the fSTLType and
      // fElement of vector<int> while its kind becomes eSTLPointer.
      auto t = std::make_shared<StoredType>(*FromTypeName(inner));
      t->fTypeName = n;
      if (t->fKind == eSTL)
        t->fKind = eSTLPointer;
      else {
        t->fKind = eObjectPointer;
        t->fClassName = inner;
      }
      return t;
    }
    const int code = BasicCodeOfName(n);
    if (code >= 0) {
      auto t = Make(eBasic, n);
      t->fCode = code;
      return t;
    }
    if (n == "TString")
      return Make(eTString, n);
    if (n == "string")
      return Make(eStdString, n);
    const std::size_t open = n.find('<');
    if (open != std::string::npos) {
      const std::string head = n.substr(0, open);
      const std::vector<std::string> args =
        SplitArguments(n.substr(open + 1, n.rfind('>') - open - 1));
      if (head == "pair" && args.size() == 2) {
        auto t = Make(ePair, n);
        t->fClassName = n;
        t->fElement = FromTypeName(args[0]);
        t->fValue = FromTypeName(args[1]);
        return t;
      }
      const int stl = STLTypeOfName(head);
      if (stl != kNotSTL && !args.empty()) {
        auto t = Make(eSTL, n);
        t->fSTLType = stl;
        const bool isMap = stl == kSTLmap || stl == kSTLmultimap || stl == kSTLunorderedmap ||
                           stl == kSTLunorderedmultimap;
        if (isMap && args.size() >= 2) {
          // A map's entry is a single pair node in fElement, and the map's own fValue stays null:
          // map<int,string> gets an ePair of int and string. SkipStored depends on this, since it
          // skips a further value per element when fValue is set. Normalize puts back the blank
          // between closing brackets when the mapped type is itself a template.
          const std::string pairName = Normalize("pair<" + args[0] + "," + args[1] + ">");
          t->fElement = FromTypeName(pairName);
        } else
          t->fElement = FromTypeName(args[0]);
        return t;
      }
    }
    auto t = Make(eObject, n);
    t->fClassName = n;
    return t;
  }

}
