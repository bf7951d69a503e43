#ifndef _rawdata_TLumvekHeader_h_
#define _rawdata_TLumvekHeader_h_

#include <rawdata/MirrorNumbers.h>
#include <rawdata/TTimeStamp.h>

#include <TObject.h>

/// Header of a raw eye event: event and run numbers, eye, class, type,
/// time, and which mirrors (telescopes 1 to 6) sent data with what time
/// offset.
class TLumvekHeader : public TObject {
public:
  // Both enumerations have a fixed underlying type, so that any value a
  // file holds is a valid one.
  enum EEventType : Int_t {
    kUnknown = 0,
    kPhysics = 1,
    kCalibration = 2,
    kSimulated = 3,
    kLaserOffset = 4,
    kFlasherOffset = 5,
    kCalibrationOffset = 6,
    kLidarOffset = 7,
    kAPFOffset = 8,
    kInvalidType = 9
  };

  enum EEventClass : Int_t {
    kUnClassified = 0,
    kNoPhysicsEvent = 1,
    kLargeEvent = 2,
    kUnhandledSignature = 3,
    kEmpty = 4,
    kIsMuon = 5,
    kLongMuon = 6,
    kCloseShower = 7,
    kNoise = 8,
    kMuonAndNoise = 9,
    kVetoedEvent = 10,
    kShowerCandidate = 11,
    kHorizontalShower = 12,
    kIsShower = 13,
    kUserDefined1 = 90,
    kUserDefined2 = 91,
    kUserDefined3 = 92,
    kUserDefined4 = 93,
    kUBANoise = 90,
    kRejected = 98,
    kInvalidClass = 99
  };

  TLumvekHeader();
  virtual ~TLumvekHeader() { }

  UInt_t GetEventNo() const { return fEventNo; }
  UChar_t GetEyeNo() const { return fEyeNo; }
  EEventClass GetEventClass() const { return fEventClass; }
  EEventType GetEventType() const { return fEventType; }
  UInt_t GetRunNo() const { return fRunNo; }
  const Tovik::TTimeStamp& GetTimeStamp() const { return fTimeStamp; }

  void SetEventNo(const UInt_t n) { fEventNo = n; }
  void SetEyeNo(const UChar_t n) { fEyeNo = n; }
  void SetEventClass(const EEventClass c) { fEventClass = c; }
  void SetEventType(const EEventType t) { fEventType = t; }
  void SetRunNo(const UInt_t n) { fRunNo = n; }
  void SetTimeStamp(const Tovik::TTimeStamp& time) { fTimeStamp = time; }

  /// Whether the event holds data of the mirror (false outside 1 to 6).
  Bool_t IsMirrorDataPresent(unsigned int mirror) const;
  /// The mirror's time offset (0 outside 1 to 6).
  UInt_t GetMirrorTimeOffset(unsigned int mirror) const;
  /// Marks the mirror as present with that time offset; a mirror outside
  /// 1 to 6 is ignored.
  void SetMirrorData(unsigned int mirror, UInt_t timeOffset);

private:
  UInt_t fEventNo;
  UChar_t fEyeNo;
  EEventClass fEventClass;
  EEventType fEventType;
  UInt_t fRunNo;
  Tovik::TTimeStamp fTimeStamp;
  Bool_t fMirrorDataPresent[MirrorNumbers::kCount];
  UInt_t fMirrorTimeOffset[MirrorNumbers::kCount];

  ClassDefOverride(TLumvekHeader, 1)
};

#endif
