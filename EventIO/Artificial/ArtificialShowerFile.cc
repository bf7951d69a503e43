/*
 * Presents a configured, artificial shower as if it were a file holding a single event. Opening
 * only checks the mode and sets a flag, as the name is ignored. The first read takes the shower
 * parameters from the central configuration, fills the simulated shower and attaches a particle
 * iterator that produces the ground particles on demand; later reads report the end of the file.
 */
#include <io/ArtificialShowerFile.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>
#include <fwk/CentralConfig.h>
#include <utl/Branch.h>
#include <utl/IOFailureException.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>

using namespace std;

namespace io {

  namespace {

    [[noreturn]] void
    Raise(const string& text)
    {
      throw utl::IOFailureException("Artificial IO Exception: " + text + "\n");
    }


    void
    ReadIfPresent(const utl::Branch& branch, const char* const key, double& value)
    {
      const utl::Branch child = branch.GetChild(key);
      if (child)
        child.GetData(value);
    }

  }


  // These values stay in force for each key the configuration leaves out.
  ArtificialShowerFile::ArtificialShowerFile() :
    fPrimaryEnergy(1e19),
    fZenith(0),
    fAzimuth(0),
    fIsOpen(false),
    fReadEvents(0)
  { }


  ArtificialShowerFile::ArtificialShowerFile(const string& name, const Mode mode) :
    ArtificialShowerFile()
  {
    Open(name, mode);
  }


  void
  ArtificialShowerFile::Open(const string&, const Mode mode)
  {
    if (fIsOpen)
      Raise("ArtificiaFileShower has already been opened.");
    // Refused before the flag is set, so the object can still be opened for reading.
    if (mode == eWrite)
      Raise("Cannot write to Artificial files.");
    fIsOpen = true;
  }


  void
  ArtificialShowerFile::Write(const evt::Event&)
  {
    Raise("Cannot write to Artificial files.");
  }


  Status
  ArtificialShowerFile::Read(evt::Event& event)
  {
    if (fReadEvents > 0)
      return eEOF;

    // Has to come first: both the shower and the iterator take their angles from these members.
    ReadXMLParameters();

    if (!event.HasSimShower())
      event.MakeSimShower();
    evt::ShowerSimData& shower = event.GetSimShower();
    shower.SetPrimaryParticle(utl::Particle::eProton);
    shower.SetEnergy(fPrimaryEnergy);
    shower.SetZenith(fZenith);
    shower.SetAzimuth(fAzimuth);
    shower.SetShowerNumber(1);
    shower.SetShowerRunId("1");

    if (!shower.HasGroundParticles())
      shower.MakeGroundParticles();
    if (CreateArtificialShowerFileParticleIterator() != eSuccess)
      return eFail;
    // The list gets the address of a member, so this object must outlive the reading of the ground
    // particles.
    shower.GetGroundParticles().SetFileInterface(&fArtificialShowerFileParticleIterator);

    // Counted only at the end, so a read that throws on a bad configuration does not use up the
    // event.
    ++fReadEvents;
    return eSuccess;
  }


  int
  ArtificialShowerFile::GetNEvents()
  {
    if (!fIsOpen)
      Raise("ArtificiaFileShower is already closed.");
    return 1;
  }


  void
  ArtificialShowerFile::ReadXMLParameters()
  {
    const utl::Branch branch = fwk::CentralConfig::GetInstance()->GetTopBranch("ArtificialShowerFile");
    if (!branch)
      return;
    ReadIfPresent(branch, "PrimaryEnergy", fPrimaryEnergy);
    ReadIfPresent(branch, "PrimaryZenith", fZenith);
    ReadIfPresent(branch, "PrimaryAzimuth", fAzimuth);
  }


  Status
  ArtificialShowerFile::CreateArtificialShowerFileParticleIterator()
  {
    // A fresh iterator reads its own configuration and starts counting at 0. Its constructor sets
    // the shower angles to 0, so they must be passed on afterwards.
    fArtificialShowerFileParticleIterator = ArtificialShowerFileParticleIterator();
    fArtificialShowerFileParticleIterator.SetShowerZenith(fZenith);
    fArtificialShowerFileParticleIterator.SetShowerAzimuth(fAzimuth);
    return eSuccess;
  }

}
