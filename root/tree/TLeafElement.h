#ifndef _root_TLeafElement_h_
#define _root_TLeafElement_h_

#include <TLeaf.h>

/// The leaf of an object branch (TBranchElement): the branch itself
/// streams the data; the leaf records the element index and type.
class TLeafElement : public TLeaf {
public:
  TLeafElement() { }
  TLeafElement(TBranch* parent, const char* name, Int_t id, Int_t type);

  Int_t GetID() const { return fID; }
  Int_t GetType() const { return fType; }
  const char* GetTypeName() const override { return ""; }

  void ReadEntry(rootio::ReadBuffer&) override { }
  void FillEntry(rootio::WriteBuffer&) override { }

  ClassDefOverride(TLeafElement, 1)

private:
  Int_t fID = 0;
  Int_t fType = 0;
};

#endif
