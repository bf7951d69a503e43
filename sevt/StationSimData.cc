/*
 * Fills and searches the simulated triggers of a station, which are keyed by their time.
 * MakeTriggerAndGPSData has to run for a time before its data can be fetched; the getters go
 * through FindTrigger, which throws for an unknown time, while the Has methods just answer false.
 */
#include <sevt/StationSimData.h>

#include <utl/NonExistentComponentException.h>

#include <iomanip>
#include <sstream>

namespace sevt {

  StationSimData::StationSimData() :
    fHoleStation(false),
    fNumberOfMuons(0)
  { }


  const std::string&
  StationSimData::GetSimulatorSignature()
    const
  {
    return fSimulatorSignature;
  }


  void
  StationSimData::AddParticle(const utl::Particle& particle)
  {
    // The list keeps its own copy, so the caller's particle may change or go away afterwards.
    fParticles.emplace_back(new utl::Particle(particle));
  }


  void
  StationSimData::MakeTriggerAndGPSData(const utl::TimeStamp& t)
  {
    // For a new time the map inserts a pair of empty pointers, so an empty first part means that t
    // is not listed yet.
    auto& parts = fTriggerAndGPSData[t];
    // a time made twice gets fresh parts but is listed once
    if (!parts.first)
      fTriggerTimes.push_back(t);
    // A reference fetched earlier for the same t does not follow to these new objects.
    parts.first = new StationTriggerData;
    parts.second = new StationGPSData;
  }


  bool
  StationSimData::HasTriggerData(const utl::TimeStamp& t)
    const
  {
    const auto it = fTriggerAndGPSData.find(t);
    return it != fTriggerAndGPSData.end() && it->second.first;
  }


  bool
  StationSimData::HasGPSData(const utl::TimeStamp& t)
    const
  {
    const auto it = fTriggerAndGPSData.find(t);
    return it != fTriggerAndGPSData.end() && it->second.second;
  }


  const StationSimData::TriggerGPSMap::value_type&
  StationSimData::FindTrigger(const utl::TimeStamp& t)
    const
  {
    const auto it = fTriggerAndGPSData.find(t);
    if (it == fTriggerAndGPSData.end()) {
      std::ostringstream msg;
      // Twelve digits show a nanosecond value in full; with the default six, a floating-point
      // 123456789 would print as 1.23457e+08.
      msg << "No simulated trigger at GPS time " << t.GetGPSSecond() << " s "
          << std::setprecision(12) << t.GetGPSNanoSecond() << " ns";
      throw utl::NonExistentComponentException(msg.str());
    }
    return *it;
  }


  const StationTriggerData&
  StationSimData::GetTriggerData(const utl::TimeStamp& t)
    const
  {
    return *FindTrigger(t).second.first;
  }


  StationTriggerData&
  StationSimData::GetTriggerData(const utl::TimeStamp& t)
  {
    // The const overload does the lookup and the throwing. The const may be cast away because this
    // object is not const here.
    return const_cast<StationTriggerData&>(static_cast<const StationSimData&>(*this).GetTriggerData(t));
  }


  const StationGPSData&
  StationSimData::GetGPSData(const utl::TimeStamp& t)
    const
  {
    return *FindTrigger(t).second.second;
  }


  StationGPSData&
  StationSimData::GetGPSData(const utl::TimeStamp& t)
  {
    return const_cast<StationGPSData&>(static_cast<const StationSimData&>(*this).GetGPSData(t));
  }

}
