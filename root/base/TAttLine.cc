/*
 * Lists the line fields for the class dictionary, in declaration order.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TAttLine.h>

ClassImp(TAttLine)

ClassDictionary(TAttLine)
{
  DataMember(fLineColor, "Line color");
  DataMember(fLineStyle, "Line style");
  DataMember(fLineWidth, "Line width");
}
