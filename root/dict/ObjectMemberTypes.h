#ifndef _root_ObjectMemberTypes_h_
#define _root_ObjectMemberTypes_h_

// Member kinds of objects: embedded objects (and bases) of registered
// classes, and pointers to them.

#include <MemberType.h>

#include <cstddef>
#include <string>

namespace rootio {

  /// Embedded object of a registered class (or base).
  class ObjectType : public MemberType {
  public:
    ObjectType(TClass* (*getClass)(), std::size_t size, bool isTObject) :
      MemberType(eObject), fGetClass(getClass), fIsTObject(isTObject) { fSize = size; }
    TClass* GetClass() const override { return fGetClass(); }
    std::string GetTypeName() const override;
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<ObjectType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
  private:
    TClass* (*fGetClass)();
    bool fIsTObject;
  };

  /// Pointer to an object of a registered class; the pointee is owned by
  /// the member. Reading an object of the class held reads it into the
  /// object held when its class allows (StreamerEngine's refill); any
  /// other object replaces it, and the one held is deleted.
  class PointerType : public MemberType {
  public:
    typedef void* (*Upcast)(void*);          ///< declared pointee -> its start
    PointerType(TClass* (*getClass)(), bool isTObject) :
      MemberType(ePointer), fGetClass(getClass), fIsTObject(isTObject) { fSize = sizeof(void*); }
    TClass* GetClass() const override { return fGetClass(); }
    std::string GetTypeName() const override;
    void Describe(ElementDescription& d) const override;
    std::shared_ptr<MemberType> WithName(const char*) const override { return std::make_shared<PointerType>(*this); }
    void Write(WriteBuffer& b, const void* addr) const override;
    void Read(ReadBuffer& b, void* addr, const StoredType& stored) const override;
    bool Refills(const StoredType& stored) const override { return stored.fKind == StoredType::eObjectPointer; }
    /// Set by the template: the object's start and dynamic class.
    const void* (*fStart)(const void* p) = nullptr;
    TClass* (*fDynamicClass)(const void* p) = nullptr;
  private:
    TClass* (*fGetClass)();
    bool fIsTObject;
  };

  template<class C>
  struct PointerOps {
    static const void* Start(const void* p) { return dynamic_cast<const void*>(static_cast<const C*>(p)); }
    static TClass* Dynamic(const void* p) { return static_cast<const C*>(p)->IsA(); }
  };

}

#endif
