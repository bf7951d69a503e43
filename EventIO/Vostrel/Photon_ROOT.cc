/*
 * Stores a utl::Photon as a ROOT record and restores it. Weight, source, wavelength and time are
 * held by value, while position and direction are child records that the photon record owns and
 * deletes. The copy constructor therefore duplicates both children, and assignment swaps them with
 * those of a temporary copy.
 */
#include <io/Photon_ROOT.h>

#include <TClass.h>

#include <io/Point_ROOT.h>
#include <io/Vector_ROOT.h>

#include <EventIO/Vostrel/OwnedRecords.h>

#include <utl/Photon.h>
#include <utl/Point.h>
#include <utl/Vector.h>

ClassImp(io::Photon_ROOT)
ClassDictionary(io::Photon_ROOT)
{
  BaseClass(TObject);
  DataMember(fWeight, "");
  DataMember(fSource, "");
  DataMember(fWavelength, "");
  DataMember(fPosition, "");
  DataMember(fDirection, "");
  DataMember(fTime, "");
}

namespace io {

  Photon_ROOT::Photon_ROOT(const utl::Photon* const photon) :
    fWeight(photon->GetWeight()),
    fSource(photon->GetSource()),
    fWavelength(photon->GetWavelength()),
    fPosition(nullptr),
    fDirection(nullptr),
    fTime(photon->GetTime().GetInterval())
  {
    // Named locals give the child constructors an object whose address can be taken; they read the
    // coordinates at once and keep no pointer to it.
    const utl::Point position = photon->GetPosition();
    const utl::Vector direction = photon->GetDirection();
    fPosition = new Point_ROOT(&position);
    fDirection = new Vector_ROOT(&direction);
  }


  Photon_ROOT::Photon_ROOT(const Photon_ROOT& other) :
    TObject(other),
    fWeight(other.fWeight),
    fSource(other.fSource),
    fWavelength(other.fWavelength),
    fPosition(OwnedRecords::Copy(other.fPosition)),
    fDirection(OwnedRecords::Copy(other.fDirection)),
    fTime(other.fTime)
  { }


  Photon_ROOT::~Photon_ROOT()
  {
    delete fPosition;
    delete fDirection;
  }


  Photon_ROOT&
  Photon_ROOT::operator=(const Photon_ROOT& other)
  {
    if (this != &other) {
      Photon_ROOT copy(other);
      TObject::operator=(other);
      fWeight = copy.fWeight;
      fSource = copy.fSource;
      fWavelength = copy.fWavelength;
      // The swap hands the old child to the temporary, whose destructor frees it at the end of the
      // block.
      std::swap(fPosition, copy.fPosition);
      std::swap(fDirection, copy.fDirection);
      fTime = copy.fTime;
    }
    return *this;
  }


  int
  Photon_ROOT::Fill(utl::Photon* const photon)
  {
    photon->SetWeight(fWeight);
    photon->SetSource(fSource);
    photon->SetWavelength(fWavelength);
    // Without a position record the photon receives a default-constructed point, not the position
    // it had before; the direction is treated likewise.
    utl::Point position;
    if (fPosition)
      fPosition->Fill(&position);
    photon->SetPosition(position);
    utl::Vector direction;
    if (fDirection)
      fDirection->Fill(&direction);
    photon->SetDirection(direction);
    photon->SetTime(utl::TimeInterval(fTime));
    return 0;
  }

}
