/*
 * Registers the trace members and starts the length and the samples at 0.
 */
#include <rawdata/WimbFadc.h>

ClassImp(WimbFadc)
ClassDictionary(WimbFadc)
{
  DataMember(TraceLength, "");
  DataMember(Trace, "");
}


WimbFadc::WimbFadc() :
  TraceLength(0), Trace()
{ }
