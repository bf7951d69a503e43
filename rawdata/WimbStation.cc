/*
 * Manages the five part records that a station owns through raw pointers, and registers the
 * station's members. Copying makes new parts, moving hands over the pointers and leaves null
 * behind, and DeleteParts() is the common way to free them. A new part has to be added to the
 * constructors, the move assignment, DeleteParts() and the dictionary, or it leaks, is lost or is
 * shared by two owners.
 */
#include <rawdata/WimbStation.h>

#include <rawdata/WimbCalib.h>
#include <rawdata/WimbFadc.h>
#include <rawdata/WimbGps.h>
#include <rawdata/WimbHisto.h>
#include <rawdata/WimbPMQuality.h>

#include <utility>

ClassImp(WimbStation)
ClassDictionary(WimbStation)
{
  DataMember(Error, "");
  DataMember(Id, "");
  DataMember(T2LifeA, "");
  DataMember(T2LifeB, "");
  DataMember(Name, "");
  DataMember(Easting, "");
  DataMember(Northing, "");
  DataMember(Height, "");
  DataMember(Trigger, "");
  DataMember(Gps, "");
  DataMember(Histo, "");
  DataMember(Calib, "");
  DataMember(Fadc, "");
  DataMember(PMQuality, "");
}

namespace {

  // An absent part stays absent in the copy. Part must be a complete type here, hence the includes
  // of the part headers.
  template<class Part>
  Part*
  CopyOf(const Part* const part)
  {
    return part ? new Part(*part) : nullptr;
  }

  // Takes the pointer by reference so that it can clear the source; otherwise both stations would
  // delete the same part.
  template<class Part>
  Part*
  Take(Part*& part)
  {
    Part* const taken = part;
    part = nullptr;
    return taken;
  }

}


WimbStation::WimbStation() :
  Error(0), Id(0), T2LifeA(0), T2LifeB(0), Easting(0), Northing(0), Height(0),
  Gps(nullptr), Histo(nullptr), Calib(nullptr), Fadc(nullptr), PMQuality(nullptr)
{ }


WimbStation::WimbStation(const WimbStation& other) :
  Error(other.Error), Id(other.Id), T2LifeA(other.T2LifeA), T2LifeB(other.T2LifeB),
  Name(other.Name), Easting(other.Easting), Northing(other.Northing), Height(other.Height),
  Trigger(other.Trigger),
  Gps(nullptr), Histo(nullptr), Calib(nullptr), Fadc(nullptr), PMQuality(nullptr)
{
  // If an allocation throws, the destructor does not run for the half-built station, so the parts
  // made so far are freed here. The null pointers set above let DeleteParts() run at whatever step
  // the copying stopped.
  try {
    Gps = CopyOf(other.Gps);
    Histo = CopyOf(other.Histo);
    Calib = CopyOf(other.Calib);
    Fadc = CopyOf(other.Fadc);
    PMQuality = CopyOf(other.PMQuality);
  } catch (...) {
    DeleteParts();
    throw;
  }
}


// Being noexcept lets a growing std::vector of stations move them instead of copying their parts.
WimbStation::WimbStation(WimbStation&& other) noexcept :
  Error(other.Error), Id(other.Id), T2LifeA(other.T2LifeA), T2LifeB(other.T2LifeB),
  Name(std::move(other.Name)), Easting(other.Easting), Northing(other.Northing), Height(other.Height),
  Trigger(std::move(other.Trigger)),
  Gps(Take(other.Gps)), Histo(Take(other.Histo)), Calib(Take(other.Calib)), Fadc(Take(other.Fadc)),
  PMQuality(Take(other.PMQuality))
{ }


WimbStation::~WimbStation()
{
  DeleteParts();
}


WimbStation&
WimbStation::operator=(const WimbStation& other)
{
  if (this != &other) {
    // The copying that can throw is done before this station changes, so a failure leaves it as it
    // was.
    WimbStation copy(other);
    *this = std::move(copy);
  }
  return *this;
}


WimbStation&
WimbStation::operator=(WimbStation&& other) noexcept
{
  // Without this test a self-move would delete the parts and then take null pointers.
  if (this != &other) {
    DeleteParts();
    Error = other.Error;
    Id = other.Id;
    T2LifeA = other.T2LifeA;
    T2LifeB = other.T2LifeB;
    Name = std::move(other.Name);
    Easting = other.Easting;
    Northing = other.Northing;
    Height = other.Height;
    Trigger = std::move(other.Trigger);
    Gps = Take(other.Gps);
    Histo = Take(other.Histo);
    Calib = Take(other.Calib);
    Fadc = Take(other.Fadc);
    PMQuality = Take(other.PMQuality);
  }
  return *this;
}


void
WimbStation::DeleteParts()
{
  // Deleting null does nothing, and clearing each pointer makes a second call harmless.
  delete Gps;
  Gps = nullptr;
  delete Histo;
  Histo = nullptr;
  delete Calib;
  Calib = nullptr;
  delete Fadc;
  Fadc = nullptr;
  delete PMQuality;
  PMQuality = nullptr;
}
