/*
 * Registers TLeafG with TLeaf as its base, leaving out TLeafBasic, and its limits as Long_t.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafG.h>

ClassImp(TLeafG)

ClassDictionary(TLeafG)
{
  BaseClass(TLeaf);
  builder.Member<Long_t>(&TLeafG::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Long_t>(&TLeafG::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
