/*
 * Carries a fluorescence event header to and from ROOT storage: the constructor takes its values
 * from a fevt::Header and Fill hands them back.
 */
#ifndef _io_fevtHeader_ROOT_h_
#define _io_fevtHeader_ROOT_h_

#include <TObject.h>

namespace fevt {
  class Header;
}

namespace io {

  /// Persisted header of the fluorescence-detector event.
  class fevtHeader_ROOT : public TObject {
  public:
    fevtHeader_ROOT() : fId(0), fNEyes(0), fTime_GPSTime(0), fTime_GPSNanoTime(0) { }
    fevtHeader_ROOT(const fevt::Header* header);
    virtual ~fevtHeader_ROOT() { }

    /// Copy out; 0.
    int Fill(fevt::Header* header) const;

  private:
    Int_t fId;
    Int_t fNEyes;
    UInt_t fTime_GPSTime;
    UInt_t fTime_GPSNanoTime;

    // ROOT stores this class version with the data, so changing the persisted members calls for a
    // higher number.
    ClassDefOverride(fevtHeader_ROOT, 5)
  };

}

#endif
