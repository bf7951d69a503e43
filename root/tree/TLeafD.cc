/*
 * Registers the double-precision leaf and its limits, naming TLeaf as base because TLeafBasic has
 * no dictionary entry.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafD.h>

ClassImp(TLeafD)

ClassDictionary(TLeafD)
{
  BaseClass(TLeaf);
  builder.Member<Double_t>(&TLeafD::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Double_t>(&TLeafD::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
