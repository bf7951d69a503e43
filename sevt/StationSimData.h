/*
 * Keeps what a simulation produced for one station: the particles that were added and, for each
 * trigger time, a pair of trigger and GPS data. Trigger times are held twice, in a vector that
 * callers iterate over and in a map that finds the data for a time; MakeTriggerAndGPSData is the
 * one method that extends both. A caller walks the times and passes each one to GetTriggerData or
 * GetGPSData.
 */
#ifndef _sevt_StationSimData_h_
#define _sevt_StationSimData_h_

#include <sevt/StationGPSData.h>
#include <sevt/StationTriggerData.h>
#include <utl/NoDereferenceCheck.h>
#include <utl/Particle.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeStamp.h>

#include <boost/iterator/indirect_iterator.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sevt {

  class Station;

  /// What the detector simulation made of a station: its particles and simulated triggers
  class StationSimData {
  private:
    typedef utl::ShadowPtr<utl::Particle, utl::NoDereferenceCheck> ParticlePtr;
    typedef std::vector<ParticlePtr> InternalParticleVector;
    typedef std::vector<utl::TimeStamp> TriggerTimeVector;
    typedef utl::ShadowPtr<StationTriggerData, utl::ThrowOnZeroDereference> TriggerDataPtr;
    typedef utl::ShadowPtr<StationGPSData, utl::ThrowOnZeroDereference> GPSDataPtr;
    typedef std::map<utl::TimeStamp, std::pair<TriggerDataPtr, GPSDataPtr>> TriggerGPSMap;

  public:
    // Steps over the stored pointers but yields the particles themselves, as const. AddParticle
    // and ClearParticleList can invalidate it, as they change the vector below.
    typedef boost::indirect_iterator<InternalParticleVector::const_iterator, const utl::Particle>
      ParticleIterator;
    typedef TriggerTimeVector::const_iterator TriggerTimeIterator;

    const utl::TimeStamp& GetPlaneFrontTime() const { return fTime; }
    void SetPlaneFrontTime(const utl::TimeStamp& time) { fTime = time; }

    // The flag lives in fHoleStation and is false until set.
    bool IsInsideMinRadius() const { return fHoleStation; }
    void SetIsInsideMinRadius(const bool inside) { fHoleStation = inside; }

    void SetSimulatorSignature(const std::string& signature) { fSimulatorSignature = signature; }
    const std::string& GetSimulatorSignature() const;

    ParticleIterator ParticlesBegin() const { return ParticleIterator(fParticles.begin()); }
    ParticleIterator ParticlesEnd() const { return ParticleIterator(fParticles.end()); }
    void AddParticle(const utl::Particle& particle);
    void ClearParticleList() { fParticles.clear(); }

    // Times come in the order they were first made, not sorted: making 5, 3 and 5 again lists 5,
    // 3.
    TriggerTimeIterator TriggerTimesBegin() const { return fTriggerTimes.begin(); }
    TriggerTimeIterator TriggerTimesEnd() const { return fTriggerTimes.end(); }

    /// Adds a simulated trigger at time t with default trigger and GPS data
    void MakeTriggerAndGPSData(const utl::TimeStamp& t);
    bool HasTriggerData(const utl::TimeStamp& t) const;
    bool HasGPSData(const utl::TimeStamp& t) const;
    // Throws utl::NonExistentComponentException if no trigger was made at exactly this time.
    StationTriggerData& GetTriggerData(const utl::TimeStamp& t);
    const StationTriggerData& GetTriggerData(const utl::TimeStamp& t) const;
    StationGPSData& GetGPSData(const utl::TimeStamp& t);
    const StationGPSData& GetGPSData(const utl::TimeStamp& t) const;

    // Set by the caller and not counted from the particle list, so ClearParticleList leaves it
    // alone.
    unsigned int GetNumberOfMuons() const { return fNumberOfMuons; }
    void SetNumberOfMuons(const unsigned int n) { fNumberOfMuons = n; }

  private:
    // Private, so that Station, the friend below, is the one to create a new object.
    StationSimData();

    const TriggerGPSMap::value_type& FindTrigger(const utl::TimeStamp& t) const;

    utl::TimeStamp fTime;
    bool fHoleStation;
    std::string fSimulatorSignature;
    InternalParticleVector fParticles;
    TriggerTimeVector fTriggerTimes;
    TriggerGPSMap fTriggerAndGPSData;
    unsigned int fNumberOfMuons;

    friend class Station;
  };

}

#endif
