/*
 * Registers the version and the three PMT masks as dictionary members.
 */
#include <rawdata/WimbPMQuality.h>

ClassImp(WimbPMQuality)
ClassDictionary(WimbPMQuality)
{
  DataMember(Version, "");
  DataMember(TubeMask, "");
  DataMember(AnodeMask, "");
  DataMember(RainingMask, "");
}
