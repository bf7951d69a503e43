/*
 * Copies pressure, temperature and humidity values, and their day counterparts, unchanged between
 * sevt::Meteo and a ROOT record. The constructor and Fill must pair each member with the same
 * quantity, as nothing here would notice a swap.
 */
#include <io/Meteo_ROOT.h>

#include <sevt/Meteo.h>

#include <TClass.h>

ClassImp(io::Meteo_ROOT)
ClassDictionary(io::Meteo_ROOT)
{
  BaseClass(TObject);
  DataMember(fPressure, "");
  DataMember(fTemperature, "");
  DataMember(fHumidity, "");
  DataMember(fDayPressure, "");
  DataMember(fDayTemperature, "");
  DataMember(fDayHumidity, "");
}

namespace io {

  Meteo_ROOT::Meteo_ROOT(const sevt::Meteo* const meteo) :
    fPressure(meteo->GetPressures()),
    fTemperature(meteo->GetTemperatures()),
    fHumidity(meteo->GetHumidities()),
    fDayPressure(meteo->GetDayPressures()),
    fDayTemperature(meteo->GetDayTemperatures()),
    fDayHumidity(meteo->GetDayHumidities())
  { }


  // The six members are passed on without comparing their lengths, and the result is always 0.
  int
  Meteo_ROOT::Fill(sevt::Meteo* const meteo)
    const
  {
    meteo->SetPressures(fPressure);
    meteo->SetTemperatures(fTemperature);
    meteo->SetHumidities(fHumidity);
    meteo->SetDayPressures(fDayPressure);
    meteo->SetDayTemperatures(fDayTemperature);
    meteo->SetDayHumidities(fDayHumidity);
    return 0;
  }

}
