#ifndef _io_EventFile_h_
#define _io_EventFile_h_

#include <io/Mode.h>
#include <io/Status.h>
#include <io/StreamerSwitch.h>
#include <io/Type.h>

#include <string>

namespace evt {
  class Event;
}

namespace io {

  class VEventFile;

  /**
    The library's front door: names a file, an access mode and a file kind,
    and owns the file object of that kind, to which it forwards every
    operation. Reading, writing and positioning before a file object exists
    raise utl::IOFailureException.
  */
  class EventFile {
  public:
    /// A handle without file object; Open makes one.
    explicit EventFile(Type type);

    /// Makes the file object of the type, which opens the file.
    EventFile(const std::string& filename, Mode mode, Type type,
              const StreamerSwitch& streamerSwitch = defaultSwitch);

    /// Closes the file and releases the file object.
    ~EventFile();

    /// Opens the file once: through a new file object when there is none,
    /// else through the one the handle has.
    void Open(std::string filename, Mode mode);

    /// Closes the file; the file object is kept for a later Open.
    void Close();

    void Write(const evt::Event& event);

    /// Resets the event to a freshly constructed one, then reads into it.
    Status Read(evt::Event& event);

    Status FindEvent(unsigned int eventId);
    Status GotoPosition(unsigned int position);

    /// The number of events of the file; -1 without file object.
    int GetNEvents();

    /// The file's absolute name; empty without file object.
    const std::string& GetFilename() const;

    Type GetType() const { return fType; }
    const StreamerSwitch& GetStreamerSwitch() const { return fStreamerSwitch; }

    static const StreamerSwitch defaultSwitch;

  private:
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    static VEventFile* Factory(const std::string& filename, Mode mode, Type type,
                               const StreamerSwitch& streamerSwitch);

    VEventFile& Checked(const char* operation) const;

    VEventFile* fVEventFile;
    Type fType;
    StreamerSwitch fStreamerSwitch;
  };

}

#endif
