/*
 * Registers TLeafO with TLeaf as its base, leaving out TLeafBasic, and its limits as Bool_t.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafO.h>

ClassImp(TLeafO)

ClassDictionary(TLeafO)
{
  BaseClass(TLeaf);
  builder.Member<Bool_t>(&TLeafO::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Bool_t>(&TLeafO::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
