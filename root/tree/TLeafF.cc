/*
 * Registers TLeafF with TLeaf as its base, leaving out TLeafBasic, and its limits as Float_t.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafF.h>

ClassImp(TLeafF)

ClassDictionary(TLeafF)
{
  BaseClass(TLeaf);
  builder.Member<Float_t>(&TLeafF::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Float_t>(&TLeafF::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
