#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafElement.h>
#include <ElementCodes.h>

ClassImp(TLeafElement)

ClassDictionary(TLeafElement)
{
  BaseClass(TLeaf);
  DataMember(fID, "element serial number in fInfo");
  DataMember(fType, "leaf type");
}


TLeafElement::TLeafElement(TBranch* const parent, const char* const name, const Int_t id, const Int_t type) :
  TLeaf(parent, name, name),
  fID(id),
  fType(type)
{
  fLenType = type > 0 && type < 20 ? rootio::BasicSize(type) : 0;
}
