#ifndef _io_StationSimData_ROOT_h_
#define _io_StationSimData_ROOT_h_

#include <TObject.h>

#include <string>
#include <vector>

namespace sevt {
  class StationSimData;
}

namespace io {

  class Particle_ROOT;
  class StationGPSData_ROOT;
  class StationTriggerData_ROOT;

  /**
     Persisted simulation data of a station: plane-front time, simulated
     particles and, per simulated trigger time, its trigger and GPS data
     (four parallel vectors).
  */
  class StationSimData_ROOT : public TObject {
  public:
    StationSimData_ROOT();
    StationSimData_ROOT(const sevt::StationSimData* simData);
    virtual ~StationSimData_ROOT();

    /// Copy out; 0. Of vectors of unequal length, only the entries all of
    /// them hold are read.
    int Fill(sevt::StationSimData* simData) const;

  private:
    StationSimData_ROOT(const StationSimData_ROOT&) = delete;
    StationSimData_ROOT& operator=(const StationSimData_ROOT&) = delete;

    void DeleteParts();
    void FillParticles(sevt::StationSimData& simData) const;
    void FillTriggers(sevt::StationSimData& simData) const;

    UInt_t fPlaneFrontTime_GPSSecond;
    UInt_t fPlaneFrontTime_GPSNano;
    Bool_t fHoleStation;
    UInt_t fNumberOfMuons;
    std::string fSimulatorSignature;
    std::vector<Particle_ROOT*> fParticles;
    std::vector<UInt_t> fTriggerSeconds;
    std::vector<UInt_t> fTriggerNanoseconds;
    std::vector<StationGPSData_ROOT*> fGPSData;
    std::vector<StationTriggerData_ROOT*> fTriggerData;

    friend struct SdRecordTestAccess;

    ClassDefOverride(StationSimData_ROOT, 11)
  };

}

#endif
