#include <io/VostrelROOTFile.h>

#include <io/Config_ROOT.h>
#include <io/Event_ROOT.h>

#include <EventIO/Interface/CurrentDirectoryGuard.h>

#include <evt/Event.h>
#include <fwk/CentralConfig.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <RootIOException.h>
#include <TBranch.h>
#include <TClass.h>
#include <TDataMember.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TList.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>
#include <TTree.h>

#include <exception>
#include <initializer_list>
#include <mutex>
#include <sstream>

namespace io {

  const std::string VostrelROOTFile::kVostrelTreeName = "NorixVostrel";
  const std::string VostrelROOTFile::kVostrelBranchName = "Event";
  const std::string VostrelROOTFile::kConfigBranchName = "Config";
  const StreamerSwitch VostrelROOTFile::defaultSwitch;

  namespace {

    const char* const kTreeTitle = "Norix Vostrel Tree";
    const int kSplitLevel = 99;
    const int kBufferSize = 32000;

    struct RecordMember {
      const char* fClass;
      const char* fMember;
    };

    /// The record members one streamer switch leaves out of writing.
    struct SwitchedMembers {
      bool (StreamerSwitch::*fGetter)() const;
      std::initializer_list<RecordMember> fMembers;
    };

    const SwitchedMembers kSwitchedMembers[] = {
      { &StreamerSwitch::GetRaw, { { "io::Event_ROOT", "fRawEvent" } } },
      { &StreamerSwitch::GetFDRaw, { { "NorixEvent", "Eyes" } } },
      { &StreamerSwitch::GetFDSimPhotonTraces,
        { { "io::Telescope_ROOT", "fChannels" }, { "io::Pixel_ROOT", "fSimData" },
          { "io::ShowerSimData_ROOT", "fFluorescencePhotons" },
          { "io::ShowerSimData_ROOT", "fCherenkovPhotons" },
          { "io::ShowerSimData_ROOT", "fCherenkovBeamPhotons" },
          { "io::ShowerSimData_ROOT", "fCherenkovBeamProductionPhotons" } } },
      { &StreamerSwitch::GetFDSimTelescope, { { "io::Telescope_ROOT", "fSim" } } },
      { &StreamerSwitch::GetSDSimPETimeDistribution,
        { { "io::PMTSimData_ROOT", "fPETimeDistribution" } } },
      { &StreamerSwitch::GetSDSimPMTBaseTimeDistribution,
        { { "io::PMTSimData_ROOT", "fBaseSignals" } } },
      { &StreamerSwitch::GetSDSimPMTFilterTimeDistribution,
        { { "io::PMTSimData_ROOT", "fFilterSignals" } } },
      { &StreamerSwitch::GetSDSimTankParticles, { { "io::StationSimData_ROOT", "fParticles" } } }
    };

    /// Members that files with a stored io::PMTSimData_ROOT of version 3 or
    /// less hold in a form the present records cannot take; they are
    /// skipped while reading such a file only.
    const RecordMember kOldFileMembers[] = {
      { "io::PMTSimData_ROOT", "fPETimeDistribution" },
      { "io::PMTSimData_ROOT", "fBaseSignals" },
      { "io::PMTSimData_ROOT", "fFilterSignals" },
      { "io::PMTSimData_ROOT", "fFADCTraceHigh" },
      { "io::PMTSimData_ROOT", "fFADCTraceLow" },
      { "io::Station_ROOT", "fSimData" }
    };
    const Version_t kLastOldPMTSimDataVersion = 3;


    /// Clears the persistence bit of a record member for the rest of the
    /// process; a class this program does not hold has nothing to switch.
    /// A bit already clear is left untouched, so that threads writing files
    /// with the same switch do not write it while others read it.
    void
    SwitchOff(const RecordMember& member)
    {
      const TClass* const cl = TClass::GetClass(member.fClass, kTRUE, kTRUE);
      if (!cl)
        return;
      TDataMember* const dataMember = cl->GetDataMember(member.fMember);
      if (dataMember && dataMember->IsPersistent())
        dataMember->SetBit(TDataMember::kPersistent, kFALSE);
    }


    /// Applies a file's switch; one file at a time, so that the first file
    /// to switch a part off does it before other threads write.
    void
    ApplySwitch(const StreamerSwitch& streamerSwitch)
    {
      static std::mutex mutex;
      const std::lock_guard<std::mutex> lock(mutex);
      for (const SwitchedMembers& switched : kSwitchedMembers)
        if (!(streamerSwitch.*switched.fGetter)())
          for (const RecordMember& member : switched.fMembers)
            SwitchOff(member);
    }



    /// Whether the file's stored layouts mark it as written before the
    /// simulated PMT record took its present form.
    bool
    IsOldFile(TFile& file)
    {
      const TList* const infos = file.GetStreamerInfoCache();
      if (!infos)
        return false;
      TIter next(infos);
      while (const TObject* const object = next()) {
        const TStreamerInfo* const info = dynamic_cast<const TStreamerInfo*>(object);
        if (info && std::string(info->GetName()) == "io::PMTSimData_ROOT" &&
            info->GetClassVersion() <= kLastOldPMTSimDataVersion)
          return true;
      }
      return false;
    }


    /// Marks the old-file members in the file's own layouts, so that
    /// reading this file (and no other) skips them.
    void
    SkipOldFileMembers(TFile& file)
    {
      const TList* const infos = file.GetStreamerInfoCache();
      if (!infos)
        return;
      TIter next(infos);
      while (const TObject* const object = next()) {
        const TStreamerInfo* const info = dynamic_cast<const TStreamerInfo*>(object);
        if (!info)
          continue;
        for (const RecordMember& member : kOldFileMembers)
          if (std::string(info->GetName()) == member.fClass)
            if (TStreamerElement* const element = info->GetElement(member.fMember))
              element->SetBit(TStreamerElement::kSkipOnRead);
      }
    }

  }


  VostrelROOTFile::VostrelROOTFile() :
    fCurEventNo(0),
    fBranch(nullptr),
    fConfigBranch(nullptr),
    fCurEvent(nullptr),
    fConfig(nullptr)
  { }


  VostrelROOTFile::VostrelROOTFile(const std::string& filename, const Mode mode,
                                   const StreamerSwitch& streamerSwitch) :
    VROOTFile(filename, mode),
    fCurEventNo(0),
    fBranch(nullptr),
    fConfigBranch(nullptr),
    fCurEvent(nullptr),
    fConfig(new Config_ROOT),
    fStreamerSwitch(streamerSwitch)
  { }


  VostrelROOTFile::~VostrelROOTFile()
  {
    // The ROOT file goes first (the base's destructor would run after the
    // records are gone): nothing of it may point at them any more.
    try {
      if (fFile && fFile->IsOpen()) {
        ForgetFileObjects();
        fFile->Close("");
      }
    } catch (const std::exception& e) {
      LOG_ERROR(std::string("Closing ") + fFilename + " failed: " + e.what());
    }
    delete fCurEvent;
    delete fConfig;
  }


  void
  VostrelROOTFile::ForgetFileObjects()
  {
    VROOTFile::ForgetFileObjects();
    fBranch = nullptr;
    fConfigBranch = nullptr;
    fCurEventNo = 0;
  }


  Status
  VostrelROOTFile::GetEventBranch()
  {
    // The ROOT layer reports damaged files with its own exception; the
    // library's callers see the framework's.
    try {
      return SetUpTree();
    } catch (const rootio::RootIOException& e) {
      throw utl::IOFailureException("Cannot set up the event tree of " + fFilename + ": " + e.what());
    }
  }


  Status
  VostrelROOTFile::SetUpTree()
  {
    // An object made by the default constructor and opened later has no
    // configuration record yet.
    if (!fConfig)
      fConfig = new Config_ROOT;
    if (fMode != eRead) {
      delete fCurEvent;
      fCurEvent = new Event_ROOT;
    }

    if (fMode == eRead || fMode == eAppend) {
      const Status status = ReadExistingTree();
      if (status != eSuccess)
        return status;
    } else
      CreateTree();

    if (!fBranch) {
      LOG_ERROR("Could Not Read branch");
      return eFail;
    }
    return eSuccess;
  }


  Status
  VostrelROOTFile::ReadExistingTree()
  {
    if (GetTree(kVostrelTreeName) || !fTree) {
      LOG_ERROR("Could Not Read because Tree is NULL");
      return eFail;
    }

    {
      const CurrentDirectoryGuard guard;
      fFile->cd();
      if (IsOldFile(*fFile)) {
        LOG_WARNING("Turn OFF PMTSimData_ROOT, to prevent crashes while reading older Vostrel data files");
        SkipOldFileMembers(*fFile);
      }
    }

    fBranch = fTree->GetBranch(kVostrelBranchName.c_str());
    if (fBranch)
      fBranch->SetAddress(&fCurEvent);

    // Appended entries carry the configuration of the appending process.
    if (fMode == eAppend) {
      fConfigBranch = fTree->GetBranch(kConfigBranchName.c_str());
      if (fConfigBranch) {
        fConfigBranch->SetAddress(&fConfig);
        fConfig->SetConfigString(fwk::CentralConfig::GetInstance()->GetConfig());
      }
    }
    return eSuccess;
  }


  void
  VostrelROOTFile::CreateTree()
  {
    ApplySwitch(fStreamerSwitch);

    const CurrentDirectoryGuard guard;
    fFile->cd();
    delete fTree;
    fTree = new TTree(kVostrelTreeName.c_str(), kTreeTitle, kSplitLevel);
    fBranch = fTree->Branch(kVostrelBranchName.c_str(), "io::Event_ROOT", &fCurEvent,
                            kBufferSize, kSplitLevel);
    fConfigBranch = fTree->Branch(kConfigBranchName.c_str(), "io::Config_ROOT", &fConfig,
                                  kBufferSize, kSplitLevel);
    fConfig->SetConfigString(fwk::CentralConfig::GetInstance()->GetConfig());
  }


  void
  VostrelROOTFile::Write(const evt::Event& event)
  {
    if (DefaultWrite(event) < 0)
      throw utl::IOFailureException("File " + fFilename + " is open for reading only.");
    if (!fBranch && GetEventBranch() != eSuccess)
      throw utl::IOFailureException("IO error while writing");
    *fCurEvent = event;
    Int_t nBytes = -1;
    try {
      nBytes = fTree->Fill();
    } catch (const rootio::RootIOException& e) {
      throw utl::IOFailureException(std::string("IO error while writing: ") + e.what());
    }
    if (nBytes < 0)
      throw utl::IOFailureException("IO error while writing");
  }


  Status
  VostrelROOTFile::Read(evt::Event& event)
  {
    if (!fBranch && GetEventBranch() != eSuccess)
      return eFail;
    if (fCurEventNo >= static_cast<unsigned int>(GetNEvents()))
      return eEOF;

    const unsigned int entry = fCurEventNo++;
    // A damaged entry must not hand out the previous event again.
    Int_t nBytes = -1;
    try {
      nBytes = fBranch->GetEntry(entry);
    } catch (const std::exception& e) {
      std::ostringstream msg;
      msg << "Cannot read event " << entry << " of " << fFilename << ": " << e.what();
      LOG_ERROR(msg);
      return eFail;
    }
    if (nBytes <= 0 || !fCurEvent) {
      std::ostringstream msg;
      msg << "Cannot read event " << entry << " of " << fFilename;
      LOG_ERROR(msg);
      return eFail;
    }
    // The record is read anew for every entry: what it holds can move.
    fCurEvent->HandOver(event);
    return eSuccess;
  }


  void
  VostrelROOTFile::Reclaim(evt::Event& spent)
  {
    // (a record being written keeps what it holds)
    if (fMode == eRead && fCurEvent)
      fCurEvent->TakeBack(spent);
  }


  Status
  VostrelROOTFile::FindEvent(const unsigned int /*eventId*/)
  {
    LOG_ERROR("VostrelROOTFile::FindEvent not implemented");
    return eFail;
  }


  Status
  VostrelROOTFile::GotoPosition(const unsigned int evNo)
  {
    if (static_cast<unsigned int>(GetNEvents()) < evNo) {
      LOG_ERROR("Trying to move past End of File");
      return eEOF;
    }
    fCurEventNo = evNo;
    return eSuccess;
  }


  int
  VostrelROOTFile::GetNEvents()
  {
    if (!fBranch)
      GetEventBranch();
    return fTree ? int(fTree->GetEntries()) : 0;
  }


  std::string
  VostrelROOTFile::GetConfig()
  {
    try {
      return ReadConfig();
    } catch (const rootio::RootIOException& e) {
      throw utl::IOFailureException("Cannot read the configuration of " + fFilename + ": " + e.what());
    }
  }


  std::string
  VostrelROOTFile::ReadConfig()
  {
    if ((!fTree && GetTree(kVostrelTreeName)) || !fTree) {
      LOG_ERROR("Could Not Read because Tree is NULL");
      throw utl::IOFailureException("Could Not Read because Tree is NULL");
    }
    fConfigBranch = fTree->GetBranch(kConfigBranchName.c_str());
    if (!fConfigBranch) {
      LOG_INFO("Could not find a configuration branch. "
               "Is it possible this event was written with Vostrel version 1.3 or older?");
      return "No configuration data available.";
    }
    fConfigBranch->SetAddress(&fConfig);
    if (fConfigBranch->GetEntry(0) <= 0 || !fConfig)
      return "";
    return fConfig->GetConfigString();
  }

}
