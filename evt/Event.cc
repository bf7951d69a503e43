/*
 * Gives the event its parts: each Make method hands a new object to an owning pointer, and the Get
 * methods dereference that pointer. The raw event takes another path, through a table of
 * functions, because its class is only declared here.
 */
#include <evt/Event.h>

#include <evt/RawEventOperations.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSimData.h>
#include <fevt/FEvent.h>
#include <sevt/SEvent.h>
#include <utl/LameShadowPtr_imp.h>

// Instantiated where the part classes are complete; each line pairs with an extern declaration in
// the header, so a new kind of part needs both.
template class utl::LameShadowPtr<evt::ShowerSimData, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<evt::ShowerRecData, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<fevt::FEvent, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<sevt::SEvent, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<NorixEvent, utl::ThrowOnZeroDereference>;

namespace utl {

  void
  LameShadowPtrTraits<NorixEvent>::Release(NorixEvent* const ptr)
  {
    // NorixEvent is incomplete here, so it can be neither deleted nor copied directly.
    evt::GetRawEventOperations().fRelease(ptr);
  }


  NorixEvent*
  LameShadowPtrTraits<NorixEvent>::Copy(const NorixEvent& object)
  {
    return evt::GetRawEventOperations().fCopy(object);
  }

}

namespace evt {

  Event::Event() { }


  // Members are listed by hand here and in operator=, so a new one must be added to both.
  Event::Event(const Event& other) :
    fSimShower(other.fSimShower),
    fRecShower(other.fRecShower),
    fFEvent(other.fFEvent),
    fSEvent(other.fSEvent),
    fHeader(other.fHeader),
    fRawEvent(other.fRawEvent)
  { }


  Event::~Event() { }


  void Event::MakeSimShower() { fSimShower = new ShowerSimData; }
  void Event::MakeRecShower() { fRecShower = new ShowerRecData; }
  void Event::MakeFEvent() { fFEvent = new fevt::FEvent; }
  void Event::MakeSEvent() { fSEvent = new sevt::SEvent; }
  // No new expression is possible on the incomplete type, so the table makes the object.
  void Event::MakeRawEvent() { fRawEvent = GetRawEventOperations().fMake(); }

  ShowerSimData& Event::GetSimShower() { return *fSimShower; }
  const ShowerSimData& Event::GetSimShower() const { return *fSimShower; }
  ShowerRecData& Event::GetRecShower() { return *fRecShower; }
  const ShowerRecData& Event::GetRecShower() const { return *fRecShower; }
  fevt::FEvent& Event::GetFEvent() { return *fFEvent; }
  const fevt::FEvent& Event::GetFEvent() const { return *fFEvent; }
  sevt::SEvent& Event::GetSEvent() { return *fSEvent; }
  const sevt::SEvent& Event::GetSEvent() const { return *fSEvent; }
  NorixEvent& Event::GetRawEvent() { return *fRawEvent; }
  const NorixEvent& Event::GetRawEvent() const { return *fRawEvent; }

}
