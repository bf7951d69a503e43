#ifndef _root_TBranchObject_h_
#define _root_TBranchObject_h_

#include <TBranch.h>

/// ROOT's older form of an unsplit branch of a TObject class with its own
/// streamer (written by ROOT, never by this layer). Its entries are kept
/// as they are; reading checks that each entry is where the baskets say.
class TBranchObject : public TBranch {
public:
  TBranchObject() { }

  const char* GetClassName() const { return fClassName.Data(); }

  ClassDefOverride(TBranchObject, 1)

protected:
  void ReadLeaves(rootio::ReadBuffer& b) override { b.Skip(b.GetRemaining()); }
  bool UsesLeafOffsets() const override { return false; }
  bool NeedsOffsets() const override { return true; }

private:
  TString fClassName;
};

#endif
