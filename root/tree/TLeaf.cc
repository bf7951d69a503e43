/*
 * Moves one column's values between an entry buffer and memory, which is either bound by the
 * caller or owned by the leaf. Reading takes the element count from the count leaf, checks it
 * against the buffer, makes room and then converts; filling checks the count and any given
 * capacity before writing. The conversions are virtual, and the versions here only skip bytes or
 * do nothing. A count leaf has to be read or filled before the leaves that depend on it, because
 * they use its current value.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TLeaf.h>
#include <TreeMemberTypes.h>
#include <TBranch.h>

#include <RootIOException.h>

#include <cstring>
#include <limits>
#include <sstream>

ClassImp(TLeaf)

ClassDictionary(TLeaf)
{
  BaseClass(TNamed);
  DataMember(fLen, "Number of fixed length elements");
  DataMember(fLenType, "Number of bytes for this data type");
  DataMember(fOffset, "Offset in ClonesArray object (if one)");
  DataMember(fIsRange, "(=kTRUE if leaf has a range, kFALSE otherwise)");
  DataMember(fIsUnsigned, "(=kTRUE if unsigned, kFALSE otherwise)");
  rootio::AddReferenceMember(builder, &TLeaf::fLeafCount, "fLeafCount",
                             "Pointer to Leaf count if variable length (we do not own the counter)");
}


TLeaf::TLeaf() { }


TLeaf::TLeaf(TBranch* const parent, const char* const name, const char* const title) :
  TNamed(name, title),
  fLen(1),
  fBranch(parent)
{ }


TLeaf::~TLeaf() { }


Int_t
TLeaf::GetLen()
  const
{
  if (!fLeafCount)
    return fLen;
  const Long64_t n = fLeafCount->GetCountValue();
  if (n < 0)
    return 0;
  return Int_t(n * fLen);
}


Long64_t
TLeaf::GetCountValue()
  const
{
  if (!fValue || fNdata < 1)
    return 0;
  // counts out of any range (damage) saturate rather than overflow
  const Double_t v = ValueAt(0);
  if (v >= -9.2e18 && v <= 9.2e18)
    return Long64_t(v);
  // NaN fails every comparison and so counts as 0.
  return v > 0 ? std::numeric_limits<Long64_t>::max() : (v < 0 ? std::numeric_limits<Long64_t>::min() : 0);
}


Double_t
TLeaf::GetValue(const Int_t i)
  const
{
  if (i < 0 || i >= fNdata || !fValue)
    return 0;
  return ValueAt(i);
}


Double_t
TLeaf::ValueAt(Int_t)
  const
{
  return 0;
}


Long64_t
TLeaf::GetImpliedCapacity()
  const
{
  Long64_t n = fLen;
  if (fLeafCount) {
    // A recorded maximum of 0 or 1 still gives room for one set: fLen 3, maximum 10 and 4-byte
    // elements make 120 bytes.
    const Double_t max = fLeafCount->GetMaximum();
    n *= max > 1 ? Long64_t(max) : 1;
  }
  return n * GetElementSize();
}


void
TLeaf::SetAddress(void* const address, const Long64_t capacityBytes)
{
  if (!address) {
    fUserAddress = false;
    // Falls back to the storage earlier reads have grown; with none, fValue stays null until
    // Reserve allocates.
    fValue = fOwned.empty() ? nullptr : fOwned.data();
    fCapacity = Long64_t(fOwned.size());
    return;
  }
  fUserAddress = true;
  fCapacityGiven = capacityBytes >= 0;
  fValue = static_cast<char*>(address);
  fCapacity = fCapacityGiven ? capacityBytes : GetImpliedCapacity();
}


void
TLeaf::Reserve(const Long64_t n)
{
  const Long64_t bytes = n * GetElementSize();
  if (bytes <= fCapacity && fValue)
    return;
  // Bound memory belongs to the caller and cannot be grown, so an entry too large for it throws.
  if (fUserAddress) {
    std::ostringstream msg;
    msg << "leaf " << GetName() << ": entry of " << n << " elements does not fit the "
        << fCapacity << " bytes bound to it";
    throw rootio::RootIOException(msg.str());
  }
  // At least one element is allocated even for an empty entry, so fValue is not left null;
  // resizing may move the block, hence the new pointer.
  fOwned.resize(std::size_t(bytes > 0 ? bytes : GetElementSize()));
  fValue = fOwned.data();
  fCapacity = Long64_t(fOwned.size());
}


void
TLeaf::ReadEntry(rootio::ReadBuffer& b)
{
  Long64_t n = fLen;
  if (fLeafCount) {
    const Long64_t count = fLeafCount->GetCountValue();
    if (count < 0 || count > std::numeric_limits<Int_t>::max()) {
      std::ostringstream msg;
      msg << "count " << count << " out of range for leaf " << GetName();
      b.Fail(msg.str());
    }
    // A count of 5 with fLen 3 reads 15 elements.
    n = count * fLen;
  }
  ReadElements(b, n);
}


void
TLeaf::ReadElements(rootio::ReadBuffer& b, const Long64_t n)
{
  // Checked before Reserve, so that a damaged count fails here instead of causing a huge
  // allocation. Elements without a fixed stored size are taken as one byte each.
  b.CheckCount(n, std::size_t(GetStoredElementSize() > 0 ? GetStoredElementSize() : 1), "leaf elements");
  Reserve(n);
  ReadValues(b, Int_t(n));
  fNdata = Int_t(n);
}


Int_t
TLeaf::GetWriteLen()
  const
{
  if (!fLeafCount)
    return fLen;
  const Long64_t count = fLeafCount->GetCountValue();
  // Keeps the entry's bytes within 0x3fffffff and the product below within Int_t: with 4-byte
  // elements and fLen 3 the largest count accepted is 89478485.
  if (count < 0 || count > 0x3fffffff / (fLenType > 0 ? fLenType : 1) / (fLen > 0 ? fLen : 1)) {
    std::ostringstream msg;
    msg << "leaf " << GetName() << ": count " << count << " out of range";
    throw rootio::RootIOException(msg.str());
  }
  return Int_t(count * fLen);
}


void
TLeaf::FillEntry(rootio::WriteBuffer& b)
{
  if (!fValue)
    throw rootio::RootIOException(std::string("leaf ") + GetName() + " has no address to fill from");
  const Int_t n = GetWriteLen();
  if (fUserAddress && fCapacityGiven && Long64_t(n) * GetElementSize() > fCapacity) {
    // a bound capacity was given: the count must not make us read past it
    std::ostringstream msg;
    msg << "leaf " << GetName() << ": count " << n << " exceeds the bound memory";
    throw rootio::RootIOException(msg.str());
  }
  // Set before UpdateLimits, which may depend on it, and needed by GetCountValue when this leaf
  // counts for another.
  fNdata = n;
  WriteValues(b, n);
  UpdateLimits();
}


void
TLeaf::ReadValues(rootio::ReadBuffer& b, const Int_t n)
{
  b.Skip(std::size_t(n) * std::size_t(fLenType));
}


void
TLeaf::WriteValues(rootio::WriteBuffer&, Int_t)
{ }
