#ifndef _root_TAttFill_h_
#define _root_TAttFill_h_

#include <Rtypes.h>

/// Fill area attributes of trees and branches (kept for the file layout; nothing here
/// draws).
class TAttFill {
public:
  TAttFill() = default;
  virtual ~TAttFill() = default;

  Short_t GetFillColor() const { return fFillColor; }
  void SetFillColor(const Short_t v) { fFillColor = v; }
  Short_t GetFillStyle() const { return fFillStyle; }
  void SetFillStyle(const Short_t v) { fFillStyle = v; }

  ClassDef(TAttFill, 2)

protected:
  Short_t fFillColor = 0;
  Short_t fFillStyle = 1001;
};

#endif
