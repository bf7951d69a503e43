#ifndef _io_VROOTFile_h_
#define _io_VROOTFile_h_

#include <io/VEventFile.h>

#include <string>

class TFile;
class TTree;

namespace io {

  /**
     Base of the event files that live in ROOT files: the ROOT file and the
     tree a subclass works on, the mapping of access modes to ROOT's open
     options, and opening and closing that leave ROOT's current directory
     as the caller had it. In every mode but eRead the tree reaches the
     disk only through Close.
  */
  class VROOTFile : public VEventFile {
  public:
    VROOTFile();
    /// Opens the file; failures raise utl::IOFailureException.
    VROOTFile(const std::string& filename, Mode mode);
    /// Closes a file still open without writing its tree.
    virtual ~VROOTFile();

    /// Closes what is open (writing its tree when the mode allows) and
    /// opens `filename`; failures raise utl::IOFailureException.
    virtual void Open(const std::string& filename, Mode mode) override;
    /// Writes the tree (but in eRead) and closes the file; nothing of the
    /// closed file is used afterwards.
    virtual void Close() override;

    /// ROOT's open option for an access mode ("read" for any unknown value).
    static std::string GetRootMode(Mode mode);

  protected:
    /// 0 when open, -1 when ROOT gave no file, -2 for a zombie file.
    int OpenROOTFile();
    /// ": " and why the last opening failed (the system's reason, such as
    /// "Permission denied"), or nothing when it did not say.
    std::string OpenFailureReason() const;
    /// Keeps the tree `name` of the file in fTree; 0, or -1 (logged) when
    /// the file has no tree of that name.
    int GetTree(const std::string& name);
    /// Drops every pointer into the file just closed; subclasses that keep
    /// more of it (branches, positions) extend this.
    virtual void ForgetFileObjects();

    TFile* fFile;
    TTree* fTree;

  private:
    std::string fOpenFailure;
    void CloseROOTFile(bool writeTree);
    TTree* FindTree(const std::string& name);
  };

}

#endif
