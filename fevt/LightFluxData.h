/*
 * Keeps one table with errors per light source in a single labelled collection, which the
 * reconstruction classes inherit. A table has to be made before it is fetched, and HasLightFlux
 * tells whether it was.
 */
#ifndef _fevt_LightFluxData_h_
#define _fevt_LightFluxData_h_

#include <fevt/FdConstants.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTabulatedFunctionErrors.h>
#include <utl/TabulatedFunctionErrors.h>
#include <utl/ThrowOnZeroDereference.h>

namespace fevt {

  /// Light flux at the aperture by light source, as an eye or telescope reconstruction finds it
  class LightFluxData {
  public:
    typedef utl::MultiTabulatedFunctionErrors::ConstIterator ConstLightFluxIterator;

    bool HasLightFlux(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fLightProfile->HasLabel(source); }
    /// An empty flux for source, replacing one it had
    void MakeLightFlux(const FdConstants::LightSource source = FdConstants::eTotal)
    { fLightProfile->AddTabulatedFunctionErrors(source); }
    // Returns a reference to the stored table, so filling it changes this object directly.
    utl::TabulatedFunctionErrors& GetLightFlux(const FdConstants::LightSource source = FdConstants::eTotal)
    { return fLightProfile->GetTabulatedFunctionErrors(source); }
    const utl::TabulatedFunctionErrors& GetLightFlux(const FdConstants::LightSource source = FdConstants::eTotal) const
    { return fLightProfile->GetTabulatedFunctionErrors(source); }
    // Visits the total along with the single sources when both were made, so a sum over the loop
    // must leave out eTotal.
    ConstLightFluxIterator LightFluxesBegin() const { return fLightProfile->Begin(); }
    ConstLightFluxIterator LightFluxesEnd() const { return fLightProfile->End(); }

  protected:
    LightFluxData() { }

  private:
    // Used without a test for presence, unlike the eye's optional parts: the collection itself has
    // no Make step, only its tables do.
    utl::InitializedShadowPtr<utl::MultiTabulatedFunctionErrors, utl::ThrowOnZeroDereference> fLightProfile;
  };

}

#endif
