#include <io/ShowerSimData_ROOT.h>

#include <TClass.h>

ClassImp(io::ShowerSimData_ROOT)
ClassDictionary(io::ShowerSimData_ROOT)
{
  BaseClass(TObject);
}
