/*
 * Puts one front before the shower and event file formats: a Type picks the format class, and
 * calls go on to the VEventFile object made for it. Factory makes that object, in the constructor
 * that takes a file name or at the first Open, and EventFile owns it until its destructor. Write,
 * Read, FindEvent and GotoPosition reach it through Checked, which throws when there is none.
 * Close keeps the object, so a later Open uses it again.
 */
#include <io/AiresShowerFile.h>
#include <io/ArtificialShowerFile.h>
#include <io/CONEXFile.h>
#include <io/CONEXRandomFile.h>
#include <io/CorsikaShowerFile.h>
#include <io/EventFile.h>
#include <io/IoNorixEventFile.h>
#include <io/KEMBEventFile.h>
#include <io/SenecaShowerFile.h>
#include <io/VEventFile.h>
#include <io/VostrelROOTFile.h>
#include <io/ZarnEventFile.h>

#include <evt/Event.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <exception>

namespace io {

  const StreamerSwitch EventFile::defaultSwitch;


  // No file object exists yet; the type and the default switch wait here for the Factory call in
  // the first Open.
  EventFile::EventFile(const Type type) :
    fVEventFile(nullptr),
    fType(type),
    fStreamerSwitch(defaultSwitch)
  { }


  EventFile::EventFile(const std::string& filename, const Mode mode, const Type type,
                       const StreamerSwitch& streamerSwitch) :
    fVEventFile(Factory(filename, mode, type, streamerSwitch)),
    fType(type),
    fStreamerSwitch(streamerSwitch)
  { }


  EventFile::~EventFile()
  {
    if (!fVEventFile)
      return;
    // A destructor must not let an exception out: that would end the process.
    try {
      fVEventFile->Close();
    } catch (const std::exception& e) {
      LOG_ERROR(std::string("Closing ") + fVEventFile->GetFilename() + " failed: " + e.what());
    } catch (...) {
      LOG_ERROR("Closing " + fVEventFile->GetFilename() + " failed");
    }
    delete fVEventFile;
  }


  void
  EventFile::Open(const std::string filename, const Mode mode)
  {
    // An existing object is opened again, its format unchanged. If Factory throws, the pointer
    // stays null and Open can be tried again.
    if (fVEventFile)
      fVEventFile->Open(filename, mode);
    else
      fVEventFile = Factory(filename, mode, fType, fStreamerSwitch);
  }


  void
  EventFile::Close()
  {
    if (fVEventFile)
      fVEventFile->Close();
  }


  void
  EventFile::Write(const evt::Event& event)
  {
    Checked("Write").Write(event);
  }


  Status
  EventFile::Read(evt::Event& event)
  {
    VEventFile& file = Checked("Read");
    // Reclaim gets the event while it still has its old contents, which the next line drops. The
    // reader then fills an empty event, so nothing of the previous one is mixed in.
    file.Reclaim(event);
    event = evt::Event();
    return file.Read(event);
  }


  Status
  EventFile::FindEvent(const unsigned int eventId)
  {
    return Checked("FindEvent").FindEvent(eventId);
  }


  Status
  EventFile::GotoPosition(const unsigned int position)
  {
    return Checked("GotoPosition").GotoPosition(position);
  }


  int
  EventFile::GetNEvents()
  {
    // -1 means that no file object exists, not that the file is empty.
    return fVEventFile ? fVEventFile->GetNEvents() : -1;
  }


  const std::string&
  EventFile::GetFilename()
    const
  {
    // Made on the heap and not deleted, so the reference stays valid even while static objects are
    // destroyed.
    static const std::string* const noName = new std::string;
    return fVEventFile ? fVEventFile->GetFilename() : *noName;
  }


  VEventFile&
  EventFile::Checked(const char* const operation)
    const
  {
    if (!fVEventFile)
      throw utl::IOFailureException(std::string("Open file before calling ") + operation + "()");
    return *fVEventFile;
  }


  // The only place that names the file classes, one line for each kind.
  VEventFile*
  EventFile::Factory(const std::string& filename, const Mode mode, const Type type,
                     const StreamerSwitch& streamerSwitch)
  {
    switch (type) {
    case eVostrel:     return new VostrelROOTFile(filename, mode, streamerSwitch);
    case eZarn:        return new ZarnEventFile(filename, mode);
    case eKemb:        return new KEMBEventFile(filename, mode);
    case eCorsika:     return new CorsikaShowerFile(filename, mode, true);
    case eAires:       return new AiresShowerFile(filename, mode);
    case eIoNorix:     return new IoNorixEventFile(filename, mode);
    case eCONEX:       return new CONEXFile(filename, mode);
    case eCONEXRandom: return new CONEXRandomFile(filename, mode);
    case eSeneca:      return new SenecaShowerFile(filename, mode);
    case eArtificial:  return new ArtificialShowerFile(filename, mode);
    case eUnknownType: break;
    }
    // Reached for eUnknownType and for a value that matches no case, so callers never get a null
    // pointer.
    throw utl::IOFailureException("Unknown file type specified");
  }

}
