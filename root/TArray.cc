/*
 * Defines the array base's destructor and registers its element count.
 */
#include <TArray.h>

#include <TClass.h>

TArray::~TArray() = default;

ClassImp(TArray)
ClassDictionary(TArray)
{
  DataMember(fN, "Number of array elements");
  builder.GetClass().SetListed(kFALSE);
}
