#include <io/FEvent_ROOT.h>

#include <TClass.h>

ClassImp(io::FEvent_ROOT)
ClassDictionary(io::FEvent_ROOT)
{
  BaseClass(TObject);
}
