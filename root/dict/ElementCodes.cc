/*
 * Translates between the numeric type codes of stored elements and their names, for basic types
 * and for standard containers. The functions keep no state beyond two constant lookup tables,
 * built on first use. Unknown input is reported by a return value, never by an exception: 0 or an
 * empty string for codes, -1 or kNotSTL for names.
 */
#include <ElementCodes.h>

#include <map>

namespace rootio {

  // Gives the bytes per value, or 0 for a code that is not basic. The long codes count as 8 bytes
  // whatever the platform's own long is, and kDouble32 as 4 although it is a double in memory.
  // SequenceType passes the result to CheckCount as the least size of an element, 8 for a stored
  // double, so a size too large here would reject good data.
  int
  BasicSize(const int code)
  {
    switch (code) {
    case kChar: case kUChar: case kBool: case kLegacyChar: return 1;
    case kShort: case kUShort: return 2;
    case kInt: case kUInt: case kFloat: case kCounter: case kBits: case kDouble32: return 4;
    case kLong: case kULong: case kLong64: case kULong64: case kDouble: return 8;
    case kFloat16: return 4;
    default: return 0;
    }
  }


  // Several codes share a name, so the way back through BasicCodeOfName can lose detail: kCounter
  // gives "int", which gives kInt, and kBits comes back as kUInt.
  const char*
  BasicTypeName(const int code)
  {
    switch (code) {
    case kChar: return "char";
    case kShort: return "short";
    case kInt: case kCounter: return "int";
    case kLong: return "long";
    case kFloat: return "float";
    case kDouble: return "double";
    case kDouble32: return "Double32_t";
    case kLegacyChar: return "char";
    case kUChar: return "unsigned char";
    case kUShort: return "unsigned short";
    case kUInt: return "unsigned int";
    case kULong: return "unsigned long";
    case kBits: return "unsigned int";
    case kLong64: return "Long64_t";
    case kULong64: return "ULong64_t";
    case kBool: return "bool";
    case kFloat16: return "Float16_t";
    default: return "";
    }
  }


  // Looks for the exact spelling, with typedef names as separate entries. Qualifiers or extra
  // spaces are not removed, so "const int" gives -1.
  int
  BasicCodeOfName(const std::string& name)
  {
    static const std::map<std::string, int> kCodes = {
      { "char", kChar }, { "Char_t", kChar }, { "signed char", kChar },
      { "short", kShort }, { "Short_t", kShort }, { "short int", kShort }, { "Version_t", kShort },
      { "int", kInt }, { "Int_t", kInt }, { "Ssiz_t", kInt },
      { "long", kLong }, { "Long_t", kLong }, { "long int", kLong },
      { "float", kFloat }, { "Float_t", kFloat }, { "Size_t", kFloat },
      { "double", kDouble }, { "Double_t", kDouble }, { "Stat_t", kDouble },
      { "Double32_t", kDouble32 },
      { "unsigned char", kUChar }, { "UChar_t", kUChar }, { "Byte_t", kUChar },
      { "unsigned short", kUShort }, { "UShort_t", kUShort },
      { "unsigned int", kUInt }, { "UInt_t", kUInt }, { "unsigned", kUInt },
      { "unsigned long", kULong }, { "ULong_t", kULong },
      { "long long", kLong64 }, { "Long64_t", kLong64 }, { "long long int", kLong64 },
      { "unsigned long long", kULong64 }, { "ULong64_t", kULong64 },
      { "bool", kBool }, { "Bool_t", kBool },
      { "Float16_t", kFloat16 },
    };
    const auto it = kCodes.find(name);
    return it == kCodes.end() ? -1 : it->second;
  }


  // Expects the bare template name: "vector" is found, while "std::vector" or "vector<int>" gives
  // kNotSTL.
  int
  STLTypeOfName(const std::string& name)
  {
    static const std::map<std::string, int> kTypes = {
      { "vector", kSTLvector }, { "list", kSTLlist }, { "deque", kSTLdeque },
      { "map", kSTLmap }, { "multimap", kSTLmultimap }, { "set", kSTLset },
      { "multiset", kSTLmultiset }, { "bitset", kSTLbitset },
      { "forward_list", kSTLforwardlist }, { "unordered_set", kSTLunorderedset },
      { "unordered_multiset", kSTLunorderedmultiset }, { "unordered_map", kSTLunorderedmap },
      { "unordered_multimap", kSTLunorderedmultimap },
    };
    const auto it = kTypes.find(name);
    return it == kTypes.end() ? kNotSTL : it->second;
  }


  // The reverse of STLTypeOfName, with the same containers in both; a new one must be added to
  // each. Codes shifted by kOffsetP for pointers are not undone here. ContainerType::GetTypeName
  // builds its names from this result.
  const char*
  STLNameOfType(const int stlType)
  {
    switch (stlType) {
    case kSTLvector: return "vector";
    case kSTLlist: return "list";
    case kSTLdeque: return "deque";
    case kSTLmap: return "map";
    case kSTLmultimap: return "multimap";
    case kSTLset: return "set";
    case kSTLmultiset: return "multiset";
    case kSTLbitset: return "bitset";
    case kSTLforwardlist: return "forward_list";
    case kSTLunorderedset: return "unordered_set";
    case kSTLunorderedmultiset: return "unordered_multiset";
    case kSTLunorderedmap: return "unordered_map";
    case kSTLunorderedmultimap: return "unordered_multimap";
    default: return "";
    }
  }

}
