#ifndef _io_CONEXShower_h_
#define _io_CONEXShower_h_

#include <vector>

namespace io {

  /**
    One entry of the "Shower" tree of a CONEX file, in the file's units
    (energies in GeV, depths in g/cm^2, angles in degrees).

    The seven profile arrays hold room for GetCapacity() bins each; fNX is
    the number of bins of the shower, which a reader may have read from the
    file and so must not be trusted to fit the arrays.
  */
  class CONEXShower {
  public:
    /// Scalars 0, nX bins and room for them; a negative nX raises
    /// io::CONEXIOException.
    explicit CONEXShower(int nX = 0);

    /// Room for nX bins in every array, fNX = nX; the scalars and the
    /// ground energies stay. Memory bound to the old arrays must be bound
    /// again afterwards. A negative nX raises io::CONEXIOException.
    void SetVectorLength(int nX);

    /// The number of bins each array has room for.
    int GetCapacity() const { return int(fN.size()); }

    float fLogE = 0;
    float fZenith = 0;
    float fAzimuth = 0;
    float fXfirst = 0;
    float fX0 = 0;
    float fXmax = 0;
    float fNmax = 0;
    float fP1 = 0;
    float fP2 = 0;
    float fP3 = 0;
    float fChi2 = 0;
    int fNX = 0;
    std::vector<float> fX;
    std::vector<float> fN;
    std::vector<float> fdEdX;
    std::vector<float> fNmu;
    std::vector<float> fNgam;
    std::vector<float> fNele;
    std::vector<float> fMuProd;
    float fGroundEnergy[3] = { 0, 0, 0 };
  };

}

#endif
