#ifndef _evt_Event_h_
#define _evt_Event_h_

#include <evt/Header.h>
#include <utl/LameShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>

// The raw data-acquisition event belongs to the raw-data library; events
// make, copy and release it through evt::RawEventOperations.
class NorixEvent;

namespace utl {
  template<>
  struct LameShadowPtrTraits<NorixEvent> {
    static void Release(NorixEvent* ptr);
    static NorixEvent* Copy(const NorixEvent& object);
  };
}

namespace fevt {
  class FEvent;
}

namespace sevt {
  class SEvent;
}

namespace evt {
  class ShowerRecData;
  class ShowerSimData;
}

// The owning pointers of the parts are instantiated once, in evt/Event.cc.
extern template class utl::LameShadowPtr<evt::ShowerSimData, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<evt::ShowerRecData, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<fevt::FEvent, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<sevt::SEvent, utl::ThrowOnZeroDereference>;
extern template class utl::LameShadowPtr<NorixEvent, utl::ThrowOnZeroDereference>;

namespace evt {

  /**
    The framework's in-memory event: an always-present header and up to five
    optional parts, which the event owns. Copying an event copies its parts.
  */
  class Event {
  public:
    Event();
    Event(const Event& other);
    ~Event();

    Event&
    operator=(const Event& other)
    {
      fSimShower = other.fSimShower;
      fRecShower = other.fRecShower;
      fFEvent = other.fFEvent;
      fSEvent = other.fSEvent;
      fHeader = other.fHeader;
      fRawEvent = other.fRawEvent;
      return *this;
    }

    bool HasSimShower() const { return fSimShower; }
    bool HasRecShower() const { return fRecShower; }
    bool HasFEvent() const { return fFEvent; }
    bool HasSEvent() const { return fSEvent; }
    bool HasRawEvent() const { return fRawEvent; }

    /// Each gives the event a new, default-constructed part of its kind.
    void MakeSimShower();
    void MakeRecShower();
    void MakeFEvent();
    void MakeSEvent();
    void MakeRawEvent();

    /// The parts; an absent one raises utl::NonExistentComponentException.
    ShowerSimData& GetSimShower();
    const ShowerSimData& GetSimShower() const;
    ShowerRecData& GetRecShower();
    const ShowerRecData& GetRecShower() const;
    fevt::FEvent& GetFEvent();
    const fevt::FEvent& GetFEvent() const;
    sevt::SEvent& GetSEvent();
    const sevt::SEvent& GetSEvent() const;
    NorixEvent& GetRawEvent();
    const NorixEvent& GetRawEvent() const;

    Header& GetHeader() { return fHeader; }
    const Header& GetHeader() const { return fHeader; }

  private:
    utl::LameShadowPtr<ShowerSimData, utl::ThrowOnZeroDereference> fSimShower;
    utl::LameShadowPtr<ShowerRecData, utl::ThrowOnZeroDereference> fRecShower;
    utl::LameShadowPtr<fevt::FEvent, utl::ThrowOnZeroDereference> fFEvent;
    utl::LameShadowPtr<sevt::SEvent, utl::ThrowOnZeroDereference> fSEvent;
    Header fHeader;
    utl::LameShadowPtr<NorixEvent, utl::ThrowOnZeroDereference> fRawEvent;
  };

}

#endif
