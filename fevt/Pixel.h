/*
 * Holds one pixel's identity, its status and saturation state, and optional blocks of data that
 * start out absent. Telescope, as a friend, constructs pixels and passes in its own telescope and
 * eye numbers. For each block the order is Make, then Get, with Has to test whether it is there.
 * Status and saturation are independent: setting one leaves the other as it was.
 */
#ifndef _fevt_Pixel_h_
#define _fevt_Pixel_h_

#include <fevt/ComponentSelector.h>
#include <fevt/PixelRecData.h>
#include <fevt/PixelSimData.h>
#include <fevt/PixelTriggerData.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>

namespace fevt {

  // Telescope.h includes this header, so the name is only declared here; the friend declaration
  // needs no more.
  class Telescope;

  /// One camera pixel of a telescope, with its optional simulation, reconstruction and trigger data
  class Pixel {
  public:
    // A pixel holds one of these at a time, so SetSaturationRecovered() drops an earlier low-gain
    // or high-gain mark, and the tests for those two then return false.
    enum SaturationStatus : int {
      eNoSaturation = 0,
      eLowGainSat = 1,
      eRecovered = 2,
      eHighGainSat = 3
    };

    unsigned int GetId() const { return fId; }
    unsigned int GetTelescopeId() const { return fTelescopeId; }
    unsigned int GetEyeId() const { return fEyeId; }

    ComponentSelector::Status GetStatus() const { return fStatus; }
    void SetStatus(const ComponentSelector::Status status) { fStatus = status; }

    bool HasSimData() const { return fSimData; }
    // Dereferences through the ThrowOnZeroDereference policy, so call MakeSimData() first or ask
    // HasSimData().
    PixelSimData& GetSimData() { return *fSimData; }
    const PixelSimData& GetSimData() const { return *fSimData; }
    void MakeSimData();

    bool HasRecData() const { return fRecData; }
    PixelRecData& GetRecData() { return *fRecData; }
    const PixelRecData& GetRecData() const { return *fRecData; }
    void MakeRecData();

    bool HasTriggerData() const { return fTriggerData; }
    PixelTriggerData& GetTriggerData() { return *fTriggerData; }
    const PixelTriggerData& GetTriggerData() const { return *fTriggerData; }
    void MakeTriggerData();

    bool IsNoSaturation() const { return fSatStatus == eNoSaturation; }
    bool IsLowGainSaturation() const { return fSatStatus == eLowGainSat; }
    bool IsHighGainSaturation() const { return fSatStatus == eHighGainSat; }
    bool IsSaturationRecovered() const { return fSatStatus == eRecovered; }
    void SetNoSaturation() { fSatStatus = eNoSaturation; }
    void SetLowGainSaturation() { fSatStatus = eLowGainSat; }
    void SetHighGainSaturation() { fSatStatus = eHighGainSat; }
    void SetSaturationRecovered() { fSatStatus = eRecovered; }

  private:
    Pixel(const unsigned int id, const unsigned int telescopeId, const unsigned int eyeId,
          const ComponentSelector::Status status);

    unsigned int fId;
    unsigned int fTelescopeId;
    unsigned int fEyeId;
    utl::ShadowPtr<PixelSimData, utl::ThrowOnZeroDereference> fSimData;
    utl::ShadowPtr<PixelRecData, utl::ThrowOnZeroDereference> fRecData;
    utl::ShadowPtr<PixelTriggerData, utl::ThrowOnZeroDereference> fTriggerData;
    ComponentSelector::Status fStatus;
    SaturationStatus fSatStatus;

    friend class Telescope;
  };

}

#endif
