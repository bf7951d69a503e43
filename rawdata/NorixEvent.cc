/*
 * Manages a combined raw event that owns its surface-detector part through a plain pointer and
 * holds its eye events by value. Copying, assignment and the PushEvent overloads keep one owner
 * per surface-detector part, so the destructor can delete it. Loading the library also registers
 * functions through which evt creates, copies and releases these events.
 */
#include <rawdata/NorixEvent.h>

#include <rawdata/WimbEvent.h>

#include <evt/RawEventOperations.h>
#include <utl/NonExistentComponentException.h>

#include <TClass.h>

#include <utility>

ClassImp(NorixEvent)
ClassDictionary(NorixEvent)
{
  BaseClass(TObject);
  DataMember(Flags, "");
  DataMember(EventId, "");
  DataMember(SdEvent, "");
  DataMember(Eyes, "");
}

namespace {

  NorixEvent* Make() { return new NorixEvent; }
  NorixEvent* Copy(const NorixEvent& event) { return new NorixEvent(event); }
  void Release(NorixEvent* const event) { delete event; }

  // Lets events own raw events from the moment this library is loaded.
  const bool gInstalled =
    (evt::SetRawEventOperations(evt::RawEventOperations{ &Make, &Copy, &Release }), true);

}


NorixEvent::NorixEvent() :
  Flags(0), EventId(0), SdEvent(nullptr)
{ }


NorixEvent::NorixEvent(const NorixEvent& other) :
  TObject(other),
  Flags(other.Flags),
  EventId(other.EventId),
  SdEvent(nullptr),
  Eyes(other.Eyes)
{
  // The pointer is null until this copy succeeds; copying the pointer itself would make two events
  // delete the same part.
  if (other.SdEvent)
    SdEvent = new WimbEvent(*other.SdEvent);
}


NorixEvent::~NorixEvent()
{
  delete SdEvent;
}


NorixEvent&
NorixEvent::operator=(const NorixEvent& other)
{
  if (this != &other) {
    // Copied before anything changes, so a failure here leaves this event as it was.
    WimbEvent* const sd = other.SdEvent ? new WimbEvent(*other.SdEvent) : nullptr;
    try {
      // Assigning the eyes can throw as well, and until the end of this method nothing else owns
      // the new copy. The steps after this one only replace values and pointers.
      Eyes = other.Eyes;
    } catch (...) {
      delete sd;
      throw;
    }
    TObject::operator=(other);
    Flags = other.Flags;
    EventId = other.EventId;
    delete SdEvent;
    SdEvent = sd;
  }
  return *this;
}


WimbEvent&
NorixEvent::Sd()
{
  if (!SdEvent)
    throw utl::NonExistentComponentException("raw event without surface-detector part");
  return *SdEvent;
}


const WimbEvent&
NorixEvent::Sd()
  const
{
  // Shares the null check of the other overload, which modifies nothing.
  return const_cast<NorixEvent*>(this)->Sd();
}


void
NorixEvent::PushEvent(const WimbEvent& sd)
{
  if (SdEvent)
    *SdEvent = sd;
  else
    SdEvent = new WimbEvent(sd);
}


void
NorixEvent::PushEvent(WimbEvent&& sd)
{
  // A named rvalue reference is an lvalue, so this assignment copies; only the branch below moves.
  if (SdEvent)
    *SdEvent = sd;
  else
    SdEvent = new WimbEvent(std::move(sd));
}


void
NorixEvent::PushEvent(const TLumvek& eye)
{
  Eyes.push_back(eye);
}
