/*
 * Reads simulated showers from a Seneca file into an evt::Event, one shower for each Read. The
 * parser member holds the open file and its position, and the iterator member points to that same
 * parser, so Read copies only header values and leaves the ground particles to be drawn from the
 * file later. A file has to be opened, through the second constructor or Open, before Read can
 * succeed. Failing to open and trying to write raise utl::IOFailureException, while reading and
 * seeking report through their return values.
 */
#include <io/SenecaShowerFile.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>
#include <utl/IOFailureException.h>
#include <utl/ShowerParticleList.h>

using namespace std;

namespace io {

  namespace {

    const double kGeV = 1e9;

    [[noreturn]] void
    Raise(const string& text)
    {
      throw utl::IOFailureException("Seneca IO Exception: " + text + "\n");
    }

  }


  SenecaShowerFile::SenecaShowerFile()
  {
    // No file is open yet at this point; Read attaches the parser again once it stands at an
    // event.
    fSenecaParticleIterator.SetSenecaFileParser(&fFileParser);
  }


  SenecaShowerFile::SenecaShowerFile(const string& name, const Mode mode) :
    SenecaShowerFile()
  {
    Open(name, mode);
  }


  void
  SenecaShowerFile::Open(const string& name, const Mode mode)
  {
    if (fFileParser.OpenSenecaFile(name, mode) != eSuccess)
      Raise("Could not open " + name + ".");
  }


  void
  SenecaShowerFile::Close()
  {
    fFileParser.CloseSenecaFile();
  }


  void
  SenecaShowerFile::Write(const evt::Event&)
  {
    Raise("Cannot write to Seneca files.");
  }


  Status
  SenecaShowerFile::Read(evt::Event& event)
  {
    // A file in a bad state is reported before the event is touched.
    Status status = fFileParser.FileStatus();
    if (status != eSuccess)
      return status;

    if (!event.HasSimShower())
      event.MakeSimShower();
    evt::ShowerSimData& shower = event.GetSimShower();

    // If there is no further event to read, the status goes to the caller, but the event may by
    // now hold a new, still unfilled sim shower.
    status = fFileParser.GetNextEvent();
    if (status != eSuccess)
      return status;

    const SenecaEventHeaderRecord& header = *fFileParser.GetCurrentEventHeader();
    shower.SetPrimaryParticle(SenecaParticleIDToNorix(header.ID0));
    // An E0 of 1e8 is stored as 1e17.
    shower.SetEnergy(header.E0 * kGeV);
    shower.SetZenith(header.Theta);
    shower.SetAzimuth(header.Phi);
    shower.SetShowerNumber(fFileParser.GetCurrentEvent());
    shower.SetShowerRunId("1");

    if (!shower.HasGroundParticles())
      shower.MakeGroundParticles();
    // Has to follow GetNextEvent, because attaching notes the parser's current position as the one
    // Rewind goes back to.
    if (CreateSenecaFileParticleIterator() != eSuccess)
      return eFail;
    // The shower is handed the address of this object's only iterator, which the next Read sets to
    // another start.
    shower.GetGroundParticles().SetFileInterface(&fSenecaParticleIterator);
    return eSuccess;
  }


  Status
  SenecaShowerFile::FindEvent(const unsigned int n)
  {
    return fFileParser.GotoEvent(n);
  }


  Status
  SenecaShowerFile::GotoPosition(const unsigned int p)
  {
    return fFileParser.GotoPosition(p);
  }


  int
  SenecaShowerFile::GetNEvents()
  {
    return fFileParser.GetNumberEvents();
  }


  Status
  SenecaShowerFile::CreateSenecaFileParticleIterator()
  {
    return fSenecaParticleIterator.SetSenecaFileParser(&fFileParser);
  }


  // Gives the PDG code of the primary, for example 1120 to 2212 for a proton. The list is shorter
  // than the one for ground particles: 20 or -1120 are known there but give 0 here.
  int
  SenecaShowerFile::SenecaParticleIDToNorix(const int code)
  {
    switch (code) {
    case 10: return 22;
    case 12: return 11;
    case -12: return -11;
    case 14: return 13;
    case -14: return -13;
    case 110: return 111;
    case 120: return 211;
    case -120: return -211;
    case 130: return 321;
    case -130: return -321;
    case 220: return 221;
    case 1120: return 2212;
    case 1220: return 2112;
    case 2130: return 3122;
    default: return 0;
    }
  }

}
