/*
 * Holds the local trigger values of one station as a plain value that can be copied or moved.
 */
#ifndef _rawdata_WimbT2Trigger_h_
#define _rawdata_WimbT2Trigger_h_

#include <TClass.h>

#include <string>

/// The local (T2) trigger of a raw station.
class WimbT2Trigger {
public:
  WimbT2Trigger() : PLDTrigger(0), Window(0), Offset(0) { }
  WimbT2Trigger(const WimbT2Trigger&) = default;
  // The declared destructor suppresses the implicit moves. Without these, the noexcept moves of
  // WimbStation would copy the string, which may throw.
  WimbT2Trigger(WimbT2Trigger&&) noexcept = default;
  virtual ~WimbT2Trigger() { }
  WimbT2Trigger& operator=(const WimbT2Trigger&) = default;
  WimbT2Trigger& operator=(WimbT2Trigger&&) noexcept = default;

  Int_t PLDTrigger;
  /// Window size.
  Int_t Window;
  Int_t Offset;
  std::string AlgorithmName;

  ClassDef(WimbT2Trigger, 1)
};

#endif
