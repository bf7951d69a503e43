/*
 * Carries the wavelength and polarization of a laser between evt::LaserData and a ROOT record, the
 * constructor copying in and Fill copying back.
 */
#include <io/LaserData_ROOT.h>

#include <EventIO/Shower/ShowerRecordTools.h>

#include <evt/LaserData.h>

#include <TClass.h>

ClassImp(io::LaserData_ROOT)
ClassDictionary(io::LaserData_ROOT)
{
  BaseClass(TObject);
  DataMember(fLaserWavelength, "");
  DataMember(fPolarizationStatus, "");
  DataMember(fPolarizationVector, "");
}

namespace io {

  LaserData_ROOT::LaserData_ROOT() :
    fLaserWavelength(0),
    fPolarizationStatus(false)
  { }


  // The laser must not be null, since the initializers dereference it at once.
  LaserData_ROOT::LaserData_ROOT(const evt::LaserData* const laser) :
    fLaserWavelength(laser->GetLaserWavelength()),
    fPolarizationStatus(laser->IsPolarized()),
    fPolarizationVector(&laser->GetPolarizationVector())
  { }


  int
  LaserData_ROOT::Fill(evt::LaserData* const laser)
    const
  {
    laser->SetLaserWavelength(fLaserWavelength);
    laser->SetPolarizationStatus(fPolarizationStatus);
    // The vector is restored whatever the polarization status is, after conversion from its record
    // form.
    laser->SetPolarizationVector(ShowerRecordTools::MakeVector(fPolarizationVector));
    return 0;
  }

}
