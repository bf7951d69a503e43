#ifndef _io_ZarnEventFile_h_
#define _io_ZarnEventFile_h_

#include <io/VEventFile.h>

#include <map>
#include <memory>
#include <string>

class TLumvek;
class TLumvekFile;

namespace io {

  /**
    The raw files of the fluorescence data acquisition: one file of raw
    eye events (TLumvekFile) per eye.

    Reading: every Open adds the file of one more eye (a second file of
    the same eye replaces the first); each Read takes the next event of
    every eye file, in ascending eye number, into the event's raw part and
    enters it into the fluorescence part. Writing: each raw eye event of
    an event goes to the file of its eye, made on first use and named from
    the file name: cut at its last "." (when that comes after the last
    "/"), then ".eye", the eye number and ".root".

    ROOT's current directory is the same before and after every operation.
  */
  class ZarnEventFile : public VEventFile {
  public:
    ZarnEventFile();
    /// Opens the file (failures raise utl::IOFailureException).
    ZarnEventFile(const std::string& filename, Mode mode);
    virtual ~ZarnEventFile();

    /**
      Keeps the name as given and the mode. In the mode eRead the eye file
      is opened and registered under the eye number of its first event;
      utl::IOFailureException when it cannot be opened, holds no event or
      its first event cannot be read.
    */
    void Open(const std::string& filename, Mode mode) override;
    /// Closes every eye file; utl::IOFailureException when one of them
    /// cannot be completed (the others are still closed).
    void Close() override;
    /**
      Appends every raw eye event of the event to the file of its eye.
      Raises utl::IOFailureException in the mode eRead, when an eye file
      cannot be made and when it cannot take the event. An event without
      raw eye events writes nothing (logged).
    */
    void Write(const evt::Event& event) override;
    /// eSuccess when an eye file gave an event, eEOF when none did, eFail
    /// (logged) when an eye file's event cannot be read; every eye file
    /// moves on by one event.
    Status Read(evt::Event& event) override;
    /**
      Positions the first eye file (in ascending eye number) that holds
      the event number at that event: eSuccess; eFail when none does. The
      eye files searched before it are left at their end.
    */
    Status FindEvent(unsigned int id) override;
    /// Every eye file reads its event at `index` next; eSuccess.
    Status GotoPosition(unsigned int index) override;
    /// The smallest number of events of the eye files; 0 without any.
    int GetNEvents() override;

  private:
    ZarnEventFile(const ZarnEventFile&) = delete;
    ZarnEventFile& operator=(const ZarnEventFile&) = delete;

    /// The eye file for writing eye `eye`, made when missing.
    TLumvekFile& GetEyeFileForWriting(unsigned int eye);

    /// By ascending eye number: the order of reading, searching and
    /// positioning.
    std::map<unsigned int, std::unique_ptr<TLumvekFile>> fLumvekFile;
    /// The buffer of every read.
    std::unique_ptr<TLumvek> fCurLumvek;
  };

}

#endif
