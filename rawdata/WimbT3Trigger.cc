/*
 * Registers the central trigger's members, in the order in which the class declares them.
 */
#include <rawdata/WimbT3Trigger.h>

ClassImp(WimbT3Trigger)
ClassDictionary(WimbT3Trigger)
{
  DataMember(Id, "");
  DataMember(PreviousId, "");
  DataMember(NStations, "");
  DataMember(Second, "");
  DataMember(MicroSecond, "");
  DataMember(Sender, "");
  DataMember(Algorithm, "");
  DataMember(SDPAngle, "");
}
