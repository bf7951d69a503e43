/*
 * Implements the lifetime of a station and the access to its PMTs, traces and component names. A
 * station makes its full set of PMTs when it is constructed and owns them until it is destroyed;
 * its optional parts are added later by the Make methods. FindPMT does the search for both HasPMT
 * and GetPMT and reports a missing id as null, which GetPMT turns into an exception.
 */
#include <sevt/Station.h>

#include <sdet/Station.h>
#include <utl/NonExistentComponentException.h>

#include <utility>

namespace sevt {

  // one name per component value; values without a component read "Unknown"
  const std::string Station::fgSourceNameLookup[StationConstants::eLastSource + 1] = {
    "Total",  // 0
    "Electron",
    "Photon",
    "Muon",
    "Hadron",
    "DecayElectron",  // 5
    "DeltaRay",
    "BackgroundElectron",
    "BackgroundPhoton",
    "BackgroundMuon",
    "BackgroundHadron",  // 10
    "PMTGlassLight",
    "Albedo",
    "DirectLight",
    "FirstBounce",
    "SecondBounce",  // 15
    "ThirdBounce",
    "EstimatedUpperBound",
    "EstimatedLowerBound",
    "EstimatedNormal",
    "TotalNoSaturation",  // 20
    "ShowerMuonDecayPhoton",
    "ShowerMuonDecayElectron",
    "DirectLightSubtracted",
    "Unknown",
    "Unknown",  // 25
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",  // 30
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",  // 35
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",  // 40
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",  // 45
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",  // 50
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "MySource0",  // 55
    "MySource1",
    "MySource2",
    "MySource3",
    "MySource4",
    "MySource5",  // 60
    "MySource6",
    "MySource7",
    "MySource8",
    "MySource9"
  };


  Station::Station(const int id) :
    fId(id),
    fReconstructionStatus(StationConstants::eCandidate),
    fSaturation{false, false},
    fRejectionStatus(StationConstants::eNoRejection),
    fT2Life(0)
  {
    // The number of PMTs and their first id come from sdet::Station. The ids are consecutive: a
    // first id of 1 and three PMTs would give 1, 2 and 3.
    const unsigned int first = sdet::Station::GetFirstPMTId();
    const unsigned int n = sdet::Station::GetNPMTs();
    fPMTs.reserve(n);
    try {
      for (unsigned int i = 0; i < n; ++i)
        fPMTs.push_back(new PMT(id, first + i));
    } catch (...) {
      // The destructor does not run when a constructor throws, so the PMTs made so far are deleted
      // here.
      DeletePMTs();
      throw;
    }
  }


  Station::Station(const Station& other) :
    fId(other.fId),
    fSimData(other.fSimData),
    fRecData(other.fRecData),
    fCalibData(other.fCalibData),
    fTriggerData(other.fTriggerData),
    fGPSData(other.fGPSData),
    fTraceStartTime(other.fTraceStartTime),
    fTrace(other.fTrace),
    fReconstructionStatus(other.fReconstructionStatus),
    fSaturation{other.fSaturation[0], other.fSaturation[1]},
    fRejectionStatus(other.fRejectionStatus),
    fT2Life(other.fT2Life),
    fSignals(other.fSignals)
  {
    // the PMTs are owned: the copy gets PMTs of its own
    fPMTs.reserve(other.fPMTs.size());
    try {
      for (const PMT* const pmt : other.fPMTs)
        fPMTs.push_back(new PMT(*pmt));
    } catch (...) {
      DeletePMTs();
      throw;
    }
  }


  Station&
  Station::operator=(const Station& other)
  {
    if (&other != this) {
      // All copying is done before this station changes, so an exception leaves it as it was. The
      // old PMTs go with the local copy at the end of the block, and references to them from
      // GetPMT end there.
      Station copy(other);
      // The id is taken over too. Assigning to a station inside an event therefore changes the id
      // under which the event finds it.
      std::swap(fId, copy.fId);
      fPMTs.swap(copy.fPMTs);
      fSimData.Swap(copy.fSimData);
      fRecData.Swap(copy.fRecData);
      fCalibData.Swap(copy.fCalibData);
      fTriggerData.Swap(copy.fTriggerData);
      fGPSData.Swap(copy.fGPSData);
      std::swap(fTraceStartTime, copy.fTraceStartTime);
      fTrace.Swap(copy.fTrace);
      std::swap(fReconstructionStatus, copy.fReconstructionStatus);
      // Swaps the array element by element.
      std::swap(fSaturation, copy.fSaturation);
      std::swap(fRejectionStatus, copy.fRejectionStatus);
      std::swap(fT2Life, copy.fT2Life);
      fSignals.swap(copy.fSignals);
    }
    return *this;
  }


  Station::~Station()
  {
    DeletePMTs();
  }


  void
  Station::DeletePMTs()
  {
    for (PMT* const pmt : fPMTs)
      delete pmt;
    fPMTs.clear();
  }


  const PMT*
  Station::FindPMT(const unsigned int id)
    const
  {
    for (const PMT* const pmt : fPMTs)
      if (pmt->GetId() == id)
        return pmt;
    return nullptr;
  }


  bool
  Station::HasPMT(const unsigned int id)
    const
  {
    return FindPMT(id);
  }


  const PMT&
  Station::GetPMT(const unsigned int id)
    const
  {
    const PMT* const pmt = FindPMT(id);
    if (!pmt)
      throw utl::NonExistentComponentException("Station " + std::to_string(fId) + " has no PMT " +
                                               std::to_string(id));
    return *pmt;
  }


  PMT&
  Station::GetPMT(const unsigned int id)
  {
    // Reuses the const lookup and its exception; the const can be cast away because the PMTs are
    // held by non-const pointers.
    return const_cast<PMT&>(static_cast<const Station&>(*this).GetPMT(id));
  }


  void
  Station::MakeVEMTrace(const Component c)
  {
    // Traces made here share one length and bin size whatever their component, so a bin number
    // means the same time slice in each. There is no test for an existing trace of c; ask
    // HasVEMTrace first.
    fTrace->AddTrace(sdet::Station::GetFADCTraceLength(), sdet::Station::GetFADCBinSize(), c);
  }


  // These methods do not look for an existing part; each call assigns a new one, and what the
  // earlier part held is not carried over.
  void Station::MakeSimData() { fSimData = new StationSimData; }
  void Station::MakeRecData() { fRecData = new StationRecData; }
  void Station::MakeCalibData() { fCalibData = new StationCalibData; }
  void Station::MakeTriggerData() { fTriggerData = new StationTriggerData; }
  void Station::MakeGPSData() { fGPSData = new StationGPSData; }


  const std::string&
  Station::GetSignalComponentName(const Component c)
  {
    // Guards the table index, which runs from 0 to eLastSource inclusive. Values in the gap pass
    // the check: 30 gives "Unknown" without an exception, and 55 gives "MySource0". A negative
    // value can arise from a cast integer.
    if (c < 0 || c > StationConstants::eLastSource)
      throw utl::NonExistentComponentException("No signal component " + std::to_string(int(c)));
    return fgSourceNameLookup[c];
  }

}
