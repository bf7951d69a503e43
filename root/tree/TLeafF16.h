#ifndef _root_TLeafF16_h_
#define _root_TLeafF16_h_

#include <TLeafBasic.h>
#include <TLeafList.h>

/// Leaf of Float16_t (code f): a float in memory, packed on disk as the
/// title's range says ("x[xmin,xmax,nbits]"): without range an exponent
/// byte and a mantissa of nbits (default 12).
class TLeafF16 : public TLeafBasic<Float16_t> {
public:
  TLeafF16() { }
  TLeafF16(TBranch* parent, const char* name, const char* title);

  const char* GetTypeName() const override { return "Float16_t"; }
  /// Packed as the title's range says: no fixed size on file.
  Int_t GetStoredElementSize() const override { return 0; }
  /// Reads the range from the title; called once the title is known.
  void Prepare();

protected:
  void ReadValues(rootio::ReadBuffer& b, Int_t n) override;
  void WriteValues(rootio::WriteBuffer& b, Int_t n) override;

private:
  rootio::FloatPacking fPacking;
  bool fPrepared = false;

  ClassDef(TLeafF16, 1)
};

#endif
