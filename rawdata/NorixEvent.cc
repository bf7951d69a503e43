#include <rawdata/NorixEvent.h>

#include <evt/RawEventOperations.h>

#include <TClass.h>

ClassImp(NorixEvent)
ClassDictionary(NorixEvent)
{
  BaseClass(TObject);
}

namespace {

  NorixEvent* Make() { return new NorixEvent; }
  NorixEvent* Copy(const NorixEvent& event) { return new NorixEvent(event); }
  void Release(NorixEvent* const event) { delete event; }

  // Lets events own raw events from the moment this library is loaded.
  const bool gInstalled =
    (evt::SetRawEventOperations(evt::RawEventOperations{ &Make, &Copy, &Release }), true);

}


NorixEvent::NorixEvent() { }


NorixEvent::~NorixEvent() { }
