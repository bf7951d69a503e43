#ifndef _root_Rtypes_h_
#define _root_Rtypes_h_

// ROOT's basic type names, as the persisted classes spell their members.
// The class-dictionary macros (ClassDef, ClassImp) are in TClass.h, which
// every TObject-derived class reaches through TObject.h.

#include <cstdint>

typedef char           Char_t;
typedef unsigned char  UChar_t;
typedef short          Short_t;
typedef unsigned short UShort_t;
typedef int            Int_t;
typedef unsigned int   UInt_t;
typedef long           Long_t;
typedef unsigned long  ULong_t;
typedef long long      Long64_t;
typedef unsigned long long ULong64_t;
typedef float          Float_t;
typedef double         Double_t;
typedef float          Float16_t;
typedef double         Double32_t;
typedef bool           Bool_t;
typedef short          Version_t;
typedef const char     Option_t;
typedef int            Ssiz_t;
typedef short          Color_t;
typedef short          Style_t;
typedef short          Width_t;
typedef float          Size_t;
typedef double         Stat_t;
typedef int            Seek_t;

const Bool_t kTRUE = true;
const Bool_t kFALSE = false;

#endif

// ---------------------------------------------------------------------------
// Class dictionary macros.
//
// In the class body:
//     ClassDef(Trace_ROOT, 4)
// In one source file:
//     ClassImp(io::Trace_ROOT)
//     ClassDictionary(io::Trace_ROOT)
//     {
//       BaseClass(TObject);
//       DataMember(fSize, "number of samples");
//       DataMember(fArray, "[fSize]");
//     }
// ClassImp registers the class when the library loads; ClassDictionary
// lists, in the stored order, its base classes and its persisted members
// with their dictionary comments. Member types are deduced from the C++
// declarations; see rootio::ClassBuilder (TClass.h) for types the compiler
// cannot tell apart (Double32_t, enums).

class TClass;
namespace rootio { template<class T> class ClassBuilder; }

// ClassDef cannot know whether IsA overrides a base's; clang would ask for
// "override" in classes that mark their other overrides.
#ifdef __clang__
#define ROOTIO_IS_A_BEGIN_ _Pragma("clang diagnostic push") \
  _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define ROOTIO_IS_A_END_ _Pragma("clang diagnostic pop")
#else
#define ROOTIO_IS_A_BEGIN_
#define ROOTIO_IS_A_END_
#endif

#define ClassDefBody_(name, id, virtualIsA, overrideIsA)                   \
private:                                                                   \
  typedef name ThisClass_t;                                                \
  friend class ::rootio::ClassBuilder<name>;                               \
public:                                                                    \
  static TClass* Class();                                                  \
  static const char* Class_Name();                                         \
  static Version_t Class_Version() { return id; }                          \
  static void DeclareDictionary(::rootio::ClassBuilder<name>& builder);    \
  ROOTIO_IS_A_BEGIN_                                                       \
  virtualIsA TClass* IsA() const overrideIsA { return name::Class(); }     \
  ROOTIO_IS_A_END_                                                         \
public:

/// A class with a class version and a dictionary entry.
#define ClassDef(name, id) ClassDefBody_(name, id, virtual, )
/// The same, for a class whose IsA overrides a base's (TObject-derived).
#define ClassDefOverride(name, id) ClassDefBody_(name, id, , override)

#define ROOTIO_CONCAT2_(a, b) a##b
#define ROOTIO_CONCAT_(a, b) ROOTIO_CONCAT2_(a, b)

/// Registers `name` (spelled with its namespace) when the library loads.
#define ClassImp(name)                                                     \
  TClass* name::Class()                                                    \
  {                                                                        \
    static TClass* const cl = ::rootio::RegisterClass<name>(#name);        \
    return cl;                                                             \
  }                                                                        \
  const char* name::Class_Name() { return #name; }                         \
  namespace {                                                              \
    const bool ROOTIO_CONCAT_(gRootIORegistered_, __LINE__) = (name::Class(), true); \
  }

/// Head of the function that lists bases and members of `name`.
#define ClassDictionary(name) \
  void name::DeclareDictionary(::rootio::ClassBuilder<name>& builder)

/// Inside ClassDictionary: a base class, in declaration order.
#define BaseClass(base) builder.template Base<base>()
/// Inside ClassDictionary: a persisted data member and its comment.
#define DataMember(member, comment) \
  builder.Member(&ThisClass_t::member, #member, comment)
/// Inside ClassDictionary: a member whose ROOT type name the compiler
/// cannot deduce ("Double32_t", an enum's name).
#define DataMemberAs(member, typeName, comment) \
  builder.Member(&ThisClass_t::member, #member, comment, typeName)
