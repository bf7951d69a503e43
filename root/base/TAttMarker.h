#ifndef _root_TAttMarker_h_
#define _root_TAttMarker_h_

#include <Rtypes.h>

/// Marker attributes of trees and branches (kept for the file layout; nothing here
/// draws).
class TAttMarker {
public:
  TAttMarker() = default;
  virtual ~TAttMarker() = default;

  Short_t GetMarkerColor() const { return fMarkerColor; }
  void SetMarkerColor(const Short_t v) { fMarkerColor = v; }
  Short_t GetMarkerStyle() const { return fMarkerStyle; }
  void SetMarkerStyle(const Short_t v) { fMarkerStyle = v; }
  Float_t GetMarkerSize() const { return fMarkerSize; }
  void SetMarkerSize(const Float_t v) { fMarkerSize = v; }

  ClassDef(TAttMarker, 2)

protected:
  Short_t fMarkerColor = 1;
  Short_t fMarkerStyle = 1;
  Float_t fMarkerSize = 1;
};

#endif
