#ifndef _io_IoNorixEventFile_h_
#define _io_IoNorixEventFile_h_

#include <io/VEventFile.h>

#include <rawdata/NorixFile.h>

#include <memory>
#include <string>

namespace io {

  /**
    The observatory's combined raw-event files (NorixFile): each event
    holds the raw surface-detector event and the raw events of the eyes
    that took part.

    Reading puts the combined event into the event's raw part, enters its
    eyes into the fluorescence part and sets the event identifier
    ("norix_" and the combined identifier, then "__sd_" and the
    surface-detector identifier when there is that part) and time (the
    central trigger's, else the earliest eye's); the stations are not
    converted. Writing stores the raw part, but not the surface-detector
    events without trigger that have no eye with trigger data. The file
    cannot be positioned.
  */
  class IoNorixEventFile : public VEventFile {
  public:
    IoNorixEventFile();
    /// Opens the file (failures raise utl::IOFailureException).
    IoNorixEventFile(const std::string& filename, Mode mode);
    virtual ~IoNorixEventFile();

    /**
      Closes an open file first. eRead reads, eWrite makes a new file and
      refuses an existing one, eNew replaces an existing file, eAppend
      adds to it. utl::IOFailureException "Could not open file" when the
      file cannot be opened.
    */
    void Open(const std::string& filename, Mode mode) override;
    /// utl::IOFailureException when the file cannot be completed.
    void Close() override;
    /// Raises utl::IOFailureException in the mode eRead and when the file
    /// cannot take the event; events it leaves out are logged.
    void Write(const evt::Event& event) override;
    /// eSuccess, eEOF after the last event (or without a file), eFail when
    /// the event cannot be read; the event is then unchanged.
    Status Read(evt::Event& event) override;
    /// eFail: the file cannot be positioned.
    Status FindEvent(unsigned int id) override;
    /// eFail: the file cannot be positioned.
    Status GotoPosition(unsigned int index) override;
    /// 0: the file does not know its number of events.
    int GetNEvents() override;

    static NorixFile::Mode ConvertMode(Mode mode);

  private:
    IoNorixEventFile(const IoNorixEventFile&) = delete;
    IoNorixEventFile& operator=(const IoNorixEventFile&) = delete;

    std::unique_ptr<NorixFile> fNorixFile;
  };

}

#endif
