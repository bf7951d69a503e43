/*
 * Keeps a station's GPS timing values as a flat set of integers, taken in by the converting
 * constructor and given back by Fill. With no pointers among the members, the implicit copy yields
 * an independent record.
 */
#ifndef _io_StationGPSData_ROOT_h_
#define _io_StationGPSData_ROOT_h_

#include <TObject.h>

namespace sevt {
  class StationGPSData;
}

namespace io {

  /// Persisted GPS data of a station.
  class StationGPSData_ROOT : public TObject {
  public:
    StationGPSData_ROOT();
    StationGPSData_ROOT(const sevt::StationGPSData* gpsData);
    virtual ~StationGPSData_ROOT() { }

    /// Copy out; 0.
    int Fill(sevt::StationGPSData* gpsData) const;

  private:
    UInt_t fSecond;
    UInt_t fTick;
    UInt_t fTickFall;
    Int_t fOffset;
    Int_t fCurrent100;
    Int_t fNext100;
    Int_t fCurrent40;
    Int_t fNext40;
    Int_t fPreviousST;
    Int_t fCurrentST;
    Int_t fNextST;
    Int_t fCorrectedNanosecond;

    ClassDefOverride(StationGPSData_ROOT, 4)
  };

}

#endif
