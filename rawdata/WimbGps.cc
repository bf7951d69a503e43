/*
 * Registers the GPS clock members in the order of their declaration; their zero start values come
 * from the constructor in the header.
 */
#include <rawdata/WimbGps.h>

ClassImp(WimbGps)
ClassDictionary(WimbGps)
{
  DataMember(Second, "");
  DataMember(Tick, "");
  DataMember(TickFall, "");
  DataMember(Current100, "");
  DataMember(Next100, "");
  DataMember(Current40, "");
  DataMember(Next40, "");
  DataMember(PreviousST, "");
  DataMember(CurrentST, "");
  DataMember(NextST, "");
  DataMember(Offset, "");
  DataMember(CorrectedNanosecond, "");
}
