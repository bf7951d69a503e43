#ifndef _root_TClass_h_
#define _root_TClass_h_

#include <TDataMember.h>
#include <TList.h>
#include <TObject.h>
#include <MemberType.h>
#include <MemberTypes.h>
#include <TStreamerInfo.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class TDirectory;
class TStreamerInfo;
namespace rootio { class ClassStreamer; class ReadBuffer; class WriteBuffer; }

/// The dictionary entry of a class: name, class version, base classes,
/// factory and persisted data members in their stored order. Every class
/// registers itself when the library loads (ClassImp); entries live until
/// the process ends.
///
/// Threads: lookups, the offsets computed on first streaming and the
/// class's own layout are safe from any thread. The persistence bits of the
/// members (the streamer switches) are process-wide: switching one while
/// another thread writes is a race.
class TClass {
public:
  struct Base {
    TClass* (*fGetClass)() = nullptr;
    void* (*fToBase)(void*) = nullptr;       ///< derived -> base subobject
    std::ptrdiff_t fOffset = 0;              ///< computed with a sample object
    TClass* GetClass() const { return fGetClass(); }
  };

  TClass(const std::string& name, Version_t version, const std::type_info& type);
  TClass(const TClass&) = delete;
  TClass& operator=(const TClass&) = delete;

  /// The registered class of that name (ROOT spelling, with namespaces);
  /// null when unknown.
  static TClass* GetClass(const char* name, Bool_t load = kTRUE, Bool_t silent = kFALSE);
  static TClass* GetClass(const std::string& name) { return GetClass(name.c_str()); }
  static TClass* GetClass(const std::type_info& type);
  /// Every registered class, in registration order.
  static const std::vector<TClass*>& GetClassTable();

  const char* GetName() const { return fName.c_str(); }
  Version_t GetClassVersion() const { return fVersion; }
  const std::type_info& GetTypeInfo() const { return *fType; }
  std::size_t Size() const { return fSize; }

  /// A new default-constructed object (null for abstract classes).
  void* New() const { return fNew ? fNew() : nullptr; }
  /// Default-constructs an object in `memory` (Size() bytes, suitably
  /// aligned); false when the class cannot be created.
  Bool_t NewInPlace(void* memory) const { if (!fNewInPlace) return kFALSE; fNewInPlace(memory); return kTRUE; }
  void Destructor(void* obj) const { if (obj && fDelete) fDelete(obj); }
  Bool_t HasDefaultConstructor() const { return fNew != nullptr; }

  Bool_t IsTObject() const { return fToTObject != nullptr; }
  /// The TObject part of an object of this class (null when not a TObject).
  TObject* ToTObject(void* obj) const { return obj && fToTObject ? fToTObject(obj) : nullptr; }
  /// The object of this class that a TObject pointer designates (null when
  /// it is not one).
  void* ToVoid(const TObject* obj) const;
  Bool_t InheritsFrom(const char* name) const;
  Bool_t InheritsFrom(const TClass* cl) const;
  /// Offset of base `cl` inside this class, -1 when not a base.
  Long_t GetBaseClassOffset(const TClass* cl) const;

  const std::vector<Base>& GetBases() const { return fBases; }
  /// Persisted members in stored order (bases excluded).
  TList* GetListOfDataMembers() const { return const_cast<TList*>(&fDataMembers); }
  TDataMember* GetDataMember(const char* name) const;

  /// The layout of this class as this layer writes it (built once).
  const TStreamerInfo* GetStreamerInfo() const;
  /// ROOT's checksum of that layout.
  UInt_t GetCheckSum() const;
  /// Whether objects carry a version 0 and the checksum instead of the class
  /// version (classes without ClassDef, such as std::pair).
  Bool_t IsForeign() const { return fForeign; }
  /// Objects of older versions of this class have the same layout (ROOT's
  /// own StreamerInfo classes), so files need not describe them.
  Bool_t ReadsOlderVersions() const { return fReadsOlder; }
  /// Whether files list this class's layout when they hold its objects
  /// (ROOT lists neither its StreamerInfo classes nor plain arrays).
  Bool_t IsListed() const { return fListed; }
  void SetListed(Bool_t b) { fListed = b; }
  void SetReadsOlderVersions(Bool_t b) { fReadsOlder = b; }

  /// Streaming of whole objects for classes ROOT streams by hand (TObject,
  /// collections); null for member-wise classes.
  const rootio::ClassStreamer* GetCustomStreamer() const { return fCustomStreamer.get(); }

  /// Deep copy through the class's own streaming.
  void* CloneObject(const void* obj) const;

  // --- set up by rootio::ClassBuilder -------------------------------------
  void AddBase(const Base& b) { fBases.push_back(b); }
  void AddDataMember(TDataMember* m);
  void SetFactory(void* (*makeNew)(), void (*destroy)(void*)) { fNew = makeNew; fDelete = destroy; }
  void SetInPlaceFactory(void (*makeInPlace)(void*)) { fNewInPlace = makeInPlace; }
  void SetTObjectCasts(TObject* (*to)(void*), void* (*from)(TObject*)) { fToTObject = to; fFromTObject = from; }
  void SetSize(std::size_t s) { fSize = s; }
  void SetForeign(Bool_t f) { fForeign = f; }
  void SetCustomStreamer(std::shared_ptr<const rootio::ClassStreamer> s) { fCustomStreamer = std::move(s); }
  /// Called with the key's directory for objects of this class read from a
  /// key (trees attach themselves to it, as in ROOT).
  typedef void (*DirectoryAutoAdd_t)(void* obj, TDirectory* dir);
  void SetDirectoryAutoAdd(DirectoryAutoAdd_t f) { fDirectoryAutoAdd = f; }
  DirectoryAutoAdd_t GetDirectoryAutoAdd() const { return fDirectoryAutoAdd; }
  /// For ROOT's own classes: the layout ROOT lists for them (elements, and
  /// the checksum ROOT's dictionary gives where no rule reproduces it).
  void SetStreamerInfo(TStreamerInfo* info);

  /// Computes member and base offsets with a sample object; done once,
  /// before the first streaming of the class.
  void ComputeOffsets() const;
  Bool_t HasOffsets() const { return fOffsetsDone.load(std::memory_order_acquire); }
  /// The same from an object of a derived class (abstract bases).
  void ComputeOffsetsFrom(void* obj) const;

  /// Adds the class to the registry (done by rootio::RegisterClass).
  static void Register(TClass* cl);

private:
  std::string fName;
  Version_t fVersion;
  const std::type_info* fType;
  std::size_t fSize = 0;
  void* (*fNew)() = nullptr;
  void (*fDelete)(void*) = nullptr;
  void (*fNewInPlace)(void*) = nullptr;
  TObject* (*fToTObject)(void*) = nullptr;
  void* (*fFromTObject)(TObject*) = nullptr;
  mutable std::vector<Base> fBases;
  TList fDataMembers;
  Bool_t fForeign = kFALSE;
  Bool_t fReadsOlder = kFALSE;
  Bool_t fListed = kTRUE;
  std::shared_ptr<const rootio::ClassStreamer> fCustomStreamer;
  mutable std::unique_ptr<TStreamerInfo> fStreamerInfo;
  mutable std::vector<bool> fInfoSignature;
  mutable std::recursive_mutex fInfoMutex;
  Bool_t fFixedInfo = kFALSE;
  mutable std::atomic<bool> fOffsetsDone { false };
  DirectoryAutoAdd_t fDirectoryAutoAdd = nullptr;
};

namespace rootio {

  /// Collects the dictionary of class C (see ClassDictionary in Rtypes.h).
  template<class C>
  class ClassBuilder {
  public:
    explicit ClassBuilder(TClass& cl) : fClass(cl) { }

    template<class B>
    void
    Base()
    {
      static_assert(std::is_base_of<B, C>::value, "not a base class");
      TClass::Base b;
      b.fGetClass = &B::Class;
      b.fToBase = [](void* p) -> void* { return static_cast<B*>(static_cast<C*>(p)); };
      fClass.AddBase(b);
    }

    /// A persisted member; `typeName` overrides the deduced ROOT type name
    /// ("Double32_t", or an enum's qualified name).
    template<class T>
    void
    Member(T C::* member, const char* name, const char* comment, const char* typeName = nullptr)
    {
      std::shared_ptr<MemberType> type = MemberTypeOf<T>::Make();
      if (typeName)
        type = type->WithName(typeName);
      fLast = type;
      fClass.AddDataMember(new TDataMember(name, comment, type, new MemberAddressOf<C, T>(member)));
    }

    /// Objects are written with version 0 and the checksum.
    void Foreign() { fClass.SetForeign(kTRUE); }
    void CustomStreamer(std::shared_ptr<const ClassStreamer> s) { fClass.SetCustomStreamer(std::move(s)); }
    TClass& GetClass() { return fClass; }
    /// The type of the member declared last (to adjust its element code).
    MemberType& LastMemberType() { return *fLast; }

  private:
    TClass& fClass;
    std::shared_ptr<MemberType> fLast;
  };

  template<class C>
  void* NewObject() { return new C(); }
  template<class C>
  void DeleteObject(void* p) { delete static_cast<C*>(p); }
  template<class C>
  void NewObjectInPlace(void* p) { new (p) C(); }

  template<class C, bool kIsTObject = std::is_base_of<TObject, C>::value>
  struct TObjectCasts {
    static void Set(TClass&) { }
  };
  template<class C>
  struct TObjectCasts<C, true> {
    static TObject* To(void* p) { return static_cast<TObject*>(static_cast<C*>(p)); }
    static void* From(TObject* o) { return dynamic_cast<C*>(o); }
    static void Set(TClass& cl) { cl.SetTObjectCasts(&To, &From); }
  };

  template<class C, bool kConstructible = std::is_default_constructible<C>::value && !std::is_abstract<C>::value>
  struct Factory {
    static void Set(TClass&) { }
  };
  template<class C>
  struct Factory<C, true> {
    static void
    Set(TClass& cl)
    {
      cl.SetFactory(&NewObject<C>, &DeleteObject<C>);
      cl.SetInPlaceFactory(&NewObjectInPlace<C>);
    }
  };

  /// Builds and registers the dictionary entry of C (ClassImp calls it once).
  template<class C>
  TClass*
  RegisterClass(const char* name)
  {
    TClass* const cl = new TClass(name, C::Class_Version(), typeid(C));
    cl->SetSize(sizeof(C));
    Factory<C>::Set(*cl);
    TObjectCasts<C>::Set(*cl);
    ClassBuilder<C> builder(*cl);
    C::DeclareDictionary(builder);
    TClass::Register(cl);
    return cl;
  }

}

#endif
