/*
 * Stores a Gaisser-Hillas profile fit with ROOT, using one flat record for the 2, 4 and 6
 * parameter forms. The converting constructor finds the form from the dynamic type of the fit and
 * notes it in fGHtype. Fill later goes by that tag to create an object of the matching class.
 * Fields that a form doesn't have stay at zero.
 */
#include <io/GaisserHillasParameters_ROOT.h>

#include <evt/GaisserHillas2Parameter.h>
#include <evt/GaisserHillas4Parameter.h>
#include <evt/GaisserHillas6Parameter.h>

#include <TClass.h>

ClassImp(io::GaisserHillasParameters_ROOT)
ClassDictionary(io::GaisserHillasParameters_ROOT)
{
  BaseClass(TObject);
  DataMember(fXMax, "");
  DataMember(fXMaxError, "");
  DataMember(fXZero, "");
  DataMember(fXZeroError, "");
  DataMember(fNMax, "");
  DataMember(fNMaxError, "");
  // Shared by two forms: lambda in a 4 parameter fit, A in a 6 parameter one. fGHtype has to be
  // checked before the value is interpreted.
  DataMember(fA, "");
  DataMember(fAError, "");
  DataMember(fB, "");
  DataMember(fBError, "");
  DataMember(fC, "");
  DataMember(fCError, "");
  DataMember(fRhoNMaxXMax, "");
  // This correlation and the four after it are taken only from a 4 parameter fit and are 0 for the
  // other forms.
  DataMember(fRhoNMaxA, "");
  DataMember(fRhoNMaxX0, "");
  DataMember(fRhoXMaxA, "");
  DataMember(fRhoXMaxX0, "");
  DataMember(fRhoAX0, "");
  DataMember(fChiSqr, "");
  DataMember(fNdof, "");
  DataMember(fGHtype, "");
  DataMember(fIsdEdXProfile, "");
}

namespace io {

  // ROOT needs a default constructor to create the object before it reads the members. The
  // converting constructor also relies on these zeros for fields it doesn't set.
  GaisserHillasParameters_ROOT::GaisserHillasParameters_ROOT() :
    fXMax(0), fXMaxError(0),
    fXZero(0), fXZeroError(0),
    fNMax(0), fNMaxError(0),
    fA(0), fAError(0),
    fB(0), fBError(0),
    fC(0), fCError(0),
    fRhoNMaxXMax(0),
    fRhoNMaxA(0), fRhoNMaxX0(0), fRhoXMaxA(0), fRhoXMaxX0(0), fRhoAX0(0),
    fChiSqr(0), fNdof(0),
    fGHtype(eUndefined),
    fIsdEdXProfile(false)
  { }


  // The fit must not be null. If its class is none of the three tested below, the common values
  // are still kept and fGHtype stays eUndefined.
  GaisserHillasParameters_ROOT::GaisserHillasParameters_ROOT(const evt::VGaisserHillasParameter* const gh) :
    GaisserHillasParameters_ROOT()
  {
    // These getters belong to the base class, so they work before the form is known.
    fXMax = gh->GetXMax();
    fXMaxError = gh->GetXMaxError();
    fNMax = gh->GetNMax();
    fNMaxError = gh->GetNMaxError();
    fRhoNMaxXMax = gh->GetNMaxXMaxCorrelation();
    fChiSqr = gh->GetChiSquare();
    fNdof = gh->GetNdof();
    fIsdEdXProfile = gh->IsdEdXProfile();

    // Nothing more to copy, since the 2 parameter form is covered by the common values.
    if (dynamic_cast<const evt::GaisserHillas2Parameter*>(gh)) {
      fGHtype = e2Parameter;
    } else if (const auto* const gh4 = dynamic_cast<const evt::GaisserHillas4Parameter*>(gh)) {
      fGHtype = e4Parameter;
      fXZero = gh4->GetXZero();
      fXZeroError = gh4->GetXZeroError();
      fA = gh4->GetLambda();
      fAError = gh4->GetLambdaError();
      fRhoNMaxA = gh4->GetNMaxLambdaCorrelation();
      fRhoNMaxX0 = gh4->GetNMaxX0Correlation();
      fRhoXMaxA = gh4->GetXMaxLambdaCorrelation();
      fRhoXMaxX0 = gh4->GetXMaxX0Correlation();
      fRhoAX0 = gh4->GetLambdaX0Correlation();
    } else if (const auto* const gh6 = dynamic_cast<const evt::GaisserHillas6Parameter*>(gh)) {
      fGHtype = e6Parameter;
      fXZero = gh6->GetXZero();
      fXZeroError = gh6->GetXZeroError();
      fA = gh6->GetA();
      fAError = gh6->GetAError();
      fB = gh6->GetB();
      fBError = gh6->GetBError();
      fC = gh6->GetC();
      fCError = gh6->GetCError();
    }
  }


  // Creates the fit with new and passes ownership to the caller through *gh. The old value of *gh
  // is overwritten without being deleted, so it should not own anything.
  int
  GaisserHillasParameters_ROOT::Fill(evt::VGaisserHillasParameter** const gh)
    const
  {
    evt::VGaisserHillasParameter* fit = nullptr;
    switch (fGHtype) {
    case e4Parameter: {
      auto* const gh4 = new evt::GaisserHillas4Parameter;
      gh4->SetXZero(fXZero, fXZeroError);
      gh4->SetLambda(fA, fAError);
      fit = gh4;
      break;
    }
    case e6Parameter: {
      auto* const gh6 = new evt::GaisserHillas6Parameter;
      gh6->SetXZero(fXZero, fXZeroError);
      gh6->SetA(fA, fAError);
      gh6->SetB(fB, fBError);
      gh6->SetC(fC, fCError);
      fit = gh6;
      break;
    }
    // Both e2Parameter and eUndefined end here, so a fit object is made for every tag.
    default:
      // also what files with a form unknown to this reader give
      fit = new evt::GaisserHillas2Parameter;
      break;
    }
    // The values common to the forms are set once, through the base class, after the switch has
    // chosen the object.
    fit->SetXMax(fXMax, fXMaxError);
    fit->SetNMax(fNMax, fNMaxError, fIsdEdXProfile);
    fit->SetChiSquare(fChiSqr, fNdof);
    *gh = fit;
    return 0;
  }

}
