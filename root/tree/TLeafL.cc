/*
 * Registers TLeafL with TLeaf as its base, leaving out TLeafBasic, and its limits as Long64_t.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafL.h>

ClassImp(TLeafL)

ClassDictionary(TLeafL)
{
  BaseClass(TLeaf);
  builder.Member<Long64_t>(&TLeafL::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Long64_t>(&TLeafL::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
