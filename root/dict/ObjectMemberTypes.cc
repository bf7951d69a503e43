/*
 * Streams embedded objects and owned pointees through the engine's functions, and describes both
 * kinds of member. A pointer is first resolved to the start and dynamic class of its object, then
 * written as a null tag, a reference or a full object. Both Read methods check the stored kind
 * first: on a mismatch they warn and skip the value, leaving the member as it was.
 */
#include <ObjectMemberTypes.h>

#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <TMap.h>
#include <WriteBuffer.h>

namespace rootio {

  // --- objects ---------------------------------------------------------------

  std::string
  ObjectType::GetTypeName()
    const
  {
    return fName.empty() ? std::string(GetClass()->GetName()) : fName;
  }


  void
  ObjectType::Describe(ElementDescription& d)
    const
  {
    const std::string name = GetTypeName();
    d.fTypeName = name;
    d.fSize = int(fSize);
    // Exact classes get their own codes: a class derived from TNamed is described as kObject.
    if (name == "TObject")
      d.fType = kTObject;
    else if (name == "TNamed")
      d.fType = kTNamed;
    else if (name == "TString")
      d.fType = kTString;
    else
      d.fType = fIsTObject ? kObject : kAny;
    d.fElementClass = fIsTObject ? ElementDescription::eObject : ElementDescription::eObjectAny;
  }


  void
  ObjectType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    WriteObject(b, addr, GetClass());
  }


  void
  ObjectType::Read(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind == StoredType::eObject)
      ReadObject(b, addr, GetClass(), stored.fClassName);
    else {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, false);
    }
  }

  // --- pointers ---------------------------------------------------------------

  std::string
  PointerType::GetTypeName()
    const
  {
    return std::string(GetClass()->GetName()) + "*";
  }


  void
  PointerType::Describe(ElementDescription& d)
    const
  {
    d.fTypeName = GetTypeName();
    d.fSize = int(sizeof(void*));
    d.fType = fIsTObject ? kObjectP : kAnyP;
    d.fElementClass = fIsTObject ? ElementDescription::eObjectPointer
                                 : ElementDescription::eObjectAnyPointer;
  }


  void
  PointerType::Write(WriteBuffer& b, const void* const addr)
    const
  {
    const void* const p = *static_cast<const void* const*>(addr);
    // Null must be caught before the hooks run, since PointerOps::Dynamic calls IsA() on the
    // object.
    if (!p) {
      b.WriteUInt32(kNullTag);
      return;
    }
    // Using the start of the full object lets pointers to different bases of one object find the
    // same tag, so it is stored once.
    WriteObjectPointer(b, fStart(p), fDynamicClass(p));
  }


  void
  PointerType::Read(ReadBuffer& b, void* const addr, const StoredType& stored)
    const
  {
    if (stored.fKind != StoredType::eObjectPointer) {
      WarnMismatch(GetTypeName(), stored);
      SkipStored(b, stored, false);
      return;
    }
    void*& p = *static_cast<void**>(addr);
    // Entry after entry, an object of the class held is read into the one
    // held when that gives the same object (no allocation per entry).
    void* const held = p ? const_cast<void*>(fStart(p)) : nullptr;
    const TClass* const heldClass = p ? fDynamicClass(p) : nullptr;
    const TClass* actual = nullptr;
    bool isRef = false;
    const std::size_t at = b.GetPos();
    // The object held is deleted only after this call has returned, so a read that throws leaves
    // the member pointing at a live object.
    void* const obj = ReadObjectPointer(b, GetClass(), actual, &isRef, held, heldClass);
    if (isRef) {
      // The member owns its object: a second owner would delete it twice.
      b.SetPos(at);
      b.Fail("an owned member refers to an object stored elsewhere");
    }
    if (held && obj != held) {
      // The member owns the object it replaces and, for collections, what
      // they hold (records own their child records).
      if (TObject* const t = heldClass->ToTObject(held)) {
        // TMap is itself a TCollection, so it is tested first: DeleteAll() takes the values as
        // well as the keys.
        if (TMap* const m = dynamic_cast<TMap*>(t))
          m->DeleteAll();
        else if (TCollection* const c = dynamic_cast<TCollection*>(t))
          c->Delete();
      }
      heldClass->Destructor(held);
    }
    // obj is the start of the full object, while the member needs its declared base: with that
    // base at offset 16, p becomes obj plus 16 bytes.
    p = obj ? CastToBase(obj, actual, GetClass()) : nullptr;
  }

}
