/*
 * Stores the trigger decision of one telescope: the TLT flag and label, one SLTData_ROOT for each
 * fevt::SLTData, and an optional multiplicity trace. The record owns the trace through a raw
 * pointer, which is null if there was none.
 */
#include <io/TelescopeTriggerData_ROOT.h>

#include <io/TraceI_ROOT.h>

#include <fevt/SLTData.h>
#include <fevt/TelescopeTriggerData.h>

#include <TClass.h>

#include <string>

ClassImp(io::TelescopeTriggerData_ROOT)
ClassDictionary(io::TelescopeTriggerData_ROOT)
{
  BaseClass(TObject);
  DataMember(fTLTAccepted, "");
  DataMember(fTLTLabel, "");
  DataMember(fSLTData, "");
  DataMember(fMultiplicity, "");
}

namespace io {

  TelescopeTriggerData_ROOT::TelescopeTriggerData_ROOT(const fevt::TelescopeTriggerData* const triggerData) :
    fTLTAccepted(triggerData->IsTLTAccepted()),
    fTLTLabel(triggerData->GetTLTLabel().c_str()),
    fMultiplicity(triggerData->HasMultiplicity() ? new TraceI_ROOT(&triggerData->GetMultiplicity()) : nullptr)
  {
    // This constructor does not delegate, so the destructor will not run if the body throws. The
    // trace made in the initializer list must be deleted here, while fSLTData cleans up after
    // itself.
    try {
      const std::vector<fevt::SLTData>& sltData = triggerData->GetSLTData();
      fSLTData.reserve(sltData.size());
      for (const fevt::SLTData& data : sltData)
        fSLTData.emplace_back(&data);
    } catch (...) {
      delete fMultiplicity;
      throw;
    }
  }


  TelescopeTriggerData_ROOT::~TelescopeTriggerData_ROOT()
  {
    delete fMultiplicity;
  }


  void
  TelescopeTriggerData_ROOT::Fill(fevt::TelescopeTriggerData* const triggerData)
    const
  {
    triggerData->SetTLTAccepted(fTLTAccepted);
    triggerData->SetTLTLabel(std::string(fTLTLabel.Data()));
    if (fMultiplicity) {
      triggerData->MakeMultiplicity(0, 0.0);
      fMultiplicity->Fill(&triggerData->GetMultiplicity());
    }
    std::vector<fevt::SLTData>& sltData = triggerData->GetSLTData();
    // Old entries are dropped first, so filling the same object twice does not double the list.
    sltData.clear();
    for (const SLTData_ROOT& record : fSLTData) {
      fevt::SLTData data(record.GetColSize());
      record.Fill(&data);
      sltData.push_back(data);
    }
  }

}
