/*
 * Adds telescope-level results to the geometry fits and light flux it inherits, so one object
 * gives access to all of them. Values are stored as set, without checks among them. The
 * light-collection efficiency is absent until its Make call.
 */
#ifndef _fevt_TelescopeRecData_h_
#define _fevt_TelescopeRecData_h_

#include <fevt/GeometryFitData.h>
#include <fevt/LightFluxData.h>
#include <utl/MultiTabulatedFunctionErrors.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeStamp.h>

#include <list>
#include <utility>
#include <vector>

namespace fevt {

  /// Reconstruction of one telescope: its geometry fits, light flux and light-collection efficiency
  class TelescopeRecData : public GeometryFitData, public LightFluxData {
  public:
    TelescopeRecData();

    // Eye and telescope number are 0 until set: Telescope::MakeRecData() does not fill in those of
    // the telescope that holds this object.
    unsigned int GetEyeId() const { return fEyeId; }
    void SetEyeId(const unsigned int id) { fEyeId = id; }
    unsigned int GetTelescopeId() const { return fTelescopeId; }
    void SetTelescopeId(const unsigned int id) { fTelescopeId = id; }

    double GetZeta() const { return fZeta; }
    void SetZeta(const double zeta) { fZeta = zeta; }

    // Separate from the traces start time kept in Telescope; setting one leaves the other.
    utl::TimeStamp GetPhotonsStartTime() const { return fTraceStartTime; }
    void SetPhotonsStartTime(const utl::TimeStamp& time) { fTraceStartTime = time; }

    std::vector<std::vector<unsigned int>>& GetPixelsInZetaOverTime() { return fPixelsInZeta; }
    const std::vector<std::vector<unsigned int>>& GetPixelsInZetaOverTime() const { return fPixelsInZeta; }

    const std::list<std::pair<double, double>>& GetSpotFarFromBorderTimeRanges() const
    { return fSpotFarFromBorderTimes; }
    // Replaces the whole list; there is no access for changing a single range.
    void SetSpotFarFromBorderTimeRanges(const std::list<std::pair<double, double>>& ranges)
    { fSpotFarFromBorderTimes = ranges; }

    bool HasLightCollectionEfficiency() const { return fLightCollectionEfficiency; }
    // Call MakeLightCollectionEfficiency() first; calling it again puts a new object in place of
    // the filled one.
    utl::MultiTabulatedFunctionErrors& GetLightCollectionEfficiency() { return *fLightCollectionEfficiency; }
    const utl::MultiTabulatedFunctionErrors& GetLightCollectionEfficiency() const
    { return *fLightCollectionEfficiency; }
    void MakeLightCollectionEfficiency();

  private:
    unsigned int fEyeId;
    unsigned int fTelescopeId;
    double fZeta;
    std::list<std::pair<double, double>> fSpotFarFromBorderTimes;
    utl::TimeStamp fTraceStartTime;
    std::vector<std::vector<unsigned int>> fPixelsInZeta;
    utl::ShadowPtr<utl::MultiTabulatedFunctionErrors, utl::ThrowOnZeroDereference> fLightCollectionEfficiency;
  };

}

#endif
