#ifndef _root_TObject_h_
#define _root_TObject_h_

#include <Rtypes.h>

/// Base of ROOT's object classes: unique id, status bits, and the virtual
/// interface collections and files use (name, hash, equality, class).
/// On disk: version 1 without byte count, u32 fUniqueID, u32 fBits.
class TObject {
public:
  enum EStatusBits {
    kCanDelete = 1u << 0,
    kMustCleanup = 1u << 3,
    kIsReferenced = 1u << 4,
    kHasUUID = 1u << 5,
    kCannotPick = 1u << 6,
    kNoContextMenu = 1u << 8,
    kInvalidObject = 1u << 13
  };
  enum {
    kIsOnHeap = 0x01000000,
    kNotDeleted = 0x02000000,
    kZombie = 0x04000000,
    kBitMask = 0x00ffffff
  };
  /// Options of Write.
  enum EWriteOptions { kSingleKey = 1u << 0, kOverwrite = 1u << 1, kWriteDelete = 1u << 2 };

  TObject() : fUniqueID(0), fBits(kNotDeleted) { }
  TObject(const TObject& o) : fUniqueID(o.fUniqueID), fBits(o.fBits & ~UInt_t(kIsOnHeap)) { }
  TObject& operator=(const TObject& o);
  virtual ~TObject();

  virtual const char* GetName() const;
  virtual const char* GetTitle() const { return ""; }
  virtual const char* ClassName() const;
  virtual ULong_t Hash() const;
  virtual Bool_t IsEqual(const TObject* obj) const { return obj == this; }
  virtual Bool_t IsSortable() const { return kFALSE; }
  virtual Int_t Compare(const TObject* obj) const;
  virtual void Clear(Option_t* = "") { }
  virtual void Delete(Option_t* = "") { }
  virtual void Print(Option_t* option = "") const;
  Bool_t InheritsFrom(const char* className) const;
  Bool_t InheritsFrom(const TClass* cl) const;
  /// A deep copy made by streaming the object and reading it back.
  virtual TObject* Clone(const char* newName = "") const;
  /// Writes the object into the current directory (TDirectory::CurrentDirectory())
  /// under `name` (default: GetName()); returns the bytes written, 0 on failure.
  virtual Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const;

  UInt_t GetUniqueID() const { return fUniqueID; }
  void SetUniqueID(const UInt_t id) { fUniqueID = id; }
  UInt_t GetBits() const { return fBits; }
  void SetBits(const UInt_t b) { fBits = b; }
  void SetBit(const UInt_t f, const Bool_t set) { if (set) SetBit(f); else ResetBit(f); }
  void SetBit(const UInt_t f) { fBits |= f & kBitMask; }
  void ResetBit(const UInt_t f) { fBits &= ~(f & kBitMask); }
  Bool_t TestBit(const UInt_t f) const { return (fBits & f) != 0; }
  Int_t TestBits(const UInt_t f) const { return Int_t(fBits & f); }
  void InvertBit(const UInt_t f) { fBits ^= f & kBitMask; }
  Bool_t IsZombie() const { return TestBit(kZombie); }
  void MakeZombie() { fBits |= kZombie; }

  ClassDef(TObject, 1)

private:
  UInt_t fUniqueID;
  UInt_t fBits;
};

namespace rootio {

  class ReadBuffer;

  /// Reads TObject::fBits as stored: the bits of a referenced object are
  /// followed by its process id, which is read and dropped with the
  /// kIsReferenced bit.
  UInt_t ReadTObjectBits(ReadBuffer& b);

}

#endif
