/*
 * Compares wrapped strings by content and registers the class with its one data member.
 */
#include <TObjString.h>

#include <TClass.h>

TObjString::~TObjString() = default;


Bool_t
TObjString::IsEqual(const TObject* const obj)
  const
{
  const TObjString* const s = dynamic_cast<const TObjString*>(obj);
  return s && s->fString == fString;
}


Int_t
TObjString::Compare(const TObject* const obj)
  const
{
  const TObjString* const s = dynamic_cast<const TObjString*>(obj);
  // An object of another class gives 0, the same result as an equal string; IsEqual tells the two
  // apart.
  return s ? fString.CompareTo(s->fString) : 0;
}


ClassImp(TObjString)
ClassDictionary(TObjString)
{
  BaseClass(TObject);
  DataMember(fString, "wrapped TString");
}
