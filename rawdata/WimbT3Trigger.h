/*
 * Holds the central trigger as a plain value with hand-written copying. A new member has to go
 * into the default constructor, the copy constructor, the assignment and the dictionary.
 */
#ifndef _rawdata_WimbT3Trigger_h_
#define _rawdata_WimbT3Trigger_h_

#include <TClass.h>

#include <string>

/// The central (T3) trigger of a raw surface-detector event.
class WimbT3Trigger {
public:
  WimbT3Trigger() : Id(0), PreviousId(0), NStations(0), Second(0), MicroSecond(0), SDPAngle(0) { }
  // As this is declared and no move constructor is, moving a trigger copies its strings as well.
  WimbT3Trigger(const WimbT3Trigger& other) :
    Id(other.Id), PreviousId(other.PreviousId), NStations(other.NStations), Second(other.Second),
    MicroSecond(other.MicroSecond), Sender(other.Sender), Algorithm(other.Algorithm),
    SDPAngle(other.SDPAngle)
  { }
  virtual ~WimbT3Trigger() { }

  // Assigning a trigger to itself changes nothing, so there is no test for it.
  WimbT3Trigger&
  operator=(const WimbT3Trigger& other)
  {
    Id = other.Id;
    PreviousId = other.PreviousId;
    NStations = other.NStations;
    Second = other.Second;
    MicroSecond = other.MicroSecond;
    Sender = other.Sender;
    Algorithm = other.Algorithm;
    SDPAngle = other.SDPAngle;
    return *this;
  }

  UInt_t Id;
  UInt_t PreviousId;
  UInt_t NStations;
  /// GPS second of the trigger.
  UInt_t Second;
  /// Microsecond of the trigger within that second.
  UInt_t MicroSecond;
  std::string Sender;
  // Last part of the text that WimbEvent::Key() makes; while it is empty, the key ends in "#".
  std::string Algorithm;
  Float_t SDPAngle;

  ClassDef(WimbT3Trigger, 1)
};

#endif
