/*
 * Registers TLeafI with TLeaf as its base, leaving out TLeafBasic, and its limits as Int_t.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafI.h>

ClassImp(TLeafI)

ClassDictionary(TLeafI)
{
  BaseClass(TLeaf);
  builder.Member<Int_t>(&TLeafI::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Int_t>(&TLeafI::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
