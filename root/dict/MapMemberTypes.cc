/*
 * Builds the dictionary entry that lets a std::pair be streamed like a class with the members
 * first and second. The templated caller passes in what depends on the pair's types, as function
 * pointers and member kinds. Lookup and registration share one lock, so threads asking for the
 * same pair get one entry.
 */
#include <MapMemberTypes.h>

#include <TClass.h>
#include <TDataMember.h>

#include <mutex>

namespace rootio {

  namespace {

    class PairAddress : public MemberAddress {
    public:
      explicit PairAddress(void* (*f)(void*)) : fGet(f) { }
      void* Get(void* object) const override { return fGet(object); }
    private:
      void* (*fGet)(void*);
    };

  }


  TClass*
  MakePairClass(const std::string& name, const std::type_info& type, const std::size_t size,
                void* (*makeNew)(), void (*destroy)(void*), std::shared_ptr<MemberType> first,
                void* (*firstAddr)(void*), std::shared_ptr<MemberType> second,
                void* (*secondAddr)(void*))
  {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (TClass* const known = TClass::GetClass(type))
      return known;
    TClass* const cl = new TClass(name, 0, type);
    cl->SetSize(size);
    cl->SetFactory(makeNew, destroy);
    cl->SetForeign(kTRUE);
    cl->AddDataMember(new TDataMember("first", "", first, new PairAddress(firstAddr)));
    cl->AddDataMember(new TDataMember("second", "", second, new PairAddress(secondAddr)));
    // Registered last, with both members already in place.
    TClass::Register(cl);
    return cl;
  }

}
