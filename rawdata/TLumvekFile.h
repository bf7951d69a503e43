#ifndef _rawdata_TLumvekFile_h_
#define _rawdata_TLumvekFile_h_

#include <rawdata/KeyedRecords.h>

#include <TFile.h>

class TLumvek;
class TLumvekHeader;

/**
  A file of raw events of one eye: a ROOT file holding one TLumvek per key,
  read in the order they were written. The file keeps the index of the
  next event to read.

  A file that cannot be opened is a zombie (IsZombie()), as every TFile.
*/
class TLumvekFile : public TFile {
public:
  /// `option` as for TFile: "read", "new", "recreate" or "update".
  TLumvekFile(const char* name, Option_t* option = "", const char* title = "", Int_t compress = 1);
  virtual ~TLumvekFile();

  void Close(Option_t* option = "") override;

  Int_t GetNEvents() const { return Int_t(fEvents.GetSize()); }

  /// Reads the event at the next index into `event` and advances the
  /// index; false when no event is left. A damaged event raises
  /// utl::IOFailureException.
  Bool_t ReadEvent(TLumvek* event);
  /**
    Reads the header of the event at the next index and advances the
    index; false when no event is left. A null `*header` is set to a
    header that the file owns (valid while the file lives) and that later
    calls refill; a header of the caller's is filled.
  */
  Bool_t ReadEventHeader(TLumvekHeader** header);
  /// Appends the event; false (and an error logged) when the file cannot
  /// take it.
  Bool_t WriteEvent(const TLumvek* event);

  /// The next read takes the event at index n; nothing is read.
  void Seek(const unsigned int n) { fNextEvent = n; }
  void Rewind() { Seek(0); }

private:
  TLumvekFile(const TLumvekFile&) = delete;
  TLumvekFile& operator=(const TLumvekFile&) = delete;

  /// The event at the next index (owned by the caller), null past the last
  /// one; the index advances.
  TLumvek* ReadNext();

  KeyedRecords fEvents;
  unsigned int fNextEvent;
  TLumvekHeader* fHeader;
};

#endif
