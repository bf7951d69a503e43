/*
 * Converts between Double32_t values in memory and a packed form on file that the leaf's title
 * describes. The title is parsed at the first read or write and the result is kept for later
 * entries.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafD32.h>
#include <TBranch.h>

TLeafD32::TLeafD32(TBranch* const parent, const char* const name, const char* const title) :
  TLeafBasic<Double32_t>(parent, name, title)
{ }


void
TLeafD32::Prepare()
{
  // The title must be final before the first conversion, since nothing here clears fPrepared
  // afterwards.
  fPacking = rootio::ParseFloatPacking(GetTitle(), false);
  fPrepared = true;
}


void
TLeafD32::ReadValues(rootio::ReadBuffer& b, const Int_t n)
{
  if (!fPrepared)
    Prepare();
  Double32_t* const v = reinterpret_cast<Double32_t*>(fValue);
  for (Int_t i = 0; i < n; ++i)
    v[i] = Double32_t(rootio::ReadPacked(b, fPacking));
}


void
TLeafD32::WriteValues(rootio::WriteBuffer& b, const Int_t n)
{
  if (!fPrepared)
    Prepare();
  const Double32_t* const v = reinterpret_cast<const Double32_t*>(fValue);
  for (Int_t i = 0; i < n; ++i)
    rootio::WritePacked(b, fPacking, v[i]);
}


ClassImp(TLeafD32)

ClassDictionary(TLeafD32)
{
  BaseClass(TLeaf);
  // The type name is passed explicitly because Double32_t is only a typedef, which the template
  // argument cannot tell from its underlying type.
  builder.Member<Double32_t>(&TLeafD32::fMinimum, "fMinimum", "Minimum value if leaf range is specified", "Double32_t");
  builder.Member<Double32_t>(&TLeafD32::fMaximum, "fMaximum", "Maximum value if leaf range is specified", "Double32_t");
}
