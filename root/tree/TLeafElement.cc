/*
 * Holds the values of basic members in a buffer typed at run time by fValueCode. SetValueCode
 * picks the code, and WithValueType maps it to a C++ type for the size, reading and conversion
 * methods, so they agree on the element width. Code 0 means that the leaf holds no values: sizes
 * and values are then 0, and ReadValues fails the buffer.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TBranchElement.h>
#include <TLeafElement.h>
#include <BasicMemberTypes.h>
#include <ElementCodes.h>

#include <cstring>
#include <type_traits>

ClassImp(TLeafElement)

ClassDictionary(TLeafElement)
{
  // fValueCode is not registered, so a leaf read from a file has code 0 until SetValueCode is
  // called.
  BaseClass(TLeaf);
  DataMember(fID, "element serial number in fInfo");
  DataMember(fType, "leaf type");
}


namespace {

  /// Calls f with a value of the C++ type that holds values of basic
  /// `code` in memory; false for codes that are not basic.
  template<class F>
  bool
  WithValueType(const Int_t code, F&& f)
  {
    using namespace rootio;
    // The value passed to f only carries its type. Several codes share one type: kFloat16 is held
    // as Float_t and kDouble32 as Double_t, whatever their form on file.
    switch (code) {
    case kChar: case kLegacyChar: f(Char_t()); return true;
    case kUChar: f(UChar_t()); return true;
    case kBool: f(Bool_t()); return true;
    case kShort: f(Short_t()); return true;
    case kUShort: f(UShort_t()); return true;
    case kInt: case kCounter: f(Int_t()); return true;
    case kUInt: case kBits: f(UInt_t()); return true;
    case kLong: f(Long_t()); return true;
    case kULong: f(ULong_t()); return true;
    case kLong64: f(Long64_t()); return true;
    case kULong64: f(ULong64_t()); return true;
    case kFloat: case kFloat16: f(Float_t()); return true;
    case kDouble: case kDouble32: f(Double_t()); return true;
    }
    return false;
  }

}


TLeafElement::TLeafElement(TBranch* const parent, const char* const name, const Int_t id, const Int_t type) :
  TLeaf(parent, name, name),
  fID(id),
  fType(type)
{
  // Only type codes 1 to 19 have a basic size; others, zero and negative ones included, give 0.
  fLenType = type > 0 && type < 20 ? rootio::BasicSize(type) : 0;
}


const char*
TLeafElement::GetTypeName()
  const
{
  return fValueCode > 0 ? rootio::BasicTypeName(fValueCode) : "";
}


void
TLeafElement::SetValueCode(const Int_t code)
{
  // The empty callback only tests whether the code is known. Unknown codes become 0, so a nonzero
  // fValueCode has a C++ type in the other methods.
  fValueCode = WithValueType(code, [](auto) { }) ? code : 0;
  // Values held so far were laid out for the former code's width, so their count is dropped.
  fNdata = 0;
}


Int_t
TLeafElement::GetElementSize()
  const
{
  Int_t size = 0;
  WithValueType(fValueCode, [&size](const auto v) { size = Int_t(sizeof(v)); });
  return size;
}


Int_t
TLeafElement::GetStoredElementSize()
  const
{
  // Packed types report 0 here although GetElementSize gives their size in memory, 8 bytes for
  // kDouble32 and 4 for kFloat16.
  if (fValueCode == rootio::kDouble32 || fValueCode == rootio::kFloat16)
    return 0;
  return fValueCode > 0 ? rootio::BasicSize(fValueCode) : 0;
}


Double_t
TLeafElement::GetMaximum()
  const
{
  const TBranchElement* const b = dynamic_cast<const TBranchElement*>(GetBranch());
  return b ? b->GetMaximum() : 0;
}


void
TLeafElement::ReadValues(rootio::ReadBuffer& b, const Int_t n)
{
  const Int_t code = fValueCode;
  char* const values = fValue;
  if (code == rootio::kBits) {
    // TObject::fBits: a referenced object's bits carry its process id
    for (Int_t i = 0; i < n; ++i) {
      // Bits are read one object at a time because a referenced object's process id lies between
      // them, so the words on file are not contiguous.
      const UInt_t bits = rootio::ReadTObjectBits(b);
      std::memcpy(values + std::size_t(i) * sizeof(bits), &bits, sizeof(bits));
    }
    return;
  }
  if (!WithValueType(code, [&](const auto v) {
        typedef std::remove_const_t<decltype(v)> T;
        // T is the type in memory and code the form on file. The const of v has to be removed from
        // T because the array is written to.
        rootio::ReadBasicArrayAs(b, reinterpret_cast<T*>(values), std::size_t(n), code);
      }))
    b.Fail(std::string("leaf ") + GetName() + " holds no values");
}


Double_t
TLeafElement::ValueAt(const Int_t i)
  const
{
  Double_t value = 0;
  const char* const values = fValue;
  WithValueType(fValueCode, [&](const auto v) {
    typedef std::remove_const_t<decltype(v)> T;
    T x;
    // i counts elements, not bytes: for Short_t, i = 3 is copied from byte 6. memcpy puts no
    // alignment demand on the buffer.
    std::memcpy(&x, values + std::size_t(i) * sizeof(T), sizeof(T));
    value = Double_t(x);
  });
  return value;
}
