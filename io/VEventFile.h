#ifndef _io_VEventFile_h_
#define _io_VEventFile_h_

#include <io/Mode.h>
#include <io/Status.h>

#include <string>

namespace evt {
  class Event;
}

namespace io {

  /**
    Interface of every event-file class. A file object's constructor opens
    its file; io::EventFile reaches it only through these operations.
  */
  class VEventFile {
  public:
    VEventFile();
    VEventFile(const std::string& filename, Mode mode);
    virtual ~VEventFile();

    virtual void Open(const std::string& filename, Mode mode) = 0;
    virtual void Close() = 0;
    virtual void Write(const evt::Event& event) = 0;
    virtual Status Read(evt::Event& event) = 0;
    virtual Status FindEvent(unsigned int eventId) = 0;
    virtual Status GotoPosition(unsigned int position) = 0;
    virtual int GetNEvents() = 0;
    /// Called with an event just before io::EventFile resets it for the
    /// next Read: a file may take back storage it handed over to it, so
    /// the next Read need not make it again. The event is reset right after
    /// whatever this does. Default: nothing.
    virtual void Reclaim(evt::Event& /*spent*/) { }

    /// The file's name in absolute form.
    const std::string& GetFilename() const { return fFilename; }

  protected:
    /// Stores the absolute form of filename and the mode; touches no file.
    int DefaultOpen(const std::string& filename, Mode mode);

    /// Guard for the start of Write: logs and answers -1 for a file opened
    /// for reading, else 0.
    int DefaultWrite(const evt::Event& event);

    VEventFile(const VEventFile&) = delete;
    VEventFile& operator=(const VEventFile&) = delete;

    std::string fFilename;
    Mode fMode;
  };

}

#endif
