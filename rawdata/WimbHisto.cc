/*
 * Registers the histogram members and zeroes the arrays of a new record by value-initialisation.
 */
#include <rawdata/WimbHisto.h>

ClassImp(WimbHisto)
ClassDictionary(WimbHisto)
{
  DataMember(Offset, "");
  DataMember(Base, "");
  DataMember(Peak, "");
  DataMember(Charge, "");
  DataMember(Sum, "");
  DataMember(Shape, "");
}


WimbHisto::WimbHisto() :
  Offset(), Base(), Peak(), Charge(), Sum(), Shape()
{ }
