#ifndef _root_TLeafElement_h_
#define _root_TLeafElement_h_

#include <TLeaf.h>

/// The leaf of an object branch (TBranchElement): the branch itself
/// streams the data; the leaf records the element index and type.
///
/// Read without a record of the branch's class, a branch of basic values
/// (a member of a split class, the count of a split collection, a member
/// of its elements) gives its values to the leaf: GetValue and bound
/// memory work as for the leaves of leaf lists, in the C++ type of the
/// member (Double32_t as double, Float16_t as float).
class TLeafElement : public TLeaf {
public:
  TLeafElement() { }
  TLeafElement(TBranch* parent, const char* name, Int_t id, Int_t type);

  Int_t GetID() const { return fID; }
  Int_t GetType() const { return fType; }
  const char* GetTypeName() const override;

  /// The basic code of the values the leaf holds (0: none).
  void SetValueCode(Int_t code);
  Int_t GetValueCode() const { return fValueCode; }
  Int_t GetElementSize() const override;
  Int_t GetStoredElementSize() const override;
  /// For the count of a split collection: the largest count the branch
  /// records.
  Double_t GetMaximum() const override;

  void ReadEntry(rootio::ReadBuffer&) override { }
  void FillEntry(rootio::WriteBuffer&) override { }

  ClassDefOverride(TLeafElement, 1)

protected:
  void ReadValues(rootio::ReadBuffer& b, Int_t n) override;
  Double_t ValueAt(Int_t i) const override;

private:
  Int_t fID = 0;
  Int_t fType = 0;
  Int_t fValueCode = 0;
};

#endif
