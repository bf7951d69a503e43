#ifndef _root_TLeafC_h_
#define _root_TLeafC_h_

#include <TLeafBasic.h>

#include <string>

/// Leaf of a character string (code C): a NUL-terminated string in memory,
/// a TString (length and characters) on disk. fLen and fMaximum follow the
/// longest string written, plus one for the terminator.
class TLeafC : public TLeafBasic<Int_t> {
public:
  TLeafC() { fLenType = 1; }
  TLeafC(TBranch* parent, const char* name, const char* title);

  const char* GetTypeName() const override { return "Char_t"; }
  Int_t GetElementSize() const override { return 1; }
  Int_t GetStoredElementSize() const override { return 0; }
  Double_t GetValue(Int_t i = 0) const override;
  /// The string of the current entry.
  std::string GetValueString() const;

  void ReadEntry(rootio::ReadBuffer& b) override;
  void FillEntry(rootio::WriteBuffer& b) override;

  ClassDef(TLeafC, 1)
};

#endif
