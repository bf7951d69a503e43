/*
 * Converts a utl::Particle into a ROOT record and back, including its chain of parents. The
 * converting constructor copies plain values and allocates child records for name, direction,
 * position, parent and production point, and Fill rebuilds a particle from them. The record owns
 * these children through raw pointers, so the copy constructor, the destructor and Swap must each
 * handle every pointer member; assignment relies on all three.
 */
#include <io/Particle_ROOT.h>

#include <TClass.h>

#include <io/Point_ROOT.h>
#include <io/Vector_ROOT.h>

#include <EventIO/Vostrel/OwnedRecords.h>

#include <utl/Particle.h>
#include <utl/Point.h>
#include <utl/Vector.h>

#include <TObjString.h>

#include <utility>

ClassImp(io::Particle_ROOT)
ClassDictionary(io::Particle_ROOT)
{
  DataMember(fType, "");
  DataMember(fMass, "");
  DataMember(fName, "");
  DataMember(fSource, "");
  DataMember(fDirection, "");
  DataMember(fPosition, "");
  DataMember(fTime, "");
  DataMember(fWeight, "");
  DataMember(fEnergy, "");
  DataMember(fParent, "");
  DataMember(fProductionPoint, "");
}

namespace io {

  Particle_ROOT::Particle_ROOT() :
    fType(0), fMass(0), fName(nullptr), fSource(0), fDirection(nullptr), fPosition(nullptr),
    fTime(0), fWeight(0), fEnergy(0), fParent(nullptr), fProductionPoint(nullptr)
  { }


  // Recurses through GetParent until it meets a particle without a parent: a particle with a
  // parent and a grandparent yields three linked records. A null pointer marks an absent parent or
  // production point.
  Particle_ROOT::Particle_ROOT(const utl::Particle& particle) :
    fType(particle.GetType()),
    fMass(particle.GetMass()),
    fName(new TObjString(particle.GetName().c_str())),
    fSource(particle.GetSource()),
    fDirection(new Vector_ROOT(&particle.GetDirection())),
    fPosition(new Point_ROOT(&particle.GetPosition())),
    fTime(particle.GetTime().GetInterval()),
    fWeight(particle.GetWeight()),
    fEnergy(particle.GetKineticEnergy()),
    fParent(particle.HasParent() ? new Particle_ROOT(particle.GetParent()) : nullptr),
    fProductionPoint(particle.HasProductionPoint() ?
                     new Point_ROOT(&particle.GetProductionPoint()) : nullptr)
  { }


  Particle_ROOT::Particle_ROOT(const Particle_ROOT& other) :
    fType(other.fType),
    fMass(other.fMass),
    fName(OwnedRecords::Copy(other.fName)),
    fSource(other.fSource),
    fDirection(OwnedRecords::Copy(other.fDirection)),
    fPosition(OwnedRecords::Copy(other.fPosition)),
    fTime(other.fTime),
    fWeight(other.fWeight),
    fEnergy(other.fEnergy),
    fParent(OwnedRecords::Copy(other.fParent)),
    fProductionPoint(OwnedRecords::Copy(other.fProductionPoint))
  { }


  Particle_ROOT::~Particle_ROOT()
  {
    delete fName;
    delete fDirection;
    delete fPosition;
    // Deleting the parent record runs this destructor again, so the whole chain of ancestors goes
    // with it.
    delete fParent;
    delete fProductionPoint;
  }


  Particle_ROOT&
  Particle_ROOT::operator=(const Particle_ROOT& other)
  {
    if (this != &other) {
      // All allocation happens while the copy is made, so a throw there leaves this record
      // unchanged. After the swap the local copy destroys the old children.
      Particle_ROOT copy(other);
      Swap(copy);
    }
    return *this;
  }


  void
  Particle_ROOT::Swap(Particle_ROOT& other)
  {
    std::swap(fType, other.fType);
    std::swap(fMass, other.fMass);
    std::swap(fName, other.fName);
    std::swap(fSource, other.fSource);
    std::swap(fDirection, other.fDirection);
    std::swap(fPosition, other.fPosition);
    std::swap(fTime, other.fTime);
    std::swap(fWeight, other.fWeight);
    std::swap(fEnergy, other.fEnergy);
    std::swap(fParent, other.fParent);
    std::swap(fProductionPoint, other.fProductionPoint);
  }


  int
  Particle_ROOT::Fill(utl::Particle& particle)
  {
    utl::Vector direction;
    if (fDirection)
      fDirection->Fill(&direction);
    utl::Point position;
    if (fPosition)
      fPosition->Fill(&position);

    const utl::Particle stored(fType, utl::Particle::Source(fSource), position, direction,
                               utl::TimeInterval(fTime), fWeight, fEnergy);
    // Unless both records exist, the target keeps its own values, though a parent or production
    // point is still set below.
    if (fDirection && fPosition)
      particle = stored;

    if (fParent) {
      // A particle cannot be made without values: start the parent from
      // this record's own and let the parent record replace them.
      utl::Particle parent = stored;
      // The parent record's Fill also sets the grandparent on this local particle, so the chain is
      // complete before SetParent receives it.
      fParent->Fill(parent);
      particle.SetParent(parent);
    }

    if (fProductionPoint) {
      utl::Point productionPoint;
      fProductionPoint->Fill(&productionPoint);
      particle.SetProductionPoint(productionPoint);
    }
    return 0;
  }

}
