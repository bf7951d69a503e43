/*
 * Gives tests direct hold of the data members of stored shower records, past the records' own
 * constructors and Fill. The functions are static and keep no state. Those returning a non-const
 * reference let a test read a stored value or overwrite it before Fill turns the record back into
 * a framework object; the others give a copy, a read-only view or a yes or no on whether a part is
 * set. A reference is good only while the record it came from lives.
 */
#ifndef _tests_showerrecords_ShowerRecordTestAccess_h_
#define _tests_showerrecords_ShowerRecordTestAccess_h_

// Reaches the members of stored shower records, to look at what is
// written and to build the records that only older or foreign files hold.

#include <io/GaisserHillasParameters_ROOT.h>
#include <io/MultipleGaisserHillasParameters_ROOT.h>
#include <io/ShowerFRecData_ROOT.h>
#include <io/ShowerRecData_ROOT.h>
#include <io/ShowerSRecData_ROOT.h>
#include <io/ShowerSimData_ROOT.h>

#include <array>

#include <vector>

namespace io {

  // The members are named directly, so each record has to let this struct reach them, and renaming
  // or retyping a stored member breaks the build here.
  struct ShowerRecordTestAccess {
    static Int_t& GHtype(GaisserHillasParameters_ROOT& r) { return r.fGHtype; }
    static Double_t& XZero(GaisserHillasParameters_ROOT& r) { return r.fXZero; }
    static Double_t& XZeroError(GaisserHillasParameters_ROOT& r) { return r.fXZeroError; }
    static Double_t& A(GaisserHillasParameters_ROOT& r) { return r.fA; }
    static Double_t& AError(GaisserHillasParameters_ROOT& r) { return r.fAError; }
    static Double_t& B(GaisserHillasParameters_ROOT& r) { return r.fB; }
    static Double_t& C(GaisserHillasParameters_ROOT& r) { return r.fC; }
    static Double_t& RhoNMaxXMax(GaisserHillasParameters_ROOT& r) { return r.fRhoNMaxXMax; }
    /// The five correlations of the four-parameter form, in stored order.
    static std::vector<double>
    FormCorrelations(const GaisserHillasParameters_ROOT& r)
    { return { r.fRhoNMaxA, r.fRhoNMaxX0, r.fRhoXMaxA, r.fRhoXMaxX0, r.fRhoAX0 }; }

    static Double_t& Chi2Improvement(MultipleGaisserHillasParameters_ROOT& r) { return r.fChi2Improvement; }
    static std::vector<GaisserHillasParameters_ROOT>& Fits(MultipleGaisserHillasParameters_ROOT& r)
    { return r.fGHParameters; }

    // Copies the fixed array element by element into a std::array, which can be compared as a
    // whole; a plain array member can be neither returned by value nor compared with ==.
    static std::array<Int_t, 3>
    Seed(const ShowerSRecData_ROOT& r)
    { return { r.fReconstructionSeed[0], r.fReconstructionSeed[1], r.fReconstructionSeed[2] }; }
    static Int_t& ShowerSizeType(ShowerSRecData_ROOT& r) { return r.fShowerSizeType; }
    static Double_t& S1000(ShowerSRecData_ROOT& r) { return r.fS1000; }
    static UInt_t& CoreNanosecond(ShowerSRecData_ROOT& r) { return r.fCoreTime_GPSNanoSecond; }
    // The member itself is converted to bool, so this tells whether the part is set and nothing
    // about its contents.
    static bool HasLDF(const ShowerSRecData_ROOT& r) { return r.fLDF; }
    static bool HasRiseTime(const ShowerSRecData_ROOT& r) { return r.fRiseTime1000; }
    static bool HasFootprint(const ShowerSRecData_ROOT& r) { return r.fFootprintData; }

    static const std::map<int, double>& EmEnergyErrors(const ShowerFRecData_ROOT& r) { return r.fEmEnergyErrors; }
    // Overload for changing the map in place; a const record picks the read-only one above.
    static std::map<int, double>& EmEnergyErrors(ShowerFRecData_ROOT& r) { return r.fEmEnergyErrors; }
    static std::map<int, double>& TotalEnergyErrors(ShowerFRecData_ROOT& r) { return r.fTotalEnergyErrors; }
    static const std::vector<UShort_t>& StationIds(const ShowerFRecData_ROOT& r) { return r.fStationIds; }
    static bool HasMultipleFits(const ShowerFRecData_ROOT& r) { return r.fMultipleGHParameters; }
    static bool HasCherenkovPhotons(const ShowerFRecData_ROOT& r) { return r.fCherenkovPhotons; }
    static UInt_t& CoreNanosecond(ShowerFRecData_ROOT& r) { return r.fCoreTime_GPSNanoSecond; }

    static UInt_t& TimeSecond(ShowerSimData_ROOT& r) { return r.fTimeStamp_s; }
    static UInt_t& TimeNanosecond(ShowerSimData_ROOT& r) { return r.fTimeStamp_ns; }
    /// Which of the six stored profiles are set, in stored order.
    static std::vector<bool>
    StoredProfiles(const ShowerSimData_ROOT& r)
    {
      // The order is charged, muon, gamma, electron, muon production, energy deposit. A shower
      // with only the charged and dE/dX profiles gives true, false, false, false, false, true.
      return { r.fLongitudinalProfile != nullptr, r.fLongitudinalMuonProfile != nullptr,
               r.fLongitudinalGammaProfile != nullptr, r.fLongitudinalElectronProfile != nullptr,
               r.fLongitudinalMuonProdProfile != nullptr, r.fdEdX != nullptr };
    }
    /// Which of the four photon sets are set, in stored order.
    static std::vector<bool>
    StoredPhotonSets(const ShowerSimData_ROOT& r)
    {
      return { r.fFluorescencePhotons != nullptr, r.fCherenkovPhotons != nullptr,
               r.fCherenkovBeamPhotons != nullptr, r.fCherenkovBeamProductionPhotons != nullptr };
    }
    // Returns the pointer by reference, so a test can install a set of its own. Assigning through
    // it frees nothing: the slot should be empty before, as it is for a shower without photons.
    static MultiTabulatedFunction_ROOT*& FluorescencePhotons(ShowerSimData_ROOT& r) { return r.fFluorescencePhotons; }

    static bool HasFRec(const ShowerRecData_ROOT& r) { return r.fShowerFRecData; }
    static bool HasSRec(const ShowerRecData_ROOT& r) { return r.fShowerSRecData; }
  };

}

#endif
