/*
 * Keeps the mirror pointings in two parallel arrays and checks the mirror number before touching
 * them.
 */
#include <rawdata/TLumvekGeometryData.h>

#include <TClass.h>

ClassImp(TLumvekGeometryData)
ClassDictionary(TLumvekGeometryData)
{
  BaseClass(TObject);
  DataMember(fMirrorAzimuth, "");
  DataMember(fMirrorElevation, "");
}


// The empty initializers zero both arrays, so a mirror that was not set reads as 0 and 0, just
// like an invalid number.
TLumvekGeometryData::TLumvekGeometryData() :
  fMirrorAzimuth(), fMirrorElevation()
{ }


void
TLumvekGeometryData::GetMirrorPointing(const unsigned int mirror, Float_t& azimuth, Float_t& elevation)
  const
{
  if (!MirrorNumbers::IsMirror(mirror)) {
    azimuth = 0;
    elevation = 0;
    return;
  }
  // Mirror numbers start at 1: mirror 1 is at index 0, mirror 6 at index 5.
  azimuth = fMirrorAzimuth[MirrorNumbers::Index(mirror)];
  elevation = fMirrorElevation[MirrorNumbers::Index(mirror)];
}


void
TLumvekGeometryData::SetMirrorPointing(const unsigned int mirror, const Float_t azimuth,
                                       const Float_t elevation)
{
  if (!MirrorNumbers::IsMirror(mirror))
    return;
  fMirrorAzimuth[MirrorNumbers::Index(mirror)] = azimuth;
  fMirrorElevation[MirrorNumbers::Index(mirror)] = elevation;
}
