#ifndef _rawdata_WimbGps_h_
#define _rawdata_WimbGps_h_

#include <TClass.h>

/// GPS time data of a raw station: the clock counters from which the
/// time correction makes the corrected nanosecond.
class WimbGps {
public:
  WimbGps() :
    Second(0), Tick(0), TickFall(0), Current100(0), Next100(0), Current40(0), Next40(0),
    PreviousST(0), CurrentST(0), NextST(0), Offset(0), CorrectedNanosecond(0)
  { }
  virtual ~WimbGps() { }

  UInt_t Second;
  /// Clock tick of the event within the second.
  UInt_t Tick;
  /// Tick of the falling edge.
  UInt_t TickFall;
  /// Clock counts of the current and the next second.
  Int_t Current100;
  Int_t Next100;
  Int_t Current40;
  Int_t Next40;
  /// ST values of the previous, current and next second, in nanoseconds.
  Int_t PreviousST;
  Int_t CurrentST;
  Int_t NextST;
  /// In units of 0.01 ns; only the low 16 bits count.
  Int_t Offset;
  UInt_t CorrectedNanosecond;

  ClassDef(WimbGps, 1)
};

#endif
