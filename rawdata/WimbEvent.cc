/*
 * Copies, moves and names raw events and registers their members. The copy operations go member by
 * member, so a new member needs a line in both constructors and in the assignment. Stations and
 * the other values are duplicated, while Link goes on sharing one object. Key() also changes the
 * event, as it may fill KeyId, and writes its text to a buffer outside the event.
 */
#include <rawdata/WimbEvent.h>

#include <TClass.h>

#include <cstdio>
#include <utility>

ClassImp(WimbEvent)
ClassDictionary(WimbEvent)
{
  BaseClass(TObject);
  DataMember(Id, "");
  DataMember(NErrorZero, "");
  DataMember(Flag1, "");
  DataMember(Flag2, "");
  DataMember(HasMeteo, "");
  DataMember(T3, "");
  DataMember(Word1, "");
  DataMember(Meteo, "");
  DataMember(Quellan, "");
  DataMember(Stations, "");
  DataMember(Word2, "");
  DataMember(Text1, "");
  DataMember(T3List, "");
  DataMember(KeyId, "");
  DataMember(Text2, "");
}

namespace {

  const int kKeyBufferSize = 256;
  // One buffer serves the whole program, so a caller that needs two keys at once must copy the
  // first.
  char gKeyBuffer[kKeyBufferSize];

}


WimbEvent::WimbEvent() :
  Id(0), NErrorZero(0), Flag1(0), Flag2(0), HasMeteo(0), Word1(0), Word2(0), KeyId(0)
{ }


WimbEvent::WimbEvent(const WimbEvent& other) :
  TObject(other),
  Link(other.Link), Id(other.Id), NErrorZero(other.NErrorZero), Flag1(other.Flag1),
  Flag2(other.Flag2), HasMeteo(other.HasMeteo), T3(other.T3), Word1(other.Word1),
  Meteo(other.Meteo), Quellan(other.Quellan), Stations(other.Stations), Word2(other.Word2),
  Text1(other.Text1), T3List(other.T3List), KeyId(other.KeyId), Text2(other.Text2)
{ }


// T3 is copied because its class has no move constructor. Afterwards `other` still has its numbers
// and its share of Link, but its station and T3 lists are empty.
WimbEvent::WimbEvent(WimbEvent&& other) :
  TObject(other),
  Link(other.Link), Id(other.Id), NErrorZero(other.NErrorZero), Flag1(other.Flag1),
  Flag2(other.Flag2), HasMeteo(other.HasMeteo), T3(other.T3), Word1(other.Word1),
  Meteo(other.Meteo), Quellan(other.Quellan), Stations(std::move(other.Stations)), Word2(other.Word2),
  Text1(std::move(other.Text1)), T3List(std::move(other.T3List)), KeyId(other.KeyId),
  Text2(std::move(other.Text2))
{ }


WimbEvent::~WimbEvent() { }


WimbEvent&
WimbEvent::operator=(const WimbEvent& other)
{
  // `other` may be the event this one links to: keep it alive until all of
  // it is copied.
  const counted_ptr<WimbEvent> previousLink(Link);
  TObject::operator=(other);
  // Say this event holds the only reference to `other`: previousLink raised the count to 2, this
  // line lowers it to 1, and `other` is deleted on return.
  Link = other.Link;
  Id = other.Id;
  NErrorZero = other.NErrorZero;
  Flag1 = other.Flag1;
  Flag2 = other.Flag2;
  HasMeteo = other.HasMeteo;
  T3 = other.T3;
  Word1 = other.Word1;
  Meteo = other.Meteo;
  Quellan = other.Quellan;
  Stations = other.Stations;
  Word2 = other.Word2;
  Text1 = other.Text1;
  T3List = other.T3List;
  KeyId = other.KeyId;
  Text2 = other.Text2;
  return *this;
}


const char*
WimbEvent::Key()
{
  // Once set, KeyId no longer follows Id. With KeyId 0, Id 1234, NErrorZero 5 and algorithm "A"
  // the key is "1234#5#A", and KeyId stays 1234.
  if (!KeyId)
    KeyId = Id;
  // at most 254 characters and the terminating zero
  std::snprintf(gKeyBuffer, kKeyBufferSize - 1, "%llu#%u#%s", static_cast<unsigned long long>(KeyId),
                static_cast<unsigned int>(NErrorZero), T3.Algorithm.c_str());
  gKeyBuffer[kKeyBufferSize - 1] = '\0';
  return gKeyBuffer;
}
