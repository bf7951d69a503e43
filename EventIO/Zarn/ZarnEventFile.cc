/*
 * Reads and writes raw fluorescence events as one ROOT file per eye, held in a map keyed by eye
 * number. Reading opens a single named file and learns its eye from the first event; writing opens
 * nothing until Write meets an eye, then derives that eye's file name from the given one. Read
 * takes the next event of each open file, stores it in the raw event and converts it into the
 * FEvent with operator<<. Directory guards keep ROOT's current directory unchanged for the caller.
 */
#include <io/ZarnEventFile.h>

#include <io/VROOTFile.h>
#include <io/ZarnToVostrelEventConverter.h>

#include <EventIO/Interface/CurrentDirectoryGuard.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/TLumvek.h>
#include <rawdata/TLumvekFile.h>
#include <rawdata/TLumvekHeader.h>

#include <evt/Event.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <RootIOException.h>

#include <algorithm>

namespace {

  /// The output name cut before its last "." (only a "." of the file's own
  /// name, not of a folder), then ".eye", the eye number and ".root".
  std::string
  EyeFileName(const std::string& filename, const unsigned int eye)
  {
    const std::string::size_type dot = filename.rfind('.');
    const std::string::size_type slash = filename.rfind('/');
    // In "out/run.root" the dot at 7 follows the slash at 3, so eye 2 gets "out/run.eye2.root". In
    // "run.1/data" the dot at 3 comes before the slash at 5, so nothing is cut and the result is
    // "run.1/data.eye2.root".
    const bool cut = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (cut ? filename.substr(0, dot) : filename) + ".eye" + std::to_string(eye) + ".root";
  }


  /// Opens an eye file, leaving the current directory as it was; null
  /// when it cannot be opened.
  std::unique_ptr<TLumvekFile>
  OpenEyeFile(const std::string& name, const io::Mode mode)
  {
    const io::CurrentDirectoryGuard guard;
    std::unique_ptr<TLumvekFile> file(new TLumvekFile(name.c_str(), io::VROOTFile::GetRootMode(mode).c_str(), "", 1));
    if (file->IsZombie())
      file.reset();
    return file;
  }

}


namespace io {

  ZarnEventFile::ZarnEventFile() :
    fCurLumvek(new TLumvek)
  { }


  ZarnEventFile::ZarnEventFile(const std::string& filename, const Mode mode) :
    fCurLumvek(new TLumvek)
  {
    Open(filename, mode);
  }


  ZarnEventFile::~ZarnEventFile()
  {
    // Each eye file closes itself as it goes.
    const CurrentDirectoryGuard guard;
    // Cleared by hand because members are destroyed after the body, when the guard is already
    // gone.
    fLumvekFile.clear();
  }


  void
  ZarnEventFile::Open(const std::string& filename, const Mode mode)
  {
    // The eye files' names derive from the name as the caller gave it.
    fFilename = filename;
    fMode = mode;
    // Eye numbers are not known before an event arrives, so in the other modes
    // GetEyeFileForWriting opens the files later.
    if (mode != eRead)
      return;

    const CurrentDirectoryGuard guard;
    std::unique_ptr<TLumvekFile> file = OpenEyeFile(filename, eRead);
    if (!file)
      throw utl::IOFailureException("Unable to open file " + filename);
    // The eye number is read from the first event.
    TLumvek first;
    if (!file->GetNEvents() || !file->ReadEvent(&first))
      throw utl::IOFailureException("File is empty " + filename);
    // Reading the first event moved the file on; without the rewind, the first Read would skip it.
    file->Rewind();
    fLumvekFile[first.GetEventHeader()->GetEyeNo()] = std::move(file);
  }


  void
  ZarnEventFile::Close()
  {
    const CurrentDirectoryGuard guard;
    std::string failure;
    // A file that fails to close does not keep the others open: the message is saved, the last one
    // replacing any before it, and thrown once all files are closed and the map is empty.
    for (auto& eyeFile : fLumvekFile) {
      try {
        eyeFile.second->Close("");
      } catch (const rootio::RootIOException& e) {
        failure = std::string("Cannot complete ") + eyeFile.second->GetName() + ": " + e.what();
      }
    }
    fLumvekFile.clear();
    if (!failure.empty())
      throw utl::IOFailureException(failure);
  }


  TLumvekFile&
  ZarnEventFile::GetEyeFileForWriting(const unsigned int eye)
  {
    // Indexing the map inserts a null entry for a new eye. It is erased if the file cannot be
    // opened, since the other methods dereference every entry without a test; a later Write for
    // that eye tries again.
    std::unique_ptr<TLumvekFile>& file = fLumvekFile[eye];
    if (!file) {
      const std::string name = EyeFileName(fFilename, eye);
      file = OpenEyeFile(name, fMode);
      if (!file) {
        fLumvekFile.erase(eye);
        throw utl::IOFailureException("Unable to open file " + name);
      }
    }
    return *file;
  }


  void
  ZarnEventFile::Write(const evt::Event& event)
  {
    if (fMode == eRead) {
      LOG_ERROR("File is ReadOnly");
      throw utl::IOFailureException("File is Read Only");
    }
    // An event without raw eyes is no error, and no eye file is created for it.
    if (!event.HasRawEvent() || event.GetRawEvent().EyesBegin() == event.GetRawEvent().EyesEnd()) {
      LOG_INFO("No raw FD event to write");
      return;
    }
    const CurrentDirectoryGuard guard;
    const NorixEvent& raw = event.GetRawEvent();
    for (auto eye = raw.EyesBegin(); eye != raw.EyesEnd(); ++eye) {
      TLumvekFile& file = GetEyeFileForWriting(eye->GetEventHeader()->GetEyeNo());
      // A failure stops the loop, but the eyes before it have already been written to their files.
      if (!file.WriteEvent(&*eye))
        throw utl::IOFailureException(std::string("Cannot write raw eye event into ") + file.GetName());
    }
  }


  // Any damaged eye makes the result eFail, even though the other eyes have been entered in the
  // event. Otherwise one eye read is enough for eSuccess, so with two files of which one is at its
  // end the other still counts; eEOF means that no file had an event left.
  Status
  ZarnEventFile::Read(evt::Event& event)
  {
    const CurrentDirectoryGuard guard;
    unsigned int read = 0;
    bool failed = false;
    for (auto& eyeFile : fLumvekFile) {
      if (!event.HasFEvent())
        event.MakeFEvent();
      // One buffer serves all files and calls, so what the previous eye left in it is cleared
      // first.
      fCurLumvek->Clear("");
      // A damaged event of one eye does not stop the others: every eye
      // file moves on, so that the next Read takes the next event of each.
      try {
        if (!eyeFile.second->ReadEvent(fCurLumvek.get()))
          continue;
      } catch (const utl::IOFailureException& e) {
        LOG_ERROR(e.what());
        failed = true;
        continue;
      }
      const unsigned int eye = fCurLumvek->GetEventHeader()->GetEyeNo();
      if (!event.HasRawEvent())
        event.MakeRawEvent();
      NorixEvent& raw = event.GetRawEvent();
      const auto same = std::find_if(raw.EyesBegin(), raw.EyesEnd(), [eye](const TLumvek& e) {
        return e.GetEventHeader()->GetEyeNo() == eye;
      });
      // An event that already holds this eye gets its raw data replaced, so an eye number is not
      // entered a second time in the raw event.
      if (same != raw.EyesEnd())
        *same = *fCurLumvek;
      else
        raw.PushEvent(*fCurLumvek);
      event << *fCurLumvek;
      ++read;
    }
    if (failed)
      return eFail;
    return read ? eSuccess : eEOF;
  }


  Status
  ZarnEventFile::FindEvent(const unsigned int id)
  {
    const CurrentDirectoryGuard guard;
    for (auto& eyeFile : fLumvekFile) {
      TLumvekFile& file = *eyeFile.second;
      file.Rewind();
      TLumvekHeader* header = nullptr;
      // The index also advances past headers that cannot be read, so it stays equal to the
      // position in the file: if header 2 is damaged and header 3 matches, Seek gets 3.
      for (unsigned int index = 0;; ++index) {
        try {
          if (!file.ReadEventHeader(&header))
            break;
        } catch (const utl::IOFailureException& e) {
          LOG_ERROR(e.what());
          continue;
        }
        if (header->GetEventNo() == id) {
          file.Seek(index);
          return eSuccess;
        }
      }
    }
    return eFail;
  }


  Status
  ZarnEventFile::GotoPosition(const unsigned int index)
  {
    for (auto& eyeFile : fLumvekFile)
      eyeFile.second->Seek(index);
    return eSuccess;
  }


  // The smallest count is returned, so each index below it exists in every eye file: counts of 5
  // and 3 give 3. The test for an empty map protects the use of begin().
  int
  ZarnEventFile::GetNEvents()
  {
    if (fLumvekFile.empty())
      return 0;
    int n = fLumvekFile.begin()->second->GetNEvents();
    for (const auto& eyeFile : fLumvekFile)
      n = std::min(n, eyeFile.second->GetNEvents());
    return n;
  }

}
