/*
 * Registers TLeafObject's layout: the TLeaf base and the fVirtual flag.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafObject.h>

ClassImp(TLeafObject)

ClassDictionary(TLeafObject)
{
  BaseClass(TLeaf);
  DataMember(fVirtual, "Support for polymorphism, when set classname is written with object.");
}
