/*
 * Registers T3Station_ROOT with ROOT, naming its id, offset and window.
 */
#include <io/T3Station_ROOT.h>

#include <TClass.h>

ClassImp(io::T3Station_ROOT)
ClassDictionary(io::T3Station_ROOT)
{
  BaseClass(TObject);
  DataMember(fId, "");
  DataMember(fOffset, "");
  DataMember(fWindow, "");
}
