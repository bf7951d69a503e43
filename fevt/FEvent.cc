#include <fevt/FEvent.h>

#include <fevt/ComponentList.h>
#include <utl/NonExistentComponentException.h>

#include <string>

namespace fevt {

  FEvent::FEvent(const FEvent& other) :
    fHeader(other.fHeader)
  {
    // eyes are owned: the copy gets its own
    ComponentList::Copy(other.fEyes, fEyes);
  }


  FEvent&
  FEvent::operator=(const FEvent& other)
  {
    if (&other != this) {
      FEvent copy(other);
      fEyes.swap(copy.fEyes);
      fHeader = copy.fHeader;
    }
    return *this;
  }


  FEvent::~FEvent()
  {
    ComponentList::Delete(fEyes);
  }


  void
  FEvent::MakeEye(const unsigned int id, const ComponentSelector::Status status)
  {
    if (!ComponentList::Find(fEyes, id))
      ComponentList::Append(fEyes, new Eye(id, status));
  }


  bool
  FEvent::HasEye(const unsigned int id, const ComponentSelector::Status status)
    const
  {
    const Eye* const eye = ComponentList::Find(fEyes, id);
    return eye && ComponentSelector(status)(*eye);
  }


  const Eye&
  FEvent::GetEye(const unsigned int id, const ComponentSelector::Status /*status*/)
    const
  {
    // looked up by number alone, so that an eye is found right after it
    // was made and after its status was changed
    const Eye* const eye = ComponentList::Find(fEyes, id);
    if (!eye)
      throw utl::NonExistentComponentException("No eye " + std::to_string(id) + " in the event");
    return *eye;
  }


  Eye&
  FEvent::GetEye(const unsigned int id, const ComponentSelector::Status status)
  {
    return const_cast<Eye&>(static_cast<const FEvent&>(*this).GetEye(id, status));
  }

}
