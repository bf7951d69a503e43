#ifndef _rawdata_TLumvekGeometryData_h_
#define _rawdata_TLumvekGeometryData_h_

#include <rawdata/MirrorNumbers.h>

#include <TObject.h>

/// The geometry of an eye as a raw eye event carries it: the pointing of
/// each mirror (telescope 1 to 6).
class TLumvekGeometryData : public TObject {
public:
  TLumvekGeometryData();
  virtual ~TLumvekGeometryData() { }

  /// Pointing azimuth and elevation of the mirror; 0 and 0 outside 1 to 6.
  virtual void GetMirrorPointing(unsigned int mirror, Float_t& azimuth, Float_t& elevation) const;
  /// A mirror outside 1 to 6 is ignored.
  void SetMirrorPointing(unsigned int mirror, Float_t azimuth, Float_t elevation);

private:
  Float_t fMirrorAzimuth[MirrorNumbers::kCount];
  Float_t fMirrorElevation[MirrorNumbers::kCount];

  ClassDefOverride(TLumvekGeometryData, 1)
};

#endif
