/*
 * Registers the weather arrays, zeroes them in a new record and copies them element by element.
 */
#include <rawdata/WimbMeteo.h>

#include <algorithm>

ClassImp(WimbMeteo)
ClassDictionary(WimbMeteo)
{
  DataMember(Pressure, "");
  DataMember(Temperature, "");
  DataMember(Humidity, "");
  DataMember(DayPressure, "");
  DataMember(DayTemperature, "");
  DataMember(DayHumidity, "");
}


WimbMeteo::WimbMeteo() :
  Pressure(), Temperature(), Humidity(), DayPressure(), DayTemperature(), DayHumidity()
{ }


// The copy constructor does not initialise the arrays but calls this operator, so an array left
// out here would be indeterminate in a copy, not 0.
WimbMeteo&
WimbMeteo::operator=(const WimbMeteo& other)
{
  std::copy(other.Pressure, other.Pressure + kNSites, Pressure);
  std::copy(other.Temperature, other.Temperature + kNSites, Temperature);
  std::copy(other.Humidity, other.Humidity + kNSites, Humidity);
  std::copy(other.DayPressure, other.DayPressure + kNSites, DayPressure);
  std::copy(other.DayTemperature, other.DayTemperature + kNSites, DayTemperature);
  std::copy(other.DayHumidity, other.DayHumidity + kNSites, DayHumidity);
  return *this;
}
