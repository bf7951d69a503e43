/*
 * Describes to ROOT a record that holds one configuration string.
 */
#include <io/Config_ROOT.h>

#include <TClass.h>

ClassImp(io::Config_ROOT)
ClassDictionary(io::Config_ROOT)
{
  BaseClass(TObject);
  DataMember(fConfigString, "");
}
