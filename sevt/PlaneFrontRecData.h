/*
 * Carries the outcome of a plane front fit as plain values, all zero until the setters are called.
 */
#ifndef _sevt_PlaneFrontRecData_h_
#define _sevt_PlaneFrontRecData_h_

namespace sevt {

  /// Result of fitting a plane shower front to the station times
  class PlaneFrontRecData {
  public:
    PlaneFrontRecData() : fTimeResidualSpread(0), fChi2(0), fNdof(0) { }

    double GetTimeResidualSpread() const { return fTimeResidualSpread; }
    void SetTimeResidualSpread(const double spread) { fTimeResidualSpread = spread; }

    double GetChi2() const { return fChi2; }
    int GetNdof() const { return fNdof; }
    // Sets both at once, so that a chi2 is not left beside the ndof of an earlier fit.
    void SetChi2(const double chi2, const int ndof) { fChi2 = chi2; fNdof = ndof; }

  private:
    double fTimeResidualSpread;
    double fChi2;
    int fNdof;
  };

}

#endif
