/*
 * Lists the marker fields for the class dictionary, in declaration order.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TAttMarker.h>

ClassImp(TAttMarker)

ClassDictionary(TAttMarker)
{
  DataMember(fMarkerColor, "Marker color");
  DataMember(fMarkerStyle, "Marker style");
  DataMember(fMarkerSize, "Marker size");
}
