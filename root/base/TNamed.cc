/*
 * Orders, prints and registers objects known by name and title.
 */
#include <TNamed.h>

#include <TClass.h>

#include <iostream>

TNamed::~TNamed() = default;


Int_t
TNamed::Compare(const TObject* const obj)
  const
{
  // The other object is asked through its virtual GetName(), so it need not be a TNamed.
  return fName.CompareTo(TString(obj->GetName()));
}


void
TNamed::Print(Option_t*)
  const
{
  std::cout << "OBJ: " << ClassName() << "\t" << GetName() << "\t" << GetTitle() << std::endl;
}


ClassImp(TNamed)
ClassDictionary(TNamed)
{
  BaseClass(TObject);
  DataMember(fName, "object identifier");
  DataMember(fTitle, "object title");
}
