/*
 * Registers the four members of the station trigger in declaration order.
 */
#include <rawdata/WimbT2Trigger.h>

ClassImp(WimbT2Trigger)
ClassDictionary(WimbT2Trigger)
{
  DataMember(PLDTrigger, "");
  DataMember(Window, "");
  DataMember(Offset, "");
  DataMember(AlgorithmName, "");
}
