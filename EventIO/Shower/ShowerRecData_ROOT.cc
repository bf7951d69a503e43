#include <io/ShowerRecData_ROOT.h>

#include <TClass.h>

ClassImp(io::ShowerRecData_ROOT)
ClassDictionary(io::ShowerRecData_ROOT)
{
  BaseClass(TObject);
}
