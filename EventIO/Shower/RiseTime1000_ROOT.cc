/*
 * Mirrors evt::RiseTime1000 in a flat ROOT record: the constructor reads each value through its
 * getter and Fill hands them back through the framework's grouped setters. No pointers are held,
 * so the record owns nothing that needs releasing.
 */
#include <io/RiseTime1000_ROOT.h>

#include <evt/RiseTime1000.h>

#include <TClass.h>

ClassImp(io::RiseTime1000_ROOT)
ClassDictionary(io::RiseTime1000_ROOT)
{
  BaseClass(TObject);
  DataMember(fRiseTime1000, "");
  DataMember(fRiseTime1000Error, "");
  DataMember(fChi2, "");
  DataMember(fNdof, "");
  DataMember(fAlpha, "");
  DataMember(fBeta, "");
  DataMember(fXmax, "");
  DataMember(fXmaxErrorUp, "");
  DataMember(fXmaxErrorDown, "");
}

namespace io {

  RiseTime1000_ROOT::RiseTime1000_ROOT() :
    fRiseTime1000(0), fRiseTime1000Error(0),
    fChi2(0), fNdof(0),
    fAlpha(0), fBeta(0),
    fXmax(0), fXmaxErrorUp(0), fXmaxErrorDown(0)
  { }


  // Requires a non-null riseTime; there is no check before the getters are called.
  RiseTime1000_ROOT::RiseTime1000_ROOT(const evt::RiseTime1000* const riseTime) :
    fRiseTime1000(riseTime->GetRiseTime1000()),
    fRiseTime1000Error(riseTime->GetRiseTime1000Error()),
    fChi2(riseTime->GetChi2()),
    fNdof(riseTime->GetNdof()),
    fAlpha(riseTime->GetAlpha()),
    fBeta(riseTime->GetBeta()),
    fXmax(riseTime->GetXmax()),
    fXmaxErrorUp(riseTime->GetXmaxErrorUp()),
    fXmaxErrorDown(riseTime->GetXmaxErrorDown())
  { }


  int
  RiseTime1000_ROOT::Fill(evt::RiseTime1000* const riseTime)
    const
  {
    // A value and its error go back in one call, as do the other pairs below, so the nine fields
    // need four setters.
    riseTime->SetRiseTime1000(fRiseTime1000, fRiseTime1000Error);
    riseTime->SetChi2Ndof(fChi2, fNdof);
    riseTime->SetAlphaBeta(fAlpha, fBeta);
    // The upper error comes before the lower one; swapping them would compile without complaint.
    riseTime->SetXmax(fXmax, fXmaxErrorUp, fXmaxErrorDown);
    return 0;
  }

}
