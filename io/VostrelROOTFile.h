#ifndef _io_VostrelROOTFile_h_
#define _io_VostrelROOTFile_h_

#include <io/StreamerSwitch.h>
#include <io/VROOTFile.h>

#include <string>

class TBranch;

namespace io {

  class Config_ROOT;
  class Event_ROOT;

  /**
     The framework's native event file: a ROOT file with the tree
     "NorixVostrel", one entry per event, holding the event record in the
     branch "Event" and the run's configuration text in the branch
     "Config". The tree and its branches are set up on the first Write,
     Read or GetNEvents.
  */
  class VostrelROOTFile : public VROOTFile {
  public:
    static const std::string kVostrelTreeName;
    static const std::string kVostrelBranchName;
    static const std::string kConfigBranchName;
    static const StreamerSwitch defaultSwitch;

    VostrelROOTFile();
    /// Opens the file (failures raise utl::IOFailureException).
    VostrelROOTFile(const std::string& filename, Mode mode, const StreamerSwitch& streamerSwitch);
    virtual ~VostrelROOTFile();

    void Open(std::string filename, Mode mode) { VROOTFile::Open(filename, mode); }

    /// Adds one entry; raises utl::IOFailureException when the file is
    /// open for reading or the tree cannot be set up.
    virtual void Write(const evt::Event& event) override;
    /// The next entry into `event`: eSuccess, eEOF after the last one,
    /// eFail when the tree is missing or the entry cannot be read.
    virtual Status Read(evt::Event& event) override;
    /// Takes back into the file's record the profile points Read handed
    /// over to `spent`, which is about to be reset.
    virtual void Reclaim(evt::Event& spent) override;
    /// Not supported: logged, eFail.
    virtual Status FindEvent(unsigned int eventId) override;
    /// Positions before entry `evNo`; the number of events is allowed (the
    /// next Read gives eEOF), beyond it eEOF with a log line.
    virtual Status GotoPosition(unsigned int evNo) override;
    virtual int GetNEvents() override;

    /// The stored configuration text; a file without the event tree is
    /// logged and raised as utl::IOFailureException.
    std::string GetConfig();

  protected:
    virtual void ForgetFileObjects() override;

  private:
    VostrelROOTFile(const VostrelROOTFile&) = delete;
    VostrelROOTFile& operator=(const VostrelROOTFile&) = delete;

    Status GetEventBranch();
    Status SetUpTree();
    std::string ReadConfig();
    Status ReadExistingTree();
    void CreateTree();

    unsigned int fCurEventNo;
    TBranch* fBranch;
    TBranch* fConfigBranch;
    Event_ROOT* fCurEvent;
    Config_ROOT* fConfig;
    StreamerSwitch fStreamerSwitch;
  };

}

#endif
