#include <fevt/Eye.h>

#include <fevt/ComponentList.h>
#include <utl/NonExistentComponentException.h>

#include <string>
#include <utility>

namespace fevt {

  Eye::Eye(const unsigned int id, const ComponentSelector::Status status) :
    fId(id),
    fStatus(status)
  { }


  Eye::Eye(const Eye& other) :
    fId(other.fId),
    fRecData(other.fRecData),
    fTriggerData(other.fTriggerData),
    fHeader(other.fHeader),
    fStatus(other.fStatus)
  {
    // telescopes are owned: the copy gets its own
    ComponentList::Copy(other.fTelescopes, fTelescopes);
    // the copied reconstruction came without pixel lists; refer them to
    // the pixels of the copied telescopes
    if (fRecData) {
      try {
        ReferToOwnPixels(other.fRecData->fPulsedPixels, fRecData->fPulsedPixels);
        ReferToOwnPixels(other.fRecData->fSDPPixels, fRecData->fSDPPixels);
        ReferToOwnPixels(other.fRecData->fTimeFitPixels, fRecData->fTimeFitPixels);
      } catch (...) {
        ComponentList::Delete(fTelescopes);
        throw;
      }
    }
  }


  void
  Eye::ReferToOwnPixels(const std::vector<Pixel*>& from, std::vector<Pixel*>& to)
  {
    to.clear();
    to.reserve(from.size());
    for (const Pixel* const pixel : from) {
      Telescope* const telescope = ComponentList::Find(fTelescopes, pixel->GetTelescopeId());
      Pixel* const own = telescope ? ComponentList::Find(telescope->fPixels, pixel->GetId()) : nullptr;
      // a pixel of no telescope of this eye has nothing to refer to
      if (own)
        to.push_back(own);
    }
  }


  Eye&
  Eye::operator=(const Eye& other)
  {
    if (&other != this) {
      Eye copy(other);
      std::swap(fId, copy.fId);
      fTelescopes.swap(copy.fTelescopes);
      fRecData.Swap(copy.fRecData);
      fTriggerData.Swap(copy.fTriggerData);
      fHeader.Swap(copy.fHeader);
      std::swap(fStatus, copy.fStatus);
    }
    return *this;
  }


  Eye::~Eye()
  {
    // the reconstruction refers to the telescopes' pixels: let it go first
    fRecData = nullptr;
    ComponentList::Delete(fTelescopes);
  }


  EyeHeader& Eye::GetHeader() { return *fHeader; }
  const EyeHeader& Eye::GetHeader() const { return *fHeader; }
  void Eye::MakeHeader() { fHeader = new EyeHeader; }

  EyeTriggerData& Eye::GetTriggerData() { return *fTriggerData; }
  const EyeTriggerData& Eye::GetTriggerData() const { return *fTriggerData; }
  void Eye::MakeTriggerData() { fTriggerData = new EyeTriggerData; }

  EyeRecData& Eye::GetRecData() { return *fRecData; }
  const EyeRecData& Eye::GetRecData() const { return *fRecData; }
  void Eye::MakeRecData() { fRecData = new EyeRecData; }


  void
  Eye::MakeTelescope(const unsigned int id, const ComponentSelector::Status status)
  {
    if (!ComponentList::Find(fTelescopes, id))
      ComponentList::Append(fTelescopes, new Telescope(id, fId, status));
  }


  bool
  Eye::HasTelescope(const unsigned int id, const ComponentSelector::Status status)
    const
  {
    const Telescope* const telescope = ComponentList::Find(fTelescopes, id);
    return telescope && ComponentSelector(status)(*telescope);
  }


  const Telescope&
  Eye::GetTelescope(const unsigned int id, const ComponentSelector::Status /*status*/)
    const
  {
    // looked up by number alone, so that a telescope is found right after
    // it was made and after its status was changed
    const Telescope* const telescope = ComponentList::Find(fTelescopes, id);
    if (!telescope)
      throw utl::NonExistentComponentException("Eye " + std::to_string(fId) + " has no telescope " +
                                               std::to_string(id));
    return *telescope;
  }


  Telescope&
  Eye::GetTelescope(const unsigned int id, const ComponentSelector::Status status)
  {
    return const_cast<Telescope&>(static_cast<const Eye&>(*this).GetTelescope(id, status));
  }

}
