/*
 * Holds the time readings of one trigger as plain numbers, each with its own setter and getter. No
 * setter checks its value or touches another field, so the raw readings and the corrected
 * nanosecond agree only if whoever changes one also updates the other. The fields start at zero,
 * and a zero read back does not tell whether a value was ever stored.
 */
#ifndef _sevt_StationGPSData_h_
#define _sevt_StationGPSData_h_

namespace sevt {

  /**
    GPS time of a station's trigger: the raw counter values and the
    nanosecond that the GPS correction made of them.
  */
  class StationGPSData {
  public:
    StationGPSData();

    unsigned int GetSecond() const { return fSecond; }
    void SetSecond(const unsigned int value) { fSecond = value; }

    int GetOffset() const { return fOffset; }
    void SetOffset(const int value) { fOffset = value; }

    unsigned int GetTick() const { return fTick; }
    void SetTick(const unsigned int value) { fTick = value; }

    unsigned int GetTickFall() const { return fTickFall; }
    void SetTickFall(const unsigned int value) { fTickFall = value; }

    int GetCurrent100() const { return fCurrent100; }
    void SetCurrent100(const int value) { fCurrent100 = value; }

    int GetNext100() const { return fNext100; }
    void SetNext100(const int value) { fNext100 = value; }

    int GetCurrent40() const { return fCurrent40; }
    void SetCurrent40(const int value) { fCurrent40 = value; }

    int GetNext40() const { return fNext40; }
    void SetNext40(const int value) { fNext40 = value; }

    int GetPreviousST() const { return fPreviousST; }
    void SetPreviousST(const int value) { fPreviousST = value; }

    int GetCurrentST() const { return fCurrentST; }
    void SetCurrentST(const int value) { fCurrentST = value; }

    int GetNextST() const { return fNextST; }
    void SetNextST(const int value) { fNextST = value; }

    /* Returned as it was set; the class does not work it out from the tick or the other raw
       values. */
    unsigned int GetCorrectedNanosecond() const { return fCorrectedNanosecond; }
    void SetCorrectedNanosecond(const unsigned int value) { fCorrectedNanosecond = value; }

  private:
    unsigned int fSecond;
    /* Signed, unlike the second and the ticks, so a negative offset is kept as it is. */
    int fOffset;
    unsigned int fTick;
    unsigned int fTickFall;
    int fCurrent100;
    int fNext100;
    int fCurrent40;
    int fNext40;
    int fPreviousST;
    int fCurrentST;
    int fNextST;
    unsigned int fCorrectedNanosecond;
  };

}

#endif
