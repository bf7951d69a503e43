/*
 * Answers which mirrors sent data and with what offset, from two arrays that SetMirrorData fills
 * together.
 */
#include <rawdata/TLumvekHeader.h>

#include <TClass.h>

ClassImp(TLumvekHeader)
ClassDictionary(TLumvekHeader)
{
  BaseClass(TObject);
  DataMember(fEventNo, "");
  DataMember(fEyeNo, "");
  DataMember(fEventClass, "");
  DataMember(fEventType, "");
  DataMember(fRunNo, "");
  DataMember(fTimeStamp, "");
  DataMember(fMirrorDataPresent, "");
  DataMember(fMirrorTimeOffset, "");
}


// The empty initializers clear the mirror arrays, so a new header has no mirror present.
TLumvekHeader::TLumvekHeader() :
  fEventNo(0), fEyeNo(0), fEventClass(kUnClassified), fEventType(kUnknown), fRunNo(0),
  fMirrorDataPresent(), fMirrorTimeOffset()
{ }


Bool_t
TLumvekHeader::IsMirrorDataPresent(const unsigned int mirror)
  const
{
  // The range test must come first: for mirror 0 the unsigned subtraction in Index would wrap to a
  // huge index.
  return MirrorNumbers::IsMirror(mirror) && fMirrorDataPresent[MirrorNumbers::Index(mirror)];
}


UInt_t
TLumvekHeader::GetMirrorTimeOffset(const unsigned int mirror)
  const
{
  return MirrorNumbers::IsMirror(mirror) ? fMirrorTimeOffset[MirrorNumbers::Index(mirror)] : 0;
}


void
TLumvekHeader::SetMirrorData(const unsigned int mirror, const UInt_t timeOffset)
{
  if (!MirrorNumbers::IsMirror(mirror))
    return;
  // Presence has its own flag because 0 is also a possible offset.
  fMirrorDataPresent[MirrorNumbers::Index(mirror)] = true;
  fMirrorTimeOffset[MirrorNumbers::Index(mirror)] = timeOffset;
}

