/*
 * Registers TPair with TObject as its base and without persisted members, as an unlisted class.
 */
#include <TPair.h>

#include <TClass.h>

TPair::~TPair() = default;

ClassImp(TPair)
ClassDictionary(TPair)
{
  BaseClass(TObject);
  builder.GetClass().SetListed(kFALSE);
}
