/*
 * Lists the fill fields for the class dictionary, in declaration order.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TAttFill.h>

ClassImp(TAttFill)

ClassDictionary(TAttFill)
{
  DataMember(fFillColor, "Fill area color");
  DataMember(fFillStyle, "Fill area style");
}
