#ifndef _tests_showerrecords_ShowerRecordTestAccess_h_
#define _tests_showerrecords_ShowerRecordTestAccess_h_

// Reaches the members of stored shower records, to look at what is
// written and to build the records that only older or foreign files hold.

#include <io/GaisserHillasParameters_ROOT.h>
#include <io/MultipleGaisserHillasParameters_ROOT.h>

#include <vector>

namespace io {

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
  };

}

#endif
