/*
 * Streams Float16_t values one by one through ReadPacked and WritePacked, with a packing parsed
 * from the leaf's title. Reading and writing both call Prepare on first use and then share
 * fPacking, so a later change of title has no effect until Prepare is called again.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafF16.h>
#include <TBranch.h>

TLeafF16::TLeafF16(TBranch* const parent, const char* const name, const char* const title) :
  TLeafBasic<Float16_t>(parent, name, title)
{ }


void
TLeafF16::Prepare()
{
  // The flag selects the Float16_t rules: a title without a range, such as "x", gives a 12-bit
  // mantissa.
  fPacking = rootio::ParseFloatPacking(GetTitle(), true);
  fPrepared = true;
}


void
TLeafF16::ReadValues(rootio::ReadBuffer& b, const Int_t n)
{
  if (!fPrepared)
    Prepare();
  Float16_t* const v = reinterpret_cast<Float16_t*>(fValue);
  for (Int_t i = 0; i < n; ++i)
    v[i] = Float16_t(rootio::ReadPacked(b, fPacking));
}


void
TLeafF16::WriteValues(rootio::WriteBuffer& b, const Int_t n)
{
  if (!fPrepared)
    Prepare();
  const Float16_t* const v = reinterpret_cast<const Float16_t*>(fValue);
  for (Int_t i = 0; i < n; ++i)
    rootio::WritePacked(b, fPacking, v[i]);
}


ClassImp(TLeafF16)

ClassDictionary(TLeafF16)
{
  BaseClass(TLeaf);
  builder.Member<Float16_t>(&TLeafF16::fMinimum, "fMinimum", "Minimum value if leaf range is specified", "Float16_t");
  builder.Member<Float16_t>(&TLeafF16::fMaximum, "fMaximum", "Maximum value if leaf range is specified", "Float16_t");
}
