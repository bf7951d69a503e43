/*
 * Registers TLeafS with TLeaf as its base, leaving out TLeafBasic, and its limits as Short_t.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafS.h>

ClassImp(TLeafS)

ClassDictionary(TLeafS)
{
  BaseClass(TLeaf);
  builder.Member<Short_t>(&TLeafS::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Short_t>(&TLeafS::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
