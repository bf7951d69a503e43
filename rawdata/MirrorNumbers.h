#ifndef _rawdata_MirrorNumbers_h_
#define _rawdata_MirrorNumbers_h_

/// The mirrors (telescopes) of an eye as raw eye events number them.
namespace MirrorNumbers {

  const unsigned int kFirst = 1;
  const unsigned int kCount = 6;

  inline bool IsMirror(const unsigned int mirror) { return mirror >= kFirst && mirror < kFirst + kCount; }
  /// Index into per-mirror arrays; only for a mirror number.
  inline unsigned int Index(const unsigned int mirror) { return mirror - kFirst; }

}

#endif
