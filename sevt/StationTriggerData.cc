/*
 * Turns the trigger bits of a station into a single algorithm and its name. GetAlgorithm tests the
 * bits in a fixed order and returns at the first match, and GetAlgorithmName uses that result as
 * an index into the name table.
 */
#include <sevt/StationTriggerData.h>

#include <utl/NonExistentComponentException.h>

namespace sevt {

  // Indexed by the value of Algorithm, so the order here must follow the enumeration.
  const std::string StationTriggerData::fgAlgorithmLookup[kNAlgorithms] = {
    "None",
    "T1Threshold",
    "T2Threshold",
    "TimeOverThreshold",
    "TimeOverThresholdDeconvoluted",
    "MultiplicityOfPositiveSteps",
    "Random",
    "Muon",
    "Silent"
  };


  StationTriggerData::StationTriggerData() :
    fOffset(0),
    fWindowSize(0),
    fErrorCode(0),
    fPLDTrigger(ePLDNone),
    fPLDTimeOffset(0)
  { }


  void StationTriggerData::SetPLDTimeOffset(const int offset) { fPLDTimeOffset = offset; }
  void StationTriggerData::SetPLDVersion(const std::string& version) { fPLDVersion = version; }


  StationTriggerData::Algorithm
  StationTriggerData::GetAlgorithm()
    const
  {
    // Unsigned, so that the muon bit, the sign bit of the stored int, is tested like the others.
    const unsigned int bits = static_cast<unsigned int>(fPLDTrigger);
    const auto has =
      [bits](const unsigned int latch, const unsigned int plain) { return bits & (latch | plain); };

    // the rarer, more specific triggers win over the threshold trigger they
    // usually come with
    if (bits & ePLDMuon)
      return eMuon;
    if (has(ePLDLatchRandom, ePLDRandom))
      return eRandom;
    // Bits 1024 + 256 = 1280 hold both this trigger and the threshold one, and the result is
    // eTimeOverThresholdDeconvoluted.
    if (has(ePLDLatchTOTB, ePLDTOTB))
      return eTimeOverThresholdDeconvoluted;
    if (has(ePLDLatchTOTC, ePLDTOTC))
      return eMultiplicityOfPositiveSteps;
    if (has(ePLDLatchTOTA, ePLDTOTA))
      return eTimeOverThreshold;
    if (has(ePLDLatchThreshold, ePLDThreshold))
      return eT1Threshold;
    // Reached when none of the tested bits is set, also if unknown bits are.
    return eNone;
  }


  const std::string&
  StationTriggerData::GetAlgorithmName()
    const
  {
    // As an unsigned number a negative value would become a huge one, so one comparison covers
    // both ends of the table.
    const unsigned int algorithm = GetAlgorithm();
    if (algorithm >= kNAlgorithms)
      throw utl::NonExistentComponentException("No name for station trigger algorithm " +
                                               std::to_string(algorithm));
    return fgAlgorithmLookup[algorithm];
  }

}
