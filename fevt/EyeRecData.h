#ifndef _fevt_EyeRecData_h_
#define _fevt_EyeRecData_h_

#include <fevt/CoordinateData.h>
#include <fevt/GeometryFitData.h>
#include <fevt/LightFluxData.h>
#include <utl/LameShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeStamp.h>

#include <vector>

namespace evt {
  class ShowerFRecData;
}

// instantiated once, in evt/ShowerFRecData.cc
extern template class utl::LameShadowPtr<evt::ShowerFRecData, utl::ThrowOnZeroDereference>;

namespace fevt {

  class Eye;
  class Pixel;

  /**
    Reconstruction of one eye: the geometry fits, the light flux, the
    shower the eye reconstructed, and the pixels that took part in each
    step.

    The pixel lists refer to pixels of the eye's telescopes; they are not
    owned. A copy of the reconstruction alone has empty lists (the copy
    has no pixels to refer to); a copied eye refers its lists to its own
    pixels.
  */
  class EyeRecData : public GeometryFitData, public LightFluxData {
  private:
    typedef std::vector<Pixel*> InternalPixelContainer;

  public:
    typedef InternalPixelContainer::const_iterator ConstPixelPointerIterator;

    EyeRecData();
    EyeRecData(const EyeRecData& other);
    EyeRecData& operator=(const EyeRecData& other);
    ~EyeRecData();

    unsigned int GetEyeId() const { return fEyeId; }
    void SetEyeId(const unsigned int id) { fEyeId = id; }

    double GetZeta() const { return fZeta; }
    void SetZeta(const double zeta) { fZeta = zeta; }

    utl::TimeStamp GetPhotonsStartTime() const { return fTraceStartTime; }
    void SetPhotonsStartTime(const utl::TimeStamp& time) { fTraceStartTime = time; }

    void AddPulsedPixel(Pixel& pixel) { fPulsedPixels.push_back(&pixel); }
    const std::vector<Pixel*>& GetPulsedPixels() const { return fPulsedPixels; }
    void AddSDPPixel(Pixel& pixel) { fSDPPixels.push_back(&pixel); }
    const std::vector<Pixel*>& GetSDPPixels() const { return fSDPPixels; }
    void AddTimeFitPixel(Pixel& pixel) { fTimeFitPixels.push_back(&pixel); }
    const std::vector<Pixel*>& GetTimeFitPixels() const { return fTimeFitPixels; }
    void ClearPixelLists();

    std::vector<CoordinateData>& GetCoordinateData() { return fCoordinateData; }
    const std::vector<CoordinateData>& GetCoordinateData() const { return fCoordinateData; }

    bool HasFRecShower() const { return fShowerData; }
    evt::ShowerFRecData& GetFRecShower() { return *fShowerData; }
    const evt::ShowerFRecData& GetFRecShower() const { return *fShowerData; }
    void MakeFRecShower();

  private:
    unsigned int fEyeId;
    double fZeta;
    InternalPixelContainer fPulsedPixels;
    InternalPixelContainer fSDPPixels;
    InternalPixelContainer fTimeFitPixels;
    std::vector<CoordinateData> fCoordinateData;
    utl::TimeStamp fTraceStartTime;
    utl::LameShadowPtr<evt::ShowerFRecData, utl::ThrowOnZeroDereference> fShowerData;

    friend class Eye;
  };

}

#endif
