/*
 * Turns the element records of a stored class layout into the StoredType descriptions that the
 * member readers branch on. GetStoredType builds the description on first use from the type code,
 * type name, title and array length, then keeps it, so those must be final by then. Arrays of
 * objects recurse through a temporary element for one entry. The dictionary blocks at the end
 * declare which fields are persisted, in stored order; the cached description is not among them.
 */
#include <TStreamerElement.h>

#include <ElementCodes.h>
#include <StoredType.h>
#include <TClass.h>

#include <cstring>

TStreamerElement::TStreamerElement(const char* const name, const char* const title, const Int_t type,
                                   const char* const typeName, const Int_t size) :
  TNamed(name, title),
  fType(type),
  fSize(size),
  fTypeName(typeName)
{
}


TStreamerElement::~TStreamerElement() = default;


void
TStreamerElement::SetArrayDims(const Int_t dim, const Int_t* const maxIndex)
{
  // Dimensions {2, 3} give a length of 6 and indices 2, 3, 0, 0, 0. With dim 0 the length is 0 and
  // maxIndex is not read. All five slots are rewritten, including the one where TStreamerBase
  // keeps its checksum.
  fArrayDim = dim;
  fArrayLength = dim > 0 ? 1 : 0;
  for (Int_t i = 0; i < 5; ++i) {
    fMaxIndex[i] = i < dim ? maxIndex[i] : 0;
    if (i < dim)
      fArrayLength *= maxIndex[i];
  }
}


const rootio::StoredType&
TStreamerElement::GetStoredType()
  const
{
  // Threads asking together get one result. Later changes to the element, such as SetArrayDims, do
  // not reach it.
  std::call_once(fStoredOnce, [this]() { fStored = MakeStoredType(); });
  return *fStored;
}


std::shared_ptr<const rootio::StoredType>
TStreamerElement::MakeStoredType()
  const
{
  using namespace rootio;
  auto t = std::make_shared<StoredType>();
  t->fTypeName = fTypeName.Data();
  const Int_t type = fType;
  // A length of 0 means no dimensions were set, which counts as a single entry.
  const int length = fArrayLength > 0 ? fArrayLength : 1;
  // Bases come first because their type name is just "BASE": the class name is in the element's
  // name, and a later branch would look for a class called BASE.
  if (IsBase() || type == kBase) {
    t->fKind = StoredType::eObject;
    t->fClassName = GetName();
  } else if (type == kCharStar) {
    t->fKind = StoredType::eCharStar;
  } else if ((type >= 1 && type <= 19) || type == kCounter) {
    t->fKind = StoredType::eBasic;
    t->fCode = type;
  } else if (type > kOffsetL && type < kOffsetP && type - kOffsetL <= 19) {
    // The code is split into array and entry: kOffsetL + 5 with dimensions {2, 3} becomes an array
    // of length 6 whose element has code 5. The array repeats the element's code so that the range
    // test below sees it.
    t->fKind = StoredType::eArray;
    t->fLength = length;
    auto e = std::make_shared<StoredType>();
    e->fKind = StoredType::eBasic;
    e->fCode = type - kOffsetL;
    e->fTypeName = fTypeName.Data();
    t->fElement = e;
    t->fCode = e->fCode;
  } else if (type > kOffsetP && type < kOffsetP + 20) {
    t->fKind = StoredType::eBasicPointer;
    t->fCode = type - kOffsetP;
    // The count name exists only in this subclass; for another element class it stays unset.
    if (const TStreamerBasicPointer* const p = dynamic_cast<const TStreamerBasicPointer*>(this))
      t->fCountName = p->GetCountName();
  } else if (type == kObject || type == kAny || type == kTObject || type == kTNamed) {
    t->fKind = StoredType::eObject;
    t->fClassName = fTypeName.Data();
  } else if (type == kObjectp || type == kObjectP || type == kAnyp || type == kAnyP) {
    t->fKind = StoredType::eObjectPointer;
    std::string n = fTypeName.Data();
    // Strips the pointer mark to get a name that can be looked up: "TMap*" becomes "TMap".
    while (!n.empty() && (n.back() == '*' || n.back() == ' '))
      n.pop_back();
    t->fClassName = n;
  } else if (type == kTString) {
    t->fKind = StoredType::eTString;
  } else if (type > kOffsetL + kObject - 1 && type <= kOffsetL + kAnyP) {
    // Fixed arrays of objects, strings or pointers.
    TStreamerElement single(GetName(), GetTitle(), type - kOffsetL, GetTypeName(), fSize);
    t->fKind = StoredType::eArray;
    t->fLength = length;
    // The temporary has the code without kOffsetL and no dimensions, so it describes one entry.
    // Its description is copied because it dies at the end of this branch.
    t->fElement = std::make_shared<StoredType>(single.GetStoredType());
  } else if (type == kSTL || type == kStreamer || type == kSTLp) {
    const TStreamerSTL* const stl = dynamic_cast<const TStreamerSTL*>(this);
    if (stl && (stl->GetSTLtype() == kSTLstringType || !std::strcmp(GetTypeName(), "string")))
      t->fKind = StoredType::eStdString;
    else if (stl) {
      *t = *StoredType::FromTypeName(fTypeName.Data());
      // The assignment above replaced everything filled in so far, and the parsed name may
      // describe a plain collection; the type codes then decide whether it is held by pointer.
      if (t->fKind == StoredType::eSTL && (type == kSTLp || stl->GetSTLtype() > kOffsetP))
        t->fKind = StoredType::eSTLPointer;
    } else {
      // These codes on an element that is not a TStreamerSTL mean a class object, named by its
      // type name.
      t->fKind = StoredType::eObject;
      t->fClassName = fTypeName.Data();
    }
  } else
    t->fKind = StoredType::eUnsupported;
  // Double32_t and Float16_t with a range in the comment are packed
  // integers, which this layer does not decode: refuse them, do not
  // misread them as floats.
  const int code = t->fCode;
  // fCode is also set for arrays and counted pointers, so they are refused as well. A title
  // "[0,10,16]" turns the type name into "Double32_t with range [0,10,16]".
  if ((code == kDouble32 || code == kFloat16) && HasRange()) {
    t->fKind = StoredType::eUnsupported;
    t->fTypeName = std::string(GetTypeName()) + " with range " + GetTitle();
  }
  return t;
}


Bool_t
TStreamerElement::HasRange()
  const
{
  // The comma separates a range from an array count: "[0,10,16]" is a range, "[fN]" is not.
  // Leading blanks and slashes are skipped, as in TClass::AddDataMember.
  const char* t = GetTitle();
  while (*t == ' ' || *t == '/')
    ++t;
  return *t == '[' && std::strchr(t, ',') && std::strchr(t, ']');
}


TStreamerBase::TStreamerBase(const char* const name, const char* const title, const Int_t type,
                             const Int_t baseVersion, const UInt_t baseCheckSum) :
  TStreamerElement(name, title, type, "BASE", 0),
  fBaseVersion(baseVersion)
{
  // The base's checksum travels in the second array index, which a base has no use for. The cast
  // keeps the 32 bits, so large checksums show up as negative numbers.
  fMaxIndex[1] = Int_t(baseCheckSum);
}


TStreamerBasicPointer::TStreamerBasicPointer(const char* const name, const char* const title,
                                             const Int_t type, const char* const typeName,
                                             const Int_t size, const char* const countName,
                                             const char* const countClass, const Int_t countVersion) :
  TStreamerElement(name, title, type, typeName, size),
  fCountVersion(countVersion),
  fCountName(countName),
  fCountClass(countClass)
{
}


TStreamerSTL::TStreamerSTL(const char* const name, const char* const title, const Int_t type,
                           const char* const typeName, const Int_t size, const Int_t stlType,
                           const Int_t ctype) :
  TStreamerElement(name, title, type, typeName, size),
  fSTLtype(stlType),
  fCtype(ctype)
{
}


namespace {

  // The element classes are written in ROOT's own layouts, which every file
  // lists already, and must read the older versions ROOT wrote.
  void
  DescribeElementClass(TClass& cl)
  {
    cl.SetReadsOlderVersions(kTRUE);
    cl.SetListed(kFALSE);
  }

}


ClassImp(TStreamerElement)
ClassDictionary(TStreamerElement)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TNamed);
  DataMember(fType, "element type");
  DataMember(fSize, "sizeof element");
  DataMember(fArrayLength, "cumulative size of all array dims");
  DataMember(fArrayDim, "number of array dimensions");
  // Also carries the checksum of a TStreamerBase, so this must stay persisted even for elements
  // without dimensions.
  DataMember(fMaxIndex, "Maximum array index for array dimension \"dim\"");
  DataMember(fTypeName, "Data type name of data member");
}

ClassImp(TStreamerBase)
ClassDictionary(TStreamerBase)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
  DataMember(fBaseVersion, "version number of the base class");
}

ClassImp(TStreamerBasicType)
ClassDictionary(TStreamerBasicType)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
}

ClassImp(TStreamerBasicPointer)
ClassDictionary(TStreamerBasicPointer)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
  DataMember(fCountVersion, "version number of the class with the counter");
  DataMember(fCountName, "name of data member holding the array count");
  DataMember(fCountClass, "name of the class with the counter");
}

ClassImp(TStreamerLoop)
ClassDictionary(TStreamerLoop)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
  DataMember(fCountVersion, "version number of the class with the counter");
  DataMember(fCountName, "name of data member holding the array count");
  DataMember(fCountClass, "name of the class with the counter");
}

ClassImp(TStreamerObject)
ClassDictionary(TStreamerObject)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
}

ClassImp(TStreamerObjectAny)
ClassDictionary(TStreamerObjectAny)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
}

// No pointer flag is stored: MakeStoredType tells pointers by the type code alone.
ClassImp(TStreamerObjectPointer)
ClassDictionary(TStreamerObjectPointer)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
}

ClassImp(TStreamerObjectAnyPointer)
ClassDictionary(TStreamerObjectAnyPointer)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
}

ClassImp(TStreamerString)
ClassDictionary(TStreamerString)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
}

ClassImp(TStreamerSTL)
ClassDictionary(TStreamerSTL)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
  DataMember(fSTLtype, "type of STL vector");
  DataMember(fCtype, "STL contained type");
}

// Deriving from TStreamerSTL lets the cast in MakeStoredType succeed, so such elements are
// recognised as strings.
ClassImp(TStreamerSTLstring)
ClassDictionary(TStreamerSTLstring)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerSTL);
}

// Adds no fields, but needs its own entry so that the class can be found by name.
ClassImp(TStreamerArtificial)
ClassDictionary(TStreamerArtificial)
{
  DescribeElementClass(builder.GetClass());
  BaseClass(TStreamerElement);
}
