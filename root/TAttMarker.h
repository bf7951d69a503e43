/*
 * Keeps a marker's colour, style and size as plain values behind inline accessors: the setters
 * store what they get without a range check, and a default-constructed marker has 1 in each field.
 */
#ifndef _root_TAttMarker_h_
#define _root_TAttMarker_h_

#include <Rtypes.h>

/// Marker attributes (a base of TTree).
class TAttMarker {
public:
  TAttMarker() = default;
  TAttMarker(Color_t color, Style_t style, Size_t size) : fMarkerColor(color), fMarkerStyle(style), fMarkerSize(size) { }
  virtual ~TAttMarker();
  Color_t GetMarkerColor() const { return fMarkerColor; }
  Style_t GetMarkerStyle() const { return fMarkerStyle; }
  Size_t GetMarkerSize() const { return fMarkerSize; }
  void SetMarkerColor(Color_t c) { fMarkerColor = c; }
  void SetMarkerStyle(Style_t s) { fMarkerStyle = s; }
  void SetMarkerSize(Size_t s) { fMarkerSize = s; }
  ClassDef(TAttMarker, 2)
protected:
  Color_t fMarkerColor = 1;
  Style_t fMarkerStyle = 1;
  Size_t fMarkerSize = 1;
};

#endif
