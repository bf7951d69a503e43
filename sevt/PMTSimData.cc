/*
 * Creates and looks up the simulated signals of one PMT. Untriggered signals are added as
 * components to containers that exist from the start, while triggered FADC traces sit in maps
 * keyed by trigger time, where MakeTriggered adds entries and FindTriggered finds them. FADC data
 * takes its bin size, and triggered traces their length, from sdet::Station.
 */
#include <sevt/PMTSimData.h>

#include <sdet/Station.h>
#include <utl/NonExistentComponentException.h>

#include <iomanip>
#include <sstream>

namespace sevt {

  namespace {

    // photo-electrons and the analogue signals are simulated on a 1 ns grid
    constexpr double kPETimeBinSize = 1;

    // Serves const and non-const getters alike. It searches with find and not operator[], so an
    // unknown time throws and does not leave an empty entry in the map.
    template<class Map>
    auto&
    FindTriggered(Map& traces, const utl::TimeStamp& t)
    {
      const auto it = traces.find(t);
      if (it == traces.end()) {
        std::ostringstream msg;
        // The default of six digits would print a floating-point nanosecond value such as
        // 123456789 as 1.23457e+08, too coarse to identify the trigger.
        msg << "No triggered FADC traces at GPS time " << t.GetGPSSecond() << " s "
            << std::setprecision(12) << t.GetGPSNanoSecond() << " ns";
        throw utl::NonExistentComponentException(msg.str());
      }
      return *it->second;
    }

    template<class Map, typename T>
    void
    MakeTriggered(Map& traces, const utl::TimeStamp& t, const StationConstants::SignalComponent c)
    {
      // For a new time operator[] adds an entry with a null pointer, which the next test fills; a
      // known time keeps its traces.
      auto& multi = traces[t];
      if (!multi)
        multi = new utl::MultiTrace<T>;
      // Asking again for the same time and component leaves the existing trace and its contents
      // alone.
      if (!multi->HasLabel(c))
        multi->AddTrace(utl::Trace<T>(sdet::Station::GetFADCTraceLength(), sdet::Station::GetFADCBinSize(), 0), c);
    }

  }


  double PMTSimData::GetPETimeBinSize() { return kPETimeBinSize; }


  PMTSimData::PMTSimData() { }


  void
  PMTSimData::MakePETimeDistribution(const Component c)
  {
    // No HasLabel test here, unlike in MakeTriggered: what a second call for the same component
    // does is up to AddTimeDistribution.
    fPETimeDistribution->AddTimeDistribution(utl::TimeDistributionI(kPETimeBinSize), c);
  }


  void
  PMTSimData::MakeBaseSignal(const Component c)
  {
    fBaseSignal->AddTimeDistribution(utl::TimeDistributionD(kPETimeBinSize), c);
  }


  void
  PMTSimData::MakeFilterSignal(const Component c)
  {
    fFilterSignal->AddTimeDistribution(utl::TimeDistributionD(kPETimeBinSize), c);
  }


  void
  PMTSimData::MakeFADCTrace(const Component c)
  {
    const double binSize = sdet::Station::GetFADCBinSize();
    // The two enum values are themselves the array indices 0 and 1, so GainIndex is not needed.
    for (const Gain gain : { PMTConstants::eHighGain, PMTConstants::eLowGain }) {
      fFADCTrace[gain]->AddTimeDistribution(utl::TimeDistributionI(binSize), c);
      fFADCTraceD[gain]->AddTimeDistribution(utl::TimeDistributionD(binSize), c);
    }
  }


  void
  PMTSimData::MakeFADCTrace(const utl::TimeStamp& t, const Component c)
  {
    for (const Gain gain : { PMTConstants::eHighGain, PMTConstants::eLowGain }) {
      MakeTriggered<TriggeredTraceMap, int>(fFADCTraces[gain], t, c);
      MakeTriggered<TriggeredTraceDMap, double>(fFADCTracesD[gain], t, c);
    }
  }


  bool
  PMTSimData::HasFADCTrace(const utl::TimeStamp& t, const Component c)
    const
  {
    // An unknown time gives false here, where GetMultiTrace would throw.
    const auto it = fFADCTraces[PMTConstants::eHighGain].find(t);
    return it != fFADCTraces[PMTConstants::eHighGain].end() && it->second->HasLabel(c);
  }


  utl::MultiTraceI&
  PMTSimData::GetMultiTrace(const utl::TimeStamp& t, const Gain gain)
  {
    return FindTriggered(fFADCTraces[PMTConstants::GainIndex(gain)], t);
  }


  const utl::MultiTraceI&
  PMTSimData::GetMultiTrace(const utl::TimeStamp& t, const Gain gain)
    const
  {
    return FindTriggered(fFADCTraces[PMTConstants::GainIndex(gain)], t);
  }


  utl::MultiTraceD&
  PMTSimData::GetMultiTraceD(const utl::TimeStamp& t, const Gain gain)
  {
    return FindTriggered(fFADCTracesD[PMTConstants::GainIndex(gain)], t);
  }


  const utl::MultiTraceD&
  PMTSimData::GetMultiTraceD(const utl::TimeStamp& t, const Gain gain)
    const
  {
    return FindTriggered(fFADCTracesD[PMTConstants::GainIndex(gain)], t);
  }

}
