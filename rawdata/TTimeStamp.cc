/*
 * Registers the second and nanosecond of a time stamp as its dictionary members.
 */
#include <rawdata/TTimeStamp.h>

ClassImp(Tovik::TTimeStamp)
ClassDictionary(Tovik::TTimeStamp)
{
  DataMember(fSec, "");
  DataMember(fNanoSec, "");
}
