/*
 * Registers the 8-bit leaf and its two limits; TLeafBasic has no dictionary entry, so TLeaf is the
 * base named.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafB.h>

ClassImp(TLeafB)

ClassDictionary(TLeafB)
{
  BaseClass(TLeaf);
  builder.Member<Char_t>(&TLeafB::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Char_t>(&TLeafB::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
