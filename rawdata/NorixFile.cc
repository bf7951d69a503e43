/*
 * Reads combined raw events from a chain of ROOT files, or writes them to a single one. Open adds
 * to the chain, and ReadNext walks the index of the current file and moves to the next file when
 * it runs out. Write appends through the same index, so the mode decides which of the two is
 * allowed. Close drops the index, deletes the files and returns the object to its initial state,
 * ready for another Open.
 */
#include <rawdata/NorixFile.h>

#include <rawdata/NorixEvent.h>

#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <RootIOException.h>
#include <TClass.h>
#include <TFile.h>

#include <memory>

namespace {

  const char* const kKeyPrefix = "event";

  const char*
  RootOption(const NorixFile::Mode mode)
  {
    switch (mode) {
    case NorixFile::eWrite: return "new";
    case NorixFile::eAppend: return "update";
    default: return "read";
    }
  }

}


NorixFile::NorixFile() :
  fCurrentFile(0),
  fEvents(NorixEvent::Class(), kKeyPrefix),
  fNextEvent(0),
  fMode(eRead)
{ }


NorixFile::~NorixFile()
{
  // An exception leaving a destructor would end the program, so a failed close is logged instead.
  try {
    Close();
  } catch (const utl::IOFailureException& e) {
    LOG_ERROR(e.GetMessage());
  }
}


NorixFile::Status
NorixFile::Open(const std::string& name, const Mode mode)
{
  // Only a read following a read keeps the open files. After this Close the mode is eRead, which
  // also holds if the opening below fails.
  if (mode != eRead || fMode != eRead)
    Close();
  std::unique_ptr<TFile> file(new TFile(name.c_str(), RootOption(mode)));
  if (file->IsZombie())
    return eFailure;
  fMode = mode;
  fFiles.push_back(file.release());
  // Later files are indexed when ReadNext reaches them; indexing one now would lose the place in
  // the current file.
  if (fFiles.size() == 1)
    IndexCurrentFile();
  return eSuccess;
}


void
NorixFile::IndexCurrentFile()
{
  fEvents.Index(*fFiles[fCurrentFile]);
  fNextEvent = 0;
}


NorixFile::Status
NorixFile::ReadNext(NorixEvent& event)
{
  if (fMode != eRead || fFiles.empty())
    return eFailure;
  // A loop rather than a single test, so that files without events are passed over. At eEOF the
  // position stays put, and a file opened for reading afterwards is still read.
  while (fNextEvent >= fEvents.GetSize()) {
    if (fCurrentFile + 1 >= fFiles.size())
      return eEOF;
    ++fCurrentFile;
    IndexCurrentFile();
  }
  // Advanced before the read: if record 2 is damaged, this call fails and the next one takes
  // record 3.
  const std::size_t i = fNextEvent++;
  try {
    const std::unique_ptr<TObject> read(fEvents.Read(i));
    event = static_cast<const NorixEvent&>(*read);
  } catch (const rootio::RootIOException& e) {
    LOG_ERROR(std::string("Cannot read raw event from ") + fFiles[fCurrentFile]->GetName() + ": " + e.what());
    return eFailure;
  }
  return eSuccess;
}


NorixFile::Status
NorixFile::Write(const NorixEvent& event, const bool flush)
{
  if (fMode == eRead || fFiles.empty())
    return eFailure;
  TFile& file = *fFiles.back();
  try {
    if (fEvents.Append(file, event)) {
      if (flush)
        file.Write();
      return eSuccess;
    }
  } catch (const rootio::RootIOException& e) {
    LOG_ERROR(std::string("Cannot write raw event into ") + file.GetName() + ": " + e.what());
    return eFailure;
  }
  LOG_ERROR(std::string("Cannot write raw event into ") + file.GetName());
  return eFailure;
}


void
NorixFile::Close()
{
  // The index points to keys that belong to the files, so it goes first.
  fEvents.Clear();
  std::string failure;
  for (TFile* const file : fFiles) {
    try {
      file->Close();
    } catch (const rootio::RootIOException& e) {
      // Kept until all files are deleted and the members reset; if several files fail, the last
      // message is raised.
      failure = std::string("Cannot complete ") + file->GetName() + ": " + e.what();
    }
    delete file;
  }
  fFiles.clear();
  fCurrentFile = 0;
  fNextEvent = 0;
  fMode = eRead;
  if (!failure.empty())
    throw utl::IOFailureException(failure);
}
