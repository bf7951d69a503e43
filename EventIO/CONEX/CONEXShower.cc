#include <io/CONEXShower.h>

#include <EventIO/CONEX/CONEXFailure.h>

#include <string>

namespace io {

  CONEXShower::CONEXShower(const int nX)
  {
    SetVectorLength(nX);
  }


  void
  CONEXShower::SetVectorLength(const int nX)
  {
    if (nX < 0)
      CONEX_FAIL("Cannot make room for " + std::to_string(nX) + " depth bins of a CONEX shower");
    for (std::vector<float>* const array : { &fX, &fN, &fdEdX, &fNmu, &fNgam, &fNele, &fMuProd }) {
      // a fresh array, so that no bin of the previous shower shows through
      std::vector<float>(nX).swap(*array);
    }
    fNX = nX;
  }

}
