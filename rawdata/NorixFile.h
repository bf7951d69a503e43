#ifndef _rawdata_NorixFile_h_
#define _rawdata_NorixFile_h_

#include <rawdata/KeyedRecords.h>

#include <cstddef>
#include <string>
#include <vector>

class NorixEvent;
class TFile;

/**
  A file of combined raw events: ROOT files holding one NorixEvent per key,
  read in the order they were written. Opened for reading, it reads the
  files opened one after another; opened for writing, one file takes the
  events.
*/
class NorixFile {
public:
  enum Mode {
    eRead = 0,
    /// Creates the file; an existing file is refused.
    eWrite = 1,
    /// Adds to the events of an existing file (creating it when absent).
    eAppend = 2
  };

  enum Status {
    eSuccess = 0,
    eFailure = 1,
    eEOF = 2
  };

  /// No file.
  NorixFile();
  ~NorixFile();

  /**
    eRead adds the file to those read in turn; a writing mode first closes
    what is open. eFailure when the file cannot be opened.
  */
  Status Open(const std::string& name, Mode mode);
  /// Fills `event` with the next event: eEOF after the last one, eFailure
  /// when a record cannot be read (the next call goes on after it) or no
  /// file is open for reading.
  Status ReadNext(NorixEvent& event);
  /// Appends the event; with `flush` the file is brought up to date on
  /// disk at once. eFailure (and an error logged) when it cannot be written.
  Status Write(const NorixEvent& event, bool flush);
  /// Closes the files; raises utl::IOFailureException when one of them
  /// cannot be completed on disk.
  void Close();

private:
  NorixFile(const NorixFile&) = delete;
  NorixFile& operator=(const NorixFile&) = delete;

  /// Index of the events of the file at fCurrentFile.
  void IndexCurrentFile();

  std::vector<TFile*> fFiles;
  std::size_t fCurrentFile;
  /// The events of the file at fCurrentFile (reading) or of the file
  /// written (writing), and the position of the next one to read.
  KeyedRecords fEvents;
  std::size_t fNextEvent;
  Mode fMode;
};

#endif
