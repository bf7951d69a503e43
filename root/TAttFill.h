/*
 * Keeps a fill color and style for the classes that derive from it, storing values without a range
 * check.
 */
#ifndef _root_TAttFill_h_
#define _root_TAttFill_h_

#include <Rtypes.h>

/// Fill area attributes (a base of TTree and TBranch).
class TAttFill {
public:
  TAttFill() = default;
  TAttFill(Color_t color, Style_t style) : fFillColor(color), fFillStyle(style) { }
  virtual ~TAttFill();
  Color_t GetFillColor() const { return fFillColor; }
  Style_t GetFillStyle() const { return fFillStyle; }
  void SetFillColor(Color_t c) { fFillColor = c; }
  void SetFillStyle(Style_t s) { fFillStyle = s; }
  ClassDef(TAttFill, 2)
protected:
  // These initial values apply only to the default constructor.
  Color_t fFillColor = 1;
  Style_t fFillStyle = 1001;
};

#endif
