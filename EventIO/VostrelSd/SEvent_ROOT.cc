#include <io/SEvent_ROOT.h>

#include <TClass.h>

ClassImp(io::SEvent_ROOT)
ClassDictionary(io::SEvent_ROOT)
{
  BaseClass(TObject);
}
