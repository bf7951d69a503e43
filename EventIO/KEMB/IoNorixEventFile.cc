/*
 * Reads and writes raw events through a NorixFile, in file order only: FindEvent and GotoPosition
 * fail whatever they are given. Write hands over the event's raw part unless IsSkipped rejects it;
 * Read copies the next raw event into the event, converts its eyes and then sets the header. Calls
 * on the NorixFile run under a CurrentDirectoryGuard, so the caller finds ROOT's current directory
 * unchanged. fNorixFile is null while no file is open.
 */
#include <io/IoNorixEventFile.h>

#include <io/ZarnToVostrelEventConverter.h>

#include <EventIO/Interface/CurrentDirectoryGuard.h>
#include <EventIO/KEMB/RawEventHeaders.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/WimbEvent.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <fevt/Eye.h>
#include <fevt/FEvent.h>
#include <sevt/EventTrigger.h>
#include <sevt/SEvent.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

  /// Whether one of the event's eyes has trigger data.
  bool
  IsFluorescenceEvent(const evt::Event& event)
  {
    if (!event.HasFEvent())
      return false;
    const fevt::FEvent& fdEvent = event.GetFEvent();
    return std::any_of(fdEvent.EyesBegin(), fdEvent.EyesEnd(),
                       [](const fevt::Eye& eye) { return eye.HasTriggerData(); });
  }


  /// Whether the event's raw part is left out of the file (logged).
  bool
  IsSkipped(const evt::Event& event)
  {
    // Events without a surface part, and those with fluorescence trigger data, are written
    // whatever the surface trigger says.
    if (!event.HasSEvent() || IsFluorescenceEvent(event))
      return false;
    const sevt::SEvent& sdEvent = event.GetSEvent();
    if (!sdEvent.HasTrigger()) {
      LOG_INFO("Non-existent sd-trigger, unable to stream to file.");
      return true;
    }
    if (sdEvent.GetTrigger().GetAlgorithm() == "None") {
      LOG_INFO("No trigger, skipping event in IoNorix. Use Vostrel-native for streaming.");
      return true;
    }
    return false;
  }

}


namespace io {

  IoNorixEventFile::IoNorixEventFile() { }


  IoNorixEventFile::IoNorixEventFile(const std::string& filename, const Mode mode) :
    VEventFile(filename, mode)
  {
    Open(filename, mode);
  }


  IoNorixEventFile::~IoNorixEventFile()
  {
    // NorixFile's own destructor closes it, reporting what fails.
    const CurrentDirectoryGuard guard;
    // Reset here, while the guard lives: left to the member's own destruction, the file would
    // close after the directory was put back.
    fNorixFile.reset();
  }


  NorixFile::Mode
  IoNorixEventFile::ConvertMode(const Mode mode)
  {
    switch (mode) {
    case eRead:
      return NorixFile::eRead;
    case eAppend:
      return NorixFile::eAppend;
    // Both give the same NorixFile mode; Open makes the difference by removing the old file first
    // for eNew.
    case eWrite:
    case eNew:
    default:
      return NorixFile::eWrite;
    }
  }


  void
  IoNorixEventFile::Open(const std::string& filename, const Mode mode)
  {
    if (fNorixFile)
      Close();
    DefaultOpen(filename, mode);
    const CurrentDirectoryGuard guard;
    // NorixFile's write mode refuses an existing file, so that eWrite
    // cannot lose one; eNew replaces it.
    if (mode == eNew && ::unlink(filename.c_str()) != 0 && errno != ENOENT)
      throw utl::IOFailureException("Could not open file");
    fNorixFile.reset(new NorixFile);
    if (fNorixFile->Open(filename, ConvertMode(mode)) != NorixFile::eSuccess) {
      // A file that failed to open is dropped, so later calls find no file instead of an unusable
      // one.
      fNorixFile.reset();
      throw utl::IOFailureException("Could not open file");
    }
  }


  void
  IoNorixEventFile::Close()
  {
    if (!fNorixFile)
      return;
    const CurrentDirectoryGuard guard;
    // Taken out of the member first, so that fNorixFile is null even if Close throws. Being
    // declared after the guard, the object is destroyed before the directory is put back.
    const std::unique_ptr<NorixFile> closing = std::move(fNorixFile);
    closing->Close();
  }


  void
  IoNorixEventFile::Write(const evt::Event& event)
  {
    // Tested before the null check: an object made without a file name starts in read mode, so
    // Write on it throws instead of returning silently.
    if (fMode == eRead) {
      LOG_ERROR("Attempted to write into read-only IoNorix event file.");
      throw utl::IOFailureException("Attempted to write into read-only IoNorix event file.");
    }
    if (!fNorixFile)
      return;
    if (!event.HasRawEvent()) {
      LOG_INFO("Non-existent RawEvent, unable to stream to file.");
      return;
    }
    if (IsSkipped(event))
      return;
    const CurrentDirectoryGuard guard;
    if (fNorixFile->Write(event.GetRawEvent(), false) != NorixFile::eSuccess)
      throw utl::IOFailureException("Cannot write the raw event into " + fFilename);
  }


  Status
  IoNorixEventFile::Read(evt::Event& event)
  {
    if (!fNorixFile)
      return eEOF;
    NorixEvent combined;
    {
      const CurrentDirectoryGuard guard;
      switch (fNorixFile->ReadNext(combined)) {
      case NorixFile::eSuccess:
        break;
      case NorixFile::eEOF:
        return eEOF;
      default:
        return eFail;
      }
    }

    // At the end of the file or on a failed read this point is not reached, and the event is left
    // untouched.
    if (!event.HasRawEvent())
      event.MakeRawEvent();
    event.GetRawEvent() = combined;
    for (auto eye = combined.EyesBegin(); eye != combined.EyesEnd(); ++eye)
      event << *eye;

    // Event 12 gets "norix_12"; with surface data it gets "norix_12__" followed by the part from
    // GetSdIdPart.
    std::string id = "norix_" + std::to_string(combined.Id());
    if (combined.HasSd()) {
      RawEventHeaders::SetSdHeaders(event, combined.Sd());
      id += "__" + RawEventHeaders::GetSdIdPart(combined.Sd());
    }
    // Set last, so that it replaces any id set by the steps above.
    event.GetHeader().SetId(id);
    return eSuccess;
  }


  Status
  IoNorixEventFile::FindEvent(const unsigned int /*id*/)
  {
    return eFail;
  }


  Status
  IoNorixEventFile::GotoPosition(const unsigned int /*index*/)
  {
    return eFail;
  }


  int
  IoNorixEventFile::GetNEvents()
  {
    // Not a count: the file may well hold events, so a reading loop has to go on until Read gives
    // eEOF.
    return 0;
  }

}
