#ifndef _io_GaisserHillasParameters_ROOT_h_
#define _io_GaisserHillasParameters_ROOT_h_

#include <TObject.h>

namespace evt {
  class VGaisserHillasParameter;
}

namespace io {

  /**
     Persisted Gaisser-Hillas fit: one flat record for the two-, four- and
     six-parameter forms, told apart by fGHtype. fA holds lambda in the
     four-parameter form and A in the six-parameter form. The correlations
     are kept in the file only; reading gives a fit with its default ones.
  */
  class GaisserHillasParameters_ROOT : public TObject {
  public:
    enum GHtype {
      eUndefined = 0,
      e2Parameter = 1,
      e4Parameter = 2,
      e6Parameter = 3
    };

    GaisserHillasParameters_ROOT();
    /// Copy in; `gh` must not be null.
    GaisserHillasParameters_ROOT(const evt::VGaisserHillasParameter* gh);
    virtual ~GaisserHillasParameters_ROOT() { }

    /**
       Makes a new fit of the stored form (a two-parameter one for any
       form it does not know), fills it and hands it over in `*gh`; the
       caller owns it. 0.
    */
    int Fill(evt::VGaisserHillasParameter** gh) const;

    GHtype GetGHtype() const { return GHtype(fGHtype); }

  private:
    friend struct ShowerRecordTestAccess;

    Double_t fXMax;
    Double_t fXMaxError;
    Double_t fXZero;
    Double_t fXZeroError;
    Double_t fNMax;
    Double_t fNMaxError;
    Double_t fA;
    Double_t fAError;
    Double_t fB;
    Double_t fBError;
    Double_t fC;
    Double_t fCError;
    Double_t fRhoNMaxXMax;
    Double_t fRhoNMaxA;
    Double_t fRhoNMaxX0;
    Double_t fRhoXMaxA;
    Double_t fRhoXMaxX0;
    Double_t fRhoAX0;
    Double_t fChiSqr;
    UInt_t fNdof;
    Int_t fGHtype;
    Bool_t fIsdEdXProfile;

    ClassDefOverride(GaisserHillasParameters_ROOT, 6)
  };

}

#endif
