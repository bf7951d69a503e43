/*
 * Reads and writes the events of one eye through an index of the file's keys. The constructor
 * builds the index, ReadNext serves both ReadEvent and ReadEventHeader and moves the shared
 * position, and WriteEvent appends without moving it. Read failures are raised as
 * utl::IOFailureException, whereas write failures are logged and returned as false.
 */
#include <rawdata/TLumvekFile.h>

#include <rawdata/TLumvek.h>
#include <rawdata/TLumvekHeader.h>

#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <RootIOException.h>
#include <TClass.h>

#include <memory>
#include <string>


TLumvekFile::TLumvekFile(const char* const name, Option_t* const option, const char* const title,
                         const Int_t compress) :
  TFile(name, option, title, compress),
  fEvents(TLumvek::Class(), "event"),
  fNextEvent(0),
  fHeader(nullptr)
{
  // A zombie has no usable directory; its index stays empty, so reads report no event left.
  if (!IsZombie())
    fEvents.Index(*this);
}


TLumvekFile::~TLumvekFile()
{
  fEvents.Clear();
  delete fHeader;
}


void
TLumvekFile::Close(Option_t* const option)
{
  // Closing the file invalidates the keys, so the index must be emptied first; later reads then
  // find no event.
  fEvents.Clear();
  TFile::Close(option);
}


TLumvek*
TLumvekFile::ReadNext()
{
  // Also covers a Seek beyond the end: index 10 in a file of 4 events gives null.
  if (fNextEvent >= fEvents.GetSize())
    return nullptr;
  try {
    TLumvek* const event = static_cast<TLumvek*>(fEvents.Read(fNextEvent));
    ++fNextEvent;
    return event;
  } catch (const rootio::RootIOException& e) {
    // past the damaged event, so that reading can go on after the report
    ++fNextEvent;
    throw utl::IOFailureException(std::string("Cannot read eye event from ") + GetName() + ": " + e.what());
  }
}


Bool_t
TLumvekFile::ReadEvent(TLumvek* const event)
{
  const std::unique_ptr<TLumvek> read(ReadNext());
  if (!read)
    return false;
  *event = *read;
  return true;
}


Bool_t
TLumvekFile::ReadEventHeader(TLumvekHeader** const header)
{
  // The whole event is read and then discarded, so this also skips the event for ReadEvent.
  const std::unique_ptr<TLumvek> read(ReadNext());
  if (!read)
    return false;
  if (!*header) {
    if (!fHeader)
      fHeader = new TLumvekHeader;
    *header = fHeader;
  }
  **header = *read->GetEventHeader();
  return true;
}


Bool_t
TLumvekFile::WriteEvent(const TLumvek* const event)
{
  try {
    if (fEvents.Append(*this, *event))
      return true;
  } catch (const rootio::RootIOException& e) {
    LOG_ERROR(std::string("Cannot write eye event into ") + GetName() + ": " + e.what());
    return false;
  }
  LOG_ERROR(std::string("Cannot write eye event into ") + GetName());
  return false;
}
