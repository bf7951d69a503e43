#ifndef _root_TLeafD32_h_
#define _root_TLeafD32_h_

#include <TLeafBasic.h>
#include <TLeafList.h>

/// Leaf of Double32_t (code d): a double in memory; on disk a float, or, as
/// the title's range says ("x[xmin,xmax,nbits]"), a scaled 32-bit integer or
/// an exponent byte and truncated mantissa.
class TLeafD32 : public TLeafBasic<Double32_t> {
public:
  TLeafD32() { }
  TLeafD32(TBranch* parent, const char* name, const char* title);

  const char* GetTypeName() const override { return "Double32_t"; }
  /// Packed as the title's range says: no fixed size on file.
  Int_t GetStoredElementSize() const override { return 0; }
  void Prepare();

protected:
  void ReadValues(rootio::ReadBuffer& b, Int_t n) override;
  void WriteValues(rootio::WriteBuffer& b, Int_t n) override;

private:
  rootio::FloatPacking fPacking;
  bool fPrepared = false;

  ClassDef(TLeafD32, 1)
};

#endif
