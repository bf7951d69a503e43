/*
 * Defines the destructor and registers the color, style and width of lines.
 */
#include <TAttLine.h>

#include <TClass.h>

TAttLine::~TAttLine() = default;

ClassImp(TAttLine)
ClassDictionary(TAttLine)
{
  DataMember(fLineColor, "Line color");
  DataMember(fLineStyle, "Line style");
  DataMember(fLineWidth, "Line width");
}
