#ifndef _io_Pixel_ROOT_h_
#define _io_Pixel_ROOT_h_

#include <TObject.h>

namespace fevt {
  class Pixel;
}

namespace io {

  class PixelRecData_ROOT;
  class PixelSimData_ROOT;
  class PixelTriggerData_ROOT;
  class Telescope_ROOT;

  /// Persisted pixel of a telescope with its optional parts. Telescope
  /// and eye numbers are written for readers of the file; filling a
  /// pixel does not use them.
  class Pixel_ROOT : public TObject {
  public:
    /// The record's own saturation states: a pixel whose saturation was
    /// recovered is stored as not saturated.
    enum SaturationStatus : int {
      eNoSaturation = 0,
      eLowGainSat = 1,
      eHighGainSat = 2
    };

    Pixel_ROOT() :
      fId(0), fTelescopeId(0), fEyeId(0), fSimData(nullptr), fRecData(nullptr), fTriggerData(nullptr),
      fStatus(0), fSatStatus(eNoSaturation) { }
    Pixel_ROOT(const fevt::Pixel& pixel);
    virtual ~Pixel_ROOT();

    /// Copy out; 0. A saturation state unknown to the record leaves the
    /// pixel's as it was.
    int Fill(fevt::Pixel& pixel) const;

    int GetId() const { return fId; }

  private:
    Pixel_ROOT(const Pixel_ROOT&) = delete;
    Pixel_ROOT& operator=(const Pixel_ROOT&) = delete;

    /// Copy in; on a failure what was built is released before it passes.
    void CopyIn(const fevt::Pixel& pixel);
    void DeleteParts();

    int fId;
    int fTelescopeId;
    int fEyeId;
    PixelSimData_ROOT* fSimData;
    PixelRecData_ROOT* fRecData;
    PixelTriggerData_ROOT* fTriggerData;
    int fStatus;
    SaturationStatus fSatStatus;

    // builds its pixel records in place in a clones array
    friend class Telescope_ROOT;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(Pixel_ROOT, 6)
  };

}

#endif
