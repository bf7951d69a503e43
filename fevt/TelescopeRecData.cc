/*
 * Starts the numbers at zero and allocates the light-collection efficiency on request.
 */
#include <fevt/TelescopeRecData.h>

namespace fevt {

  TelescopeRecData::TelescopeRecData() :
    fEyeId(0),
    fTelescopeId(0),
    fZeta(0)
  { }


  void
  TelescopeRecData::MakeLightCollectionEfficiency()
  {
    fLightCollectionEfficiency = new utl::MultiTabulatedFunctionErrors;
  }

}
