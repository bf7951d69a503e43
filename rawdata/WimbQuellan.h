#ifndef _rawdata_WimbQuellan_h_
#define _rawdata_WimbQuellan_h_

#include <TClass.h>

/// A block of seventeen words of the raw surface-detector event that is
/// kept and copied whole.
class WimbQuellan {
public:
  static const int kNWords = 17;

  WimbQuellan();
  WimbQuellan(const WimbQuellan& other) { *this = other; }
  virtual ~WimbQuellan() { }
  WimbQuellan& operator=(const WimbQuellan& other);

  UInt_t Words[kNWords];

  ClassDef(WimbQuellan, 1)
};

#endif
