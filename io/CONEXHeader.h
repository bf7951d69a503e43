#ifndef _io_CONEXHeader_h_
#define _io_CONEXHeader_h_

namespace io {

  /**
    The run description of a CONEX file (entry 0 of its "Header" tree), as
    the readers keep it while the file is open. Energies in GeV, depths in
    g/cm^2, as the file holds them.
  */
  struct CONEXHeader {
    int fHighEnergyModel = 0;
    int fLowEnergyModel = 0;
    float fHighLowEnergy = 0;
    int fSeed = 0;
    int fParticleID = 0;
    float fVersion = 0;
    /// Slot for the output version; the readers leave it 0 and hand the
    /// output version on by itself.
    float fROOTVersion = 0;
    float fECutHadrons = 0;
    float fECutEM = 0;
    float fEThrHadrons = 0;
    float fEThrMuons = 0;
    float fEThrEM = 0;
    float fECutLongProfHadrons = 0;
    float fECutLongProfMuons = 0;
    float fECutLongProfElectrons = 0;
    float fECutLongProfPhotons = 0;
    /// Depth-bin width of outputs before version 2
    float fDelX = 0;
    /// Depth of the first bin of outputs before version 2
    float fFirstDepth = 0;
  };

}

#endif
