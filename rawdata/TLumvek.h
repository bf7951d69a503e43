#ifndef _rawdata_TLumvek_h_
#define _rawdata_TLumvek_h_

#include <rawdata/TLumvekHeader.h>

#include <TObject.h>

class TLumvekGeometryData;

/// One raw event of one eye: its header and, when the event carries it,
/// the eye's geometry (owned).
class TLumvek : public TObject {
public:
  TLumvek();
  TLumvek(const TLumvek& other);
  virtual ~TLumvek();
  TLumvek& operator=(const TLumvek& other);

  /// An empty event: default header, no geometry.
  void Clear(Option_t* option = "") override;

  /// Never none.
  virtual TLumvekHeader* GetEventHeader() { return &fHeader; }
  virtual const TLumvekHeader* GetEventHeader() const { return &fHeader; }
  /// None when the event carries no geometry.
  virtual TLumvekGeometryData* GetGeometryData() { return fGeometry; }
  virtual const TLumvekGeometryData* GetGeometryData() const { return fGeometry; }
  /// The event carries a copy of `geometry` from now on.
  void SetGeometryData(const TLumvekGeometryData& geometry);

private:
  TLumvekHeader fHeader;
  TLumvekGeometryData* fGeometry;

  ClassDefOverride(TLumvek, 1)
};

#endif
