/*
 * Defines the destructor and registers the two fill attributes.
 */
#include <TAttFill.h>

#include <TClass.h>

TAttFill::~TAttFill() = default;

ClassImp(TAttFill)
ClassDictionary(TAttFill)
{
  DataMember(fFillColor, "Fill area color");
  DataMember(fFillStyle, "Fill area style");
}
