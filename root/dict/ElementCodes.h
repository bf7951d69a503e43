#ifndef _root_ElementCodes_h_
#define _root_ElementCodes_h_

// ROOT's type codes of StreamerInfo elements (fType) and of STL
// containers (fSTLtype), and the names ROOT gives the basic types.

#include <string>

namespace rootio {

  enum EElementType {
    kBase = 0, kChar = 1, kShort = 2, kInt = 3, kLong = 4, kFloat = 5, kCounter = 6,
    kCharStar = 7, kDouble = 8, kDouble32 = 9, kLegacyChar = 10, kUChar = 11, kUShort = 12,
    kUInt = 13, kULong = 14, kBits = 15, kLong64 = 16, kULong64 = 17, kBool = 18,
    kFloat16 = 19,
    kOffsetL = 20, kOffsetP = 40,
    kObject = 61, kAny = 62, kObjectp = 63, kObjectP = 64, kTString = 65, kTObject = 66,
    kTNamed = 67, kAnyp = 68, kAnyP = 69, kAnyPnoVT = 70, kSTLp = 71,
    kSTL = 300, kSTLstring = 365, kStreamer = 500, kStreamLoop = 501
  };

  enum ESTLType {
    kNotSTL = 0, kSTLvector = 1, kSTLlist = 2, kSTLdeque = 3, kSTLmap = 4, kSTLmultimap = 5,
    kSTLset = 6, kSTLmultiset = 7, kSTLbitset = 8, kSTLforwardlist = 9, kSTLunorderedset = 10,
    kSTLunorderedmultiset = 11, kSTLunorderedmap = 12, kSTLunorderedmultimap = 13,
    kSTLstringType = 365
  };

  /// Size on disk of a basic type code (1-19), 0 for others.
  int BasicSize(int code);
  /// ROOT 6's spelling of a basic type code ("int", "unsigned int", "Long64_t").
  const char* BasicTypeName(int code);
  /// The basic code of a type name in any spelling ROOT used ("Int_t",
  /// "int", "unsigned int", "Double32_t"...); -1 when not basic.
  int BasicCodeOfName(const std::string& name);
  /// Container name ("vector", "map"...) to its fSTLtype; kNotSTL when none.
  int STLTypeOfName(const std::string& name);
  const char* STLNameOfType(int stlType);

}

#endif
