#ifndef _root_TLeaf_h_
#define _root_TLeaf_h_

#include <TNamed.h>
#include <ReadBuffer.h>
#include <WriteBuffer.h>

#include <vector>

class TBranch;

/// Describes one column of a branch: its element type, fixed length and,
/// for a variable array, the leaf that holds its count.
///
/// A leaf reads an entry either into the memory the user bound
/// (SetAddress) or, when nothing is bound, into storage of its own, so that
/// GetValue works in both cases. Bound memory has a known capacity: an entry
/// that does not fit is an error, never an overflow.
class TLeaf : public TNamed {
public:
  TLeaf();
  TLeaf(TBranch* parent, const char* name, const char* title);
  virtual ~TLeaf();

  TBranch* GetBranch() const { return fBranch; }
  void SetBranch(TBranch* const b) { fBranch = b; }

  /// Number of fixed elements (product of the fixed dimensions).
  Int_t GetLenStatic() const { return fLen; }
  void SetLen(const Int_t n) { fLen = n; }
  /// Elements of the current entry: fixed length times the count, if any.
  Int_t GetLen() const;
  /// Elements actually held from the last entry read or filled.
  Int_t GetNdata() const { return fNdata; }
  Int_t GetLenType() const { return fLenType; }
  Int_t GetOffset() const { return fOffset; }
  void SetOffset(const Int_t o) { fOffset = o; }
  TLeaf* GetLeafCount() const { return fLeafCount; }
  void SetLeafCount(TLeaf* const l) { fLeafCount = l; }
  Bool_t IsRange() const { return fIsRange; }
  void SetRange(const Bool_t r = kTRUE) { fIsRange = r; }
  Bool_t IsUnsigned() const { return fIsUnsigned; }
  void SetUnsigned() { fIsUnsigned = kTRUE; }

  /// The leaf's type name as ROOT spells it ("Int_t", "UInt_t").
  virtual const char* GetTypeName() const { return ""; }
  /// The value of element i of the current entry.
  virtual Double_t GetValue(Int_t i = 0) const;
  /// Stored limits (for a count leaf, the largest count written).
  virtual Double_t GetMaximum() const { return 0; }
  virtual Double_t GetMinimum() const { return 0; }

  /// Binds memory of `capacityBytes` bytes (negative: the capacity the leaf
  /// itself implies, see GetImpliedCapacity); null unbinds and reading goes to
  /// the leaf's own storage.
  virtual void SetAddress(void* address, Long64_t capacityBytes = -1);
  void* GetValuePointer() const { return fValue; }
  bool HasUserAddress() const { return fUserAddress; }
  /// Bytes a caller must provide for this leaf: fixed length times the
  /// largest count the file records (count leaf's fMaximum).
  Long64_t GetImpliedCapacity() const;

  /// Reads the leaf's part of one entry of a leaf-list branch.
  virtual void ReadEntry(rootio::ReadBuffer& b);
  /// Reads n elements (checked against what the buffer holds).
  void ReadElements(rootio::ReadBuffer& b, Long64_t n);
  /// Writes the leaf's part of one entry from the bound memory.
  virtual void FillEntry(rootio::WriteBuffer& b);
  /// Count value of this leaf as a count leaf (element 0 of the entry).
  Long64_t GetCountValue() const;

  /// Bytes of one element in memory.
  virtual Int_t GetElementSize() const { return fLenType; }
  /// Bytes of one element on file when all have that size, else 0.
  virtual Int_t GetStoredElementSize() const { return 0; }

protected:
  /// Makes room for n elements (grows own storage, checks bound memory).
  void Reserve(Long64_t n);
  /// Element-type specific conversions between the file and memory.
  virtual void ReadValues(rootio::ReadBuffer& b, Int_t n);
  virtual void WriteValues(rootio::WriteBuffer& b, Int_t n);
  virtual Double_t ValueAt(Int_t i) const;
  /// After writing an entry: limits of count leaves and such.
  virtual void UpdateLimits() { }
  /// Elements to write for the current entry (checks the count).
  Int_t GetWriteLen() const;

  // persistent
  Int_t fLen = 0;
  Int_t fLenType = 0;
  Int_t fOffset = 0;
  Bool_t fIsRange = kFALSE;
  Bool_t fIsUnsigned = kFALSE;
  TLeaf* fLeafCount = nullptr;

  // transient
  TBranch* fBranch = nullptr;
  char* fValue = nullptr;
  Long64_t fCapacity = 0;
  Int_t fNdata = 0;
  bool fUserAddress = false;
  bool fCapacityGiven = false;
  std::vector<char> fOwned;

  ClassDef(TLeaf, 2)
};

#endif
