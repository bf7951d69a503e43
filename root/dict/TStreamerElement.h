#ifndef _root_TStreamerElement_h_
#define _root_TStreamerElement_h_

#include <TNamed.h>

#include <memory>
#include <mutex>

namespace rootio { struct StoredType; }

/// One element of a stored class layout: a base class or a data member,
/// with ROOT's type code, type name, size and array dimensions. The
/// subclasses carry what their kind needs (base version, count member,
/// container kind).
class TStreamerElement : public TNamed {
public:
  /// Set on an element of a file's layout: reading that file skips the
  /// member as if the class had none (for members of old files that the
  /// present class cannot take).
  enum { kSkipOnRead = 1u << 14 };

  TStreamerElement() = default;
  TStreamerElement(const char* name, const char* title, Int_t type, const char* typeName, Int_t size);
  virtual ~TStreamerElement();

  Int_t GetType() const { return fType; }
  void SetType(Int_t t) { fType = t; }
  Int_t GetSize() const { return fSize; }
  void SetSize(Int_t s) { fSize = s; }
  Int_t GetArrayLength() const { return fArrayLength; }
  Int_t GetArrayDim() const { return fArrayDim; }
  Int_t GetMaxIndex(Int_t i) const { return i >= 0 && i < 5 ? fMaxIndex[i] : 0; }
  void SetArrayDims(Int_t dim, const Int_t* maxIndex);
  void SetMaxIndex(Int_t i, Int_t v) { if (i >= 0 && i < 5) fMaxIndex[i] = v; }
  const char* GetTypeName() const { return fTypeName.Data(); }
  void SetTypeName(const char* n) { fTypeName = n; }
  virtual Bool_t IsBase() const { return kFALSE; }
  /// Whether the title starts with a "[xmin,xmax(,nbits)]" range.
  Bool_t HasRange() const;
  /// The encoding this element describes (built once).
  const rootio::StoredType& GetStoredType() const;

  ClassDefOverride(TStreamerElement, 4)

protected:
  Int_t fType = 0;
  Int_t fSize = 0;
  Int_t fArrayLength = 0;
  Int_t fArrayDim = 0;
  Int_t fMaxIndex[5] = { 0, 0, 0, 0, 0 };
  TString fTypeName;
  mutable std::shared_ptr<const rootio::StoredType> fStored;
  /// The stored type is made once, also when threads ask at the same time
  /// (the elements of our own classes' layouts are shared).
  mutable std::once_flag fStoredOnce;

private:
  std::shared_ptr<const rootio::StoredType> MakeStoredType() const;
};

/// A base class; fMaxIndex[1] holds the base class checksum.
class TStreamerBase : public TStreamerElement {
public:
  TStreamerBase() = default;
  TStreamerBase(const char* name, const char* title, Int_t type, Int_t baseVersion, UInt_t baseCheckSum);
  Bool_t IsBase() const override { return kTRUE; }
  Int_t GetBaseVersion() const { return fBaseVersion; }
  UInt_t GetBaseCheckSum() const { return UInt_t(fMaxIndex[1]); }
  ClassDefOverride(TStreamerBase, 3)
protected:
  Int_t fBaseVersion = 0;
};

class TStreamerBasicType : public TStreamerElement {
public:
  using TStreamerElement::TStreamerElement;
  ClassDefOverride(TStreamerBasicType, 2)
};

/// A counted array ("[fN]"): the count member and its class.
class TStreamerBasicPointer : public TStreamerElement {
public:
  TStreamerBasicPointer() = default;
  TStreamerBasicPointer(const char* name, const char* title, Int_t type, const char* typeName,
                        Int_t size, const char* countName, const char* countClass, Int_t countVersion);
  const char* GetCountName() const { return fCountName.Data(); }
  ClassDefOverride(TStreamerBasicPointer, 2)
protected:
  Int_t fCountVersion = 0;
  TString fCountName;
  TString fCountClass;
};

/// An array of object pointers with a count ("Class** x //[n]").
class TStreamerLoop : public TStreamerElement {
public:
  TStreamerLoop() = default;
  const char* GetCountName() const { return fCountName.Data(); }
  ClassDefOverride(TStreamerLoop, 2)
protected:
  Int_t fCountVersion = 0;
  TString fCountName;
  TString fCountClass;
};

class TStreamerObject : public TStreamerElement {
public:
  using TStreamerElement::TStreamerElement;
  ClassDefOverride(TStreamerObject, 2)
};

class TStreamerObjectAny : public TStreamerElement {
public:
  using TStreamerElement::TStreamerElement;
  ClassDefOverride(TStreamerObjectAny, 2)
};

class TStreamerObjectPointer : public TStreamerElement {
public:
  using TStreamerElement::TStreamerElement;
  ClassDefOverride(TStreamerObjectPointer, 2)
};

class TStreamerObjectAnyPointer : public TStreamerElement {
public:
  using TStreamerElement::TStreamerElement;
  ClassDefOverride(TStreamerObjectAnyPointer, 1)
};

class TStreamerString : public TStreamerElement {
public:
  using TStreamerElement::TStreamerElement;
  ClassDefOverride(TStreamerString, 2)
};

/// A std container member: fSTLtype (vector 1, map 4...) and fCtype (the
/// element's code).
class TStreamerSTL : public TStreamerElement {
public:
  TStreamerSTL() = default;
  TStreamerSTL(const char* name, const char* title, Int_t type, const char* typeName, Int_t size,
               Int_t stlType, Int_t ctype);
  Int_t GetSTLtype() const { return fSTLtype; }
  Int_t GetCtype() const { return fCtype; }
  ClassDefOverride(TStreamerSTL, 3)
protected:
  Int_t fSTLtype = 0;
  Int_t fCtype = 0;
};

class TStreamerSTLstring : public TStreamerSTL {
public:
  using TStreamerSTL::TStreamerSTL;
  ClassDefOverride(TStreamerSTLstring, 2)
};

class TStreamerArtificial : public TStreamerElement {
public:
  using TStreamerElement::TStreamerElement;
  ClassDefOverride(TStreamerArtificial, 0)
};

#endif
