#ifndef _io_KEMBEventFile_h_
#define _io_KEMBEventFile_h_

#include <io/VROOTFile.h>

#include <string>

namespace io {

  /**
    A raw file of the central surface-detector data acquisition: a ROOT
    file holding one raw surface-detector event (WimbEvent) per key of its
    top directory, named by WimbEvent::Key() and written with compression
    level 7. Keys are read in the order of the directory's list of keys.

    Reading fills the event's raw part and the event and surface-detector
    headers; the stations are converted only on request
    (evt::ConvertWimbToEvent). Writing stores the raw part's
    surface-detector part.

    ROOT's current directory is the same before and after every operation.
  */
  class KEMBEventFile : public VROOTFile {
  public:
    KEMBEventFile();
    /// Opens the file (failures raise utl::IOFailureException).
    KEMBEventFile(const std::string& filename, Mode mode);
    virtual ~KEMBEventFile();

    /// Closes an open file first; in the writing modes the file gets
    /// compression level 7.
    void Open(const std::string& filename, Mode mode) override;
    /// Closes and releases the ROOT file; nothing happens without one.
    void Close() override;
    /**
      Adds one key holding the raw part's surface-detector part. Its
      Key() sets a KeyId of 0 to the raw Id: the caller's raw part
      changes. An event without raw surface-detector part writes nothing
      (logged). Raises utl::IOFailureException in the mode eRead and when
      the file cannot take the event.
    */
    void Write(const evt::Event& event) override;
    /**
      The event of the key at the current position (that key itself, with
      its own cycle): eSuccess; eEOF past the last key or at a key of
      another class (the position stays); eFail, logged, for a key whose
      event cannot be read (the position moves past it). Raises
      utl::IOFailureException in the writing modes.
    */
    Status Read(evt::Event& event) override;
    /// Positions at the first key whose identifier (the decimal number
    /// before the first "#") is `id`: eSuccess, else eEOF at the end.
    Status FindEvent(unsigned int id) override;
    /// eSuccess at a key position, eEOF (position unchanged) beyond.
    Status GotoPosition(unsigned int index) override;
    /// The number of keys; 0 without an open file.
    int GetNEvents() override;

    static constexpr int kCompressionLevel = 7;

  private:
    KEMBEventFile(const KEMBEventFile&) = delete;
    KEMBEventFile& operator=(const KEMBEventFile&) = delete;

    void ReleaseFile();

    /// When reading: the index of the next key; when writing: the events
    /// written since opening; -1 without an open file.
    int fCurrentEvent;
  };

}

#endif
