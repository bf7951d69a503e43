/*
 * Keeps a line's color, style and width for the classes that derive from it; the setters store
 * what they get, without a range check.
 */
#ifndef _root_TAttLine_h_
#define _root_TAttLine_h_

#include <Rtypes.h>

/// Line attributes (a base of TTree and the graphics classes).
class TAttLine {
public:
  TAttLine() = default;
  TAttLine(Color_t color, Style_t style, Width_t width) : fLineColor(color), fLineStyle(style), fLineWidth(width) { }
  virtual ~TAttLine();
  Color_t GetLineColor() const { return fLineColor; }
  Style_t GetLineStyle() const { return fLineStyle; }
  Width_t GetLineWidth() const { return fLineWidth; }
  void SetLineColor(Color_t c) { fLineColor = c; }
  void SetLineStyle(Style_t s) { fLineStyle = s; }
  void SetLineWidth(Width_t w) { fLineWidth = w; }
  ClassDef(TAttLine, 2)
protected:
  // The three-argument constructor replaces these initial values, which otherwise give 1
  // throughout.
  Color_t fLineColor = 1;
  Style_t fLineStyle = 1;
  Width_t fLineWidth = 1;
};

#endif
