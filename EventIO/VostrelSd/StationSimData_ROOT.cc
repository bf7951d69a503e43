/*
 * Converts a station's simulation data between sevt::StationSimData and a ROOT record. The
 * constructor copies the plain values and builds owned records for particles, trigger data and GPS
 * data; Fill writes them back, handing the lists to FillParticles and FillTriggers. Trigger
 * information is spread over four parallel vectors, so one index means the same trigger in each of
 * them. Times are split into seconds and nanoseconds on the way in and joined again by
 * SdRecordTools::MakeTime on the way out.
 */
#include <io/StationSimData_ROOT.h>

#include <io/Particle_ROOT.h>
#include <io/StationGPSData_ROOT.h>
#include <io/StationTriggerData_ROOT.h>

#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/StationSimData.h>
#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>
#include <utl/Point.h>
#include <utl/TimeInterval.h>
#include <utl/Vector.h>

#include <TClass.h>

#include <algorithm>

ClassImp(io::StationSimData_ROOT)
ClassDictionary(io::StationSimData_ROOT)
{
  BaseClass(TObject);
  DataMember(fPlaneFrontTime_GPSSecond, "");
  DataMember(fPlaneFrontTime_GPSNano, "");
  DataMember(fHoleStation, "");
  DataMember(fNumberOfMuons, "");
  DataMember(fSimulatorSignature, "");
  DataMember(fParticles, "stream particles");
  DataMember(fTriggerSeconds, "");
  DataMember(fTriggerNanoseconds, "");
  DataMember(fGPSData, "");
  DataMember(fTriggerData, "");
}

namespace io {

  StationSimData_ROOT::StationSimData_ROOT() :
    fPlaneFrontTime_GPSSecond(0),
    fPlaneFrontTime_GPSNano(0),
    fHoleStation(false),
    fNumberOfMuons(0)
  { }


  // Since this constructor delegates, the object counts as constructed once the default
  // constructor returns, and an exception from the body also runs the destructor after the catch
  // block. DeleteParts is then called twice, so it must leave the vectors fit for a second pass.
  StationSimData_ROOT::StationSimData_ROOT(const sevt::StationSimData* const simData) :
    StationSimData_ROOT()
  {
    // the destructor does not run for a constructor that raises
    try {
      fPlaneFrontTime_GPSSecond = SdRecordTools::GetSecond(simData->GetPlaneFrontTime());
      fPlaneFrontTime_GPSNano = SdRecordTools::GetNanosecond(simData->GetPlaneFrontTime());
      fHoleStation = simData->IsInsideMinRadius();
      fNumberOfMuons = simData->GetNumberOfMuons();
      fSimulatorSignature = simData->GetSimulatorSignature();

      for (auto it = simData->ParticlesBegin(); it != simData->ParticlesEnd(); ++it) {
        // The slot is added before the record is created: if push_back throws, no record exists
        // yet to leak, and if the creation throws, only a null is left behind.
        fParticles.push_back(nullptr);
        fParticles.back() = new Particle_ROOT(*it);
      }

      for (auto it = simData->TriggerTimesBegin(); it != simData->TriggerTimesEnd(); ++it) {
        fTriggerSeconds.push_back(SdRecordTools::GetSecond(*it));
        fTriggerNanoseconds.push_back(SdRecordTools::GetNanosecond(*it));
        fTriggerData.push_back(nullptr);
        fTriggerData.back() = new StationTriggerData_ROOT(&simData->GetTriggerData(*it));
        fGPSData.push_back(nullptr);
        fGPSData.back() = new StationGPSData_ROOT(&simData->GetGPSData(*it));
      }
    } catch (...) {
      DeleteParts();
      throw;
    }
  }


  StationSimData_ROOT::~StationSimData_ROOT()
  {
    DeleteParts();
  }


  void
  StationSimData_ROOT::DeleteParts()
  {
    SdRecordTools::DeleteAll(fParticles);
    SdRecordTools::DeleteAll(fGPSData);
    SdRecordTools::DeleteAll(fTriggerData);
  }


  int
  StationSimData_ROOT::Fill(sevt::StationSimData* const simData)
    const
  {
    simData->SetPlaneFrontTime(SdRecordTools::MakeTime(fPlaneFrontTime_GPSSecond, fPlaneFrontTime_GPSNano));
    simData->SetSimulatorSignature(fSimulatorSignature);
    simData->SetIsInsideMinRadius(fHoleStation);
    FillParticles(*simData);
    // Set after the particles are added, so the stored count stands even if adding particles
    // changes it.
    simData->SetNumberOfMuons(fNumberOfMuons);
    FillTriggers(*simData);
    return 0;
  }


  void
  StationSimData_ROOT::FillParticles(sevt::StationSimData& simData)
    const
  {
    const utl::CoordinateSystemPtr& rootCS = utl::CoordinateTransformer::GetRootCoordinateSystem();
    const utl::Point origin(0, 0, 0, rootCS);
    const utl::Vector zero(0, 0, 0, rootCS);
    for (Particle_ROOT* const record : fParticles) {
      if (!record)
        continue;
      // utl::Particle needs a full set of arguments, so a neutral one at the root origin is built
      // and the record fills it before it is added.
      utl::Particle particle(0, utl::Particle::eShower, origin, zero, utl::TimeInterval(0), 0, 0);
      record->Fill(particle);
      simData.AddParticle(particle);
    }
  }


  void
  StationSimData_ROOT::FillTriggers(sevt::StationSimData& simData)
    const
  {
    // The shortest vector sets the number of triggers, so no index runs past an end: sizes 3, 3, 2
    // and 3 give two triggers.
    const std::size_t n = std::min({ fTriggerSeconds.size(), fTriggerNanoseconds.size(),
                                     fTriggerData.size(), fGPSData.size() });
    for (std::size_t i = 0; i < n; ++i) {
      const utl::TimeStamp t = SdRecordTools::MakeTime(fTriggerSeconds[i], fTriggerNanoseconds[i]);
      // The entries for time t must be made before they are fetched below; a null record leaves
      // its entry as it was made.
      simData.MakeTriggerAndGPSData(t);
      if (fTriggerData[i])
        fTriggerData[i]->Fill(&simData.GetTriggerData(t));
      if (fGPSData[i])
        fGPSData[i]->Fill(&simData.GetGPSData(t));
    }
  }

}
