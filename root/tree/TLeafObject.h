#ifndef _root_TLeafObject_h_
#define _root_TLeafObject_h_

#include <TLeaf.h>

/// The leaf of a TBranchObject (read from ROOT files only).
class TLeafObject : public TLeaf {
public:
  TLeafObject() { }

  Bool_t IsVirtual() const { return fVirtual; }
  void ReadEntry(rootio::ReadBuffer& b) override { b.Skip(b.GetRemaining()); }
  void FillEntry(rootio::WriteBuffer&) override { }

  ClassDefOverride(TLeafObject, 4)

private:
  Bool_t fVirtual = kTRUE;
};

#endif
