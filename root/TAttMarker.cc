/*
 * Defines the destructor and registers the color, style and size of markers.
 */
#include <TAttMarker.h>

#include <TClass.h>

TAttMarker::~TAttMarker() = default;

ClassImp(TAttMarker)
ClassDictionary(TAttMarker)
{
  DataMember(fMarkerColor, "Marker color");
  DataMember(fMarkerStyle, "Marker style");
  DataMember(fMarkerSize, "Marker size");
}
