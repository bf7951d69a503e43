#ifndef _root_StoredType_h_
#define _root_StoredType_h_

#include <Rtypes.h>

#include <memory>
#include <string>

namespace rootio {

  class ReadBuffer;

  /// How a member is encoded in a file, as its StreamerInfo element (or a
  /// container's type name) describes it. Reading matches it against the
  /// C++ type of our member, or skips it.
  struct StoredType {
    enum EKind {
      eBasic,          ///< fCode
      eTString,
      eStdString,
      eCharStar,
      eObject,         ///< embedded object of fClassName (also bases)
      eObjectPointer,  ///< pointer to fClassName (tag form)
      eBasicPointer,   ///< counted array of fCode, count member fCountName
      eArray,          ///< fLength elements of fElement, no header
      eSTL,            ///< container fSTLType of fElement (map: key fElement, value fValue)
      eSTLPointer,     ///< pointer to a container (the container follows, or 0)
      ePair,           ///< std::pair of fElement and fValue
      eUnsupported     ///< only skippable through its byte count
    };

    EKind fKind = eUnsupported;
    int fCode = 0;
    std::string fClassName;
    std::string fCountName;
    int fSTLType = 0;
    int fLength = 0;
    std::shared_ptr<const StoredType> fElement;
    std::shared_ptr<const StoredType> fValue;
    /// The type's name as stored (for messages and class lookups).
    std::string fTypeName;

    /// The encoding of a type name as it appears in StreamerInfo type
    /// names and container arguments ("vector<int>", "io::X*", "string").
    static std::shared_ptr<const StoredType> FromTypeName(const std::string& typeName);
    /// ROOT's normalised form of a type name: no "std::", no default
    /// allocators or comparators, "> >" between closing brackets.
    static std::string Normalize(const std::string& typeName);
    /// Whether objects of this kind in a collection are written member-wise
    /// (class objects and pairs).
    bool IsMemberWiseElement() const { return fKind == eObject || fKind == ePair; }
  };

}

#endif
