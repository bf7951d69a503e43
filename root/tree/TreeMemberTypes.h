#ifndef _root_TreeMemberTypes_h_
#define _root_TreeMemberTypes_h_

// Kinds of members that trees, branches and leaves have beside the owning
// pointers of the persisted records: references to objects that another
// member owns (a leaf's count leaf, a branch's count branch, a tree's list
// of leaves), and pointers whose declared class this layer stands in for
// by a base (TTree::fTreeIndex is a TVirtualIndex*, held as a TObject*).

#include <TClass.h>
#include <TDataMember.h>
#include <MemberTypes.h>

#include <string>

namespace rootio {

  /// A pointer to an object owned elsewhere: written as a reference when
  /// the object is already in the buffer; read as a reference to an object
  /// read before it, or as the object itself when it comes first (ROOT
  /// writes a count leaf first where a leaf refers to it): the tree being
  /// read then adopts it until its owner lists it.
  class ReferencePointerType : public PointerType {
  public:
    ReferencePointerType(TClass* (*getClass)(), const bool isTObject) : PointerType(getClass, isTObject) { }

    void
    Read(ReadBuffer& b, void* const addr, const StoredType& stored)
      const override
    {
      if (stored.fKind != StoredType::eObjectPointer) {
        SkipStored(b, stored, false);
        return;
      }
      void*& p = *static_cast<void**>(addr);
      const TClass* actual = nullptr;
      bool isRef = false;
      // A reference, or inside a tree the object itself, written whole in
      // place of a reference (ROOT writes a count leaf first inside the
      // leaf that counts by it): the tree finds its owner.
      ReadBuffer::SlotScope references(b, b.CanAdopt() ? ReadBuffer::eAdoptingSlots
                                                       : ReadBuffer::eReferenceSlots);
      void* const obj = ReadObjectPointer(b, GetClass(), actual, &isRef);
      if (obj && !isRef)
        b.Adopt(obj, actual);
      p = obj ? CastToBase(obj, actual, GetClass()) : nullptr;
    }
  };

  /// An embedded collection whose slots refer to objects other members own
  /// (a tree's list of the leaves its branches hold): read only as
  /// references to objects read before it.
  class ReferenceListType : public ObjectType {
  public:
    using ObjectType::ObjectType;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<ReferenceListType>(*this); }
    void
    Read(ReadBuffer& b, void* const addr, const StoredType& stored)
      const override
    {
      ReadBuffer::SlotScope references(b, ReadBuffer::eReferenceSlots);
      ObjectType::Read(b, addr, stored);
    }
  };

  /// A pointer member described under another class name than the C++
  /// member's (for the StreamerInfo and its checksum).
  class RenamedPointerType : public PointerType {
  public:
    RenamedPointerType(TClass* (*getClass)(), const bool isTObject, const std::string& typeName) :
      PointerType(getClass, isTObject), fTypeName(typeName) { }

    std::string GetTypeName() const override { return fTypeName; }
    void
    Describe(ElementDescription& d)
      const override
    {
      PointerType::Describe(d);
      d.fTypeName = fTypeName;
    }

  private:
    std::string fTypeName;
  };

  /// Adds a reference member (see ReferencePointerType) to a dictionary.
  template<class C, class T>
  void
  AddReferenceMember(ClassBuilder<C>& builder, T* C::* member, const char* name, const char* comment)
  {
    auto p = std::make_shared<ReferencePointerType>(&T::Class, std::is_base_of<TObject, T>::value);
    p->fStart = &PointerOps<T>::Start;
    p->fDynamicClass = &PointerOps<T>::Dynamic;
    builder.GetClass().AddDataMember(new TDataMember(name, comment, p, new MemberAddressOf<C, T*>(member)));
  }

  /// Adds a collection of references (see ReferenceListType) to a dictionary.
  template<class C, class T>
  void
  AddReferenceList(ClassBuilder<C>& builder, T C::* member, const char* name, const char* comment)
  {
    auto p = std::make_shared<ReferenceListType>(&T::Class, sizeof(T), true);
    builder.GetClass().AddDataMember(new TDataMember(name, comment, p, new MemberAddressOf<C, T>(member)));
  }

  /// Adds an owning pointer member described as a pointer to `typeName`.
  template<class C, class T>
  void
  AddRenamedPointer(ClassBuilder<C>& builder, T* C::* member, const char* name, const char* typeName,
                    const char* comment)
  {
    auto p = std::make_shared<RenamedPointerType>(&T::Class, std::is_base_of<TObject, T>::value, typeName);
    p->fStart = &PointerOps<T>::Start;
    p->fDynamicClass = &PointerOps<T>::Dynamic;
    builder.GetClass().AddDataMember(new TDataMember(name, comment, p, new MemberAddressOf<C, T*>(member)));
  }

}

#endif
