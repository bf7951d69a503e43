#ifndef _io_CONEXFile_h_
#define _io_CONEXFile_h_

#include <io/VEventFile.h>

#include <memory>
#include <string>

class TFile;
class TTree;

namespace io {

  struct CONEXHeader;
  class CONEXShower;

  /**
    Reads the showers of a CONEX file (a ROOT file with the trees "Header"
    and "Shower") in file order, one per Read, into the event's simulated
    shower. Event ids are entry numbers. Read-only.

    Failures are logged at error level and raised as io::CONEXIOException.
  */
  class CONEXFile : public VEventFile {
  public:
    CONEXFile();
    CONEXFile(const std::string& name, Mode mode);
    ~CONEXFile() override;

    void Open(const std::string& name, Mode mode) override;
    void Close() override;
    /// Always raises: CONEX files are read-only.
    void Write(const evt::Event& event) override;
    Status Read(evt::Event& event) override;
    Status FindEvent(unsigned int eventId) override;
    /// A position past the last shower fails; the one just past it is
    /// accepted, and the next Read then reports the end of the file.
    Status GotoPosition(unsigned int position) override;
    /// The number of showers; raises while no file was opened.
    int GetNEvents() override;

    /// The entry the next Read takes.
    virtual unsigned int NextEntry();

  protected:
    /// Binds the header branches output version v has to fHeader.
    void MapHeader(float v);
    /// Binds the shower branches output version v has to fShower's members
    /// and to its arrays as they are now.
    void MapShower(float v);

  private:
    void OpenTrees(const std::string& name);
    void ReadVersions();
    void ReadFixedBinning(const std::string& name);
    void CheckBranches(const std::string& name) const;
    void ReadShowerEntry(unsigned int entry);
    void ReadShowerBinCount(unsigned int entry);

  protected:
    std::unique_ptr<TFile> fFile;
    TTree* fShowerTree = nullptr;
    TTree* fHeaderTree = nullptr;
    std::unique_ptr<CONEXShower> fShower;
    std::unique_ptr<CONEXHeader> fHeader;
    /// First bin depth of outputs before version 2, as stored (g/cm^2)
    double fFirstGrammageBin = 0;
    float fVersion = 0;
    /// The output version, which decides the branches read
    float fROOTVersion = 0;
    unsigned int fCurrentPosition = 0;
  };

}

#endif
