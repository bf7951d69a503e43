/*
 * Stores the numbers, type, class, time and correction flags of one eye's event as independent
 * values: setting one changes no other, and copying is member by member.
 */
#ifndef _fevt_EyeHeader_h_
#define _fevt_EyeHeader_h_

#include <utl/TimeStamp.h>

namespace fevt {

  /**
    Header of one eye's event. Event type and class come from the eye's
    data acquisition, which may send values beyond the named ones; the
    enumerations have a fixed underlying type so that any such value is
    held as it came.
  */
  class EyeHeader {
  public:
    /* A value such as 42 is kept and reads back as 42, so a switch over the type needs a default
       branch. */
    enum EventType : int {
      eUnknown = 0,
      ePhysics = 1,
      eCalibration = 2,
      eSimulated = 3,
      eLaserOffset = 4,
      eFlasherOffset = 5,
      eCalibrationOffset = 6,
      eInvalidType = 7
    };

    /* Both enumerations put their names into the class scope, so a name can be used in just one of
       them; hence eInvalidType and eInvalidClass. The numbers jump from 13 to 98, so they do not
       suit as array indices. eNoise is 8 here but 4 in ComponentSelector. */
    enum EventClass : int {
      eUnClassified = 0,
      eNoPhysicsEvent = 1,
      eLargeEvent = 2,
      eUnhandledSignature = 3,
      eEmpty = 4,
      eIsMuon = 5,
      eLongMuon = 6,
      eCloseShower = 7,
      eNoise = 8,
      eMuonAndNoise = 9,
      eVetoedEvent = 10,
      eShowerCandidate = 11,
      eHorizontalShower = 12,
      eIsShower = 13,
      eRejected = 98,
      eInvalidClass = 99
    };

    /* Starts as unknown and unclassified with both flags off; the time stamp gets its default
       constructor. */
    EyeHeader() :
      fEventNo(0), fRunNo(0), fEventType(eUnknown), fEventClass(eUnClassified),
      fHasBadTimeCorrection(false), fIsVostrelTimeCorrected(false) { }

    unsigned int GetEventNumber() const { return fEventNo; }
    void SetEventNumber(const unsigned int n) { fEventNo = n; }

    unsigned int GetRunNumber() const { return fRunNo; }
    void SetRunNumber(const unsigned int n) { fRunNo = n; }

    EventType GetEventType() const { return fEventType; }
    void SetEventType(const EventType type) { fEventType = type; }

    EventClass GetEventClass() const { return fEventClass; }
    void SetEventClass(const EventClass eventClass) { fEventClass = eventClass; }

    utl::TimeStamp GetTimeStamp() const { return fTimeStamp; }
    void SetTimeStamp(const utl::TimeStamp time) { fTimeStamp = time; }

    /* Records a judgement about the time stamp; setting it leaves the stored time as it is. */
    bool HasBadTimeCorrection() const { return fHasBadTimeCorrection; }
    void SetBadTimeCorrection(const bool bad) { fHasBadTimeCorrection = bad; }

    /* The caller corrects the time and passes it to SetTimeStamp itself; this flag merely notes
       that it was done. */
    bool IsVostrelTimeCorrected() const { return fIsVostrelTimeCorrected; }
    void SetVostrelTimeCorrected(const bool corrected) { fIsVostrelTimeCorrected = corrected; }

  private:
    unsigned int fEventNo;
    unsigned int fRunNo;
    EventType fEventType;
    EventClass fEventClass;
    utl::TimeStamp fTimeStamp;
    bool fHasBadTimeCorrection;
    bool fIsVostrelTimeCorrected;
  };

}

#endif
