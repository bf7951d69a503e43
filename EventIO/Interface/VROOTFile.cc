#include <io/VROOTFile.h>

#include <EventIO/Interface/CurrentDirectoryGuard.h>

#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <RootIOException.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <exception>

namespace io {


  VROOTFile::VROOTFile() :
    fFile(nullptr),
    fTree(nullptr)
  { }


  VROOTFile::VROOTFile(const std::string& filename, const Mode mode) :
    VEventFile(filename, mode),
    fFile(nullptr),
    fTree(nullptr)
  {
    DefaultOpen(filename, mode);
    switch (OpenROOTFile()) {
    case -1:
      throw utl::IOFailureException("Unable to create in-memory image of ROOT file " + fFilename +
                                    OpenFailureReason());
    case -2:
      throw utl::IOFailureException("In-memory file image created corresponds to zombie ROOT file " +
                                    fFilename + OpenFailureReason());
    default:
      break;
    }
  }


  VROOTFile::~VROOTFile()
  {
    // The tree is written only by Close; a destructor never writes.
    try {
      CloseROOTFile(false);
    } catch (const std::exception& e) {
      LOG_ERROR(std::string("Closing ROOT file ") + fFilename + " failed: " + e.what());
    }
    delete fFile;
  }


  void
  VROOTFile::Open(const std::string& filename, const Mode mode)
  {
    // A file still open is closed under its own mode and name first, so
    // that reopening for reading does not drop the tree of a file written.
    Close();
    DefaultOpen(filename, mode);
    if (OpenROOTFile() < 0)
      throw utl::IOFailureException("Cannot open root file: " + filename + OpenFailureReason());
  }


  void
  VROOTFile::Close()
  {
    try {
      CloseROOTFile(fMode != eRead);
    } catch (const rootio::RootIOException& e) {
      throw utl::IOFailureException("Cannot close ROOT file " + fFilename + ": " + e.what());
    }
  }


  void
  VROOTFile::CloseROOTFile(const bool writeTree)
  {
    if (!fFile || !fFile->IsOpen())
      return;
    if (writeTree && fTree) {
      const CurrentDirectoryGuard guard;
      fFile->cd();
      fTree->Write();
    }
    ForgetFileObjects();
    fFile->Close("");
  }


  void
  VROOTFile::ForgetFileObjects()
  {
    fTree = nullptr;
  }


  std::string
  VROOTFile::OpenFailureReason()
    const
  {
    return fOpenFailure.empty() ? std::string() : ": " + fOpenFailure;
  }


  std::string
  VROOTFile::GetRootMode(const Mode mode)
  {
    switch (mode) {
    case eNew:
      return "recreate";
    case eAppend:
      return "update";
    case eWrite:
      return "new";
    case eRead:
    default:
      return "read";
    }
  }


  int
  VROOTFile::OpenROOTFile()
  {
    if (fFile) {
      Close();
      delete fFile;
      fFile = nullptr;
    }
    ForgetFileObjects();

    const std::string option = GetRootMode(fMode);
    fOpenFailure.clear();
    {
      const CurrentDirectoryGuard guard;
      // As TFile::Open, which gives no file for a zombie, but keeping the
      // reason (the system's, such as "Permission denied") for the caller.
      fFile = new TFile(fFilename.c_str(), option.c_str(), "", 1);
    }
    if (fFile->IsZombie()) {
      fOpenFailure = fFile->GetErrorMessage();
      delete fFile;
      fFile = nullptr;
      return -1;
    }
    return 0;
  }


  int
  VROOTFile::GetTree(const std::string& name)
  {
    fTree = nullptr;
    if (fFile && fFile->IsOpen())
      fTree = FindTree(name);
    if (fTree)
      return 0;
    LOG_FATAL("Cannot find Tree " + name);
    return -1;
  }


  TTree*
  VROOTFile::FindTree(const std::string& name)
  {
    try {
      // An object read from a key belongs to the caller unless it is a
      // tree, which stays with the file's directory.
      const bool inMemory = fFile->FindObject(name.c_str());
      TObject* const object = fFile->Get(name.c_str());
      TTree* const tree = dynamic_cast<TTree*>(object);
      if (!tree && !inMemory)
        delete object;
      return tree;
    } catch (const rootio::RootIOException& e) {
      throw utl::IOFailureException("Cannot read " + name + " from " + fFilename + ": " + e.what());
    }
  }

}
