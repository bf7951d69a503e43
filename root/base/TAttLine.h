#ifndef _root_TAttLine_h_
#define _root_TAttLine_h_

#include <Rtypes.h>

/// Line attributes of trees and branches (kept for the file layout; nothing here
/// draws).
class TAttLine {
public:
  TAttLine() = default;
  virtual ~TAttLine() = default;

  Short_t GetLineColor() const { return fLineColor; }
  void SetLineColor(const Short_t v) { fLineColor = v; }
  Short_t GetLineStyle() const { return fLineStyle; }
  void SetLineStyle(const Short_t v) { fLineStyle = v; }
  Short_t GetLineWidth() const { return fLineWidth; }
  void SetLineWidth(const Short_t v) { fLineWidth = v; }

  ClassDef(TAttLine, 2)

protected:
  Short_t fLineColor = 602;
  Short_t fLineStyle = 1;
  Short_t fLineWidth = 1;
};

#endif
