/*
 * Reads and writes a string whose length varies by entry, bypassing the element-wise path of
 * TLeaf. In memory it ends in a NUL that fNdata counts; on file the length comes first.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeafC.h>

#include <cstring>

TLeafC::TLeafC(TBranch* const parent, const char* const name, const char* const title) :
  TLeafBasic<Int_t>(parent, name, title)
{
  // The base constructor has set the size of Int_t, but the elements are single characters.
  fLenType = 1;
}


Double_t
TLeafC::GetValue(const Int_t i)
  const
{
  if (!fValue || i < 0 || i >= fNdata)
    return 0;
  return Double_t(fValue[i]);
}


std::string
TLeafC::GetValueString()
  const
{
  if (!fValue || fNdata < 1)
    return std::string();
  return std::string(fValue, std::size_t(fNdata - 1));
}


void
TLeafC::ReadEntry(rootio::ReadBuffer& b)
{
  std::size_t n = b.ReadUInt8();
  // Lengths from 255 up follow as a 32-bit integer: 300 is the byte 255, then 300.
  if (n == 255)
    n = b.CheckCount(b.ReadInt32(), 1, "string length");
  const char* const chars = b.Peek(n);
  Reserve(Long64_t(n) + 1);
  std::memcpy(fValue, chars, n);
  fValue[n] = '\0';
  b.Skip(n);
  fNdata = Int_t(n + 1);
}


void
TLeafC::FillEntry(rootio::WriteBuffer& b)
{
  if (!fValue)
    throw rootio::RootIOException(std::string("leaf ") + GetName() + " has no address to fill from");
  // Without a given capacity the bound string must be NUL-terminated; with one, the scan stops at
  // its end.
  const std::size_t n = fCapacityGiven ? strnlen(fValue, std::size_t(fCapacity)) : std::strlen(fValue);
  b.WriteTString(fValue, n);
  fNdata = Int_t(n + 1);
  if (Int_t(n) >= fMaximum)
    fMaximum = Int_t(n) + 1;
  if (Int_t(n) >= fLen)
    fLen = Int_t(n) + 1;
}


ClassImp(TLeafC)

ClassDictionary(TLeafC)
{
  BaseClass(TLeaf);
  builder.Member<Int_t>(&TLeafC::fMinimum, "fMinimum", "Minimum value if leaf range is specified");
  builder.Member<Int_t>(&TLeafC::fMaximum, "fMaximum", "Maximum value if leaf range is specified");
}
