/*
 * Creates, copies and deletes a telescope's pixels and channels and looks them up by number. Both
 * lists hold raw pointers to objects the telescope owns, so copying duplicates them, assignment
 * swaps with a temporary copy and the destructor deletes them. Making one starts with a search,
 * which keeps a number from being added twice. The simulation, reconstruction and trigger parts
 * are absent until their Make call.
 */
#include <fevt/Telescope.h>

#include <fevt/ComponentList.h>
#include <utl/NonExistentComponentException.h>

#include <string>
#include <utility>

namespace fevt {

  Telescope::Telescope(const unsigned int id, const unsigned int eyeId, const ComponentSelector::Status status) :
    fTelescopeId(id),
    fEyeId(eyeId),
    fTimeOffset(0),
    fStatus(status)
  { }


  Telescope::Telescope(const Telescope& other) :
    fTelescopeId(other.fTelescopeId),
    fEyeId(other.fEyeId),
    fSimData(other.fSimData),
    fRecData(other.fRecData),
    fTriggerData(other.fTriggerData),
    fTracesStartTime(other.fTracesStartTime),
    fTimeOffset(other.fTimeOffset),
    fRawTelPointing(other.fRawTelPointing),
    fStatus(other.fStatus),
    fMirrorEventBorderPixelsDir(other.fMirrorEventBorderPixelsDir)
  {
    // pixels and channels are owned: the copy gets its own
    ComponentList::Copy(other.fChannels, fChannels);
    // If this copy throws, the constructor has not finished and the destructor will not run, so
    // the channels already copied would leak without the delete below.
    try {
      ComponentList::Copy(other.fPixels, fPixels);
    } catch (...) {
      ComponentList::Delete(fChannels);
      throw;
    }
  }


  Telescope&
  Telescope::operator=(const Telescope& other)
  {
    if (&other != this) {
      // The copying is done before this telescope is touched, so if it throws, the old contents
      // are still in place. After the swaps the temporary holds the old pixels and channels and
      // deletes them at the closing brace; references and iterators to them are then invalid.
      Telescope copy(other);
      // The numbers are taken over too: assigning telescope 3 to telescope 1 makes both telescope
      // 3.
      std::swap(fTelescopeId, copy.fTelescopeId);
      std::swap(fEyeId, copy.fEyeId);
      fSimData.Swap(copy.fSimData);
      fRecData.Swap(copy.fRecData);
      fTriggerData.Swap(copy.fTriggerData);
      std::swap(fTracesStartTime, copy.fTracesStartTime);
      fChannels.swap(copy.fChannels);
      fPixels.swap(copy.fPixels);
      std::swap(fTimeOffset, copy.fTimeOffset);
      fRawTelPointing.swap(copy.fRawTelPointing);
      std::swap(fStatus, copy.fStatus);
      fMirrorEventBorderPixelsDir.swap(copy.fMirrorEventBorderPixelsDir);
    }
    return *this;
  }


  Telescope::~Telescope()
  {
    ComponentList::Delete(fPixels);
    ComponentList::Delete(fChannels);
  }


  TelescopeSimData& Telescope::GetSimData() { return *fSimData; }
  const TelescopeSimData& Telescope::GetSimData() const { return *fSimData; }
  // A second call replaces the part with a new one, so do not keep references from GetSimData()
  // across it.
  void Telescope::MakeSimData() { fSimData = new TelescopeSimData; }

  TelescopeRecData& Telescope::GetRecData() { return *fRecData; }
  const TelescopeRecData& Telescope::GetRecData() const { return *fRecData; }
  void Telescope::MakeRecData() { fRecData = new TelescopeRecData; }

  TelescopeTriggerData& Telescope::GetTriggerData() { return *fTriggerData; }
  const TelescopeTriggerData& Telescope::GetTriggerData() const { return *fTriggerData; }
  void Telescope::MakeTriggerData() { fTriggerData = new TelescopeTriggerData; }


  void
  Telescope::MakePixel(const unsigned int id, const ComponentSelector::Status status)
  {
    // If the number is already present, status is ignored; SetStatus() on the pixel is the way to
    // change it.
    if (!ComponentList::Find(fPixels, id))
      ComponentList::Append(fPixels, new Pixel(id, fTelescopeId, fEyeId, status));
  }


  bool
  Telescope::HasPixel(const unsigned int id, const ComponentSelector::Status status)
    const
  {
    const Pixel* const pixel = ComponentList::Find(fPixels, id);
    // The null test comes first because the selector is given a reference. The result can be false
    // for a pixel that GetPixel() returns, since that one ignores the status.
    return pixel && ComponentSelector(status)(*pixel);
  }


  const Pixel&
  Telescope::GetPixel(const unsigned int id, const ComponentSelector::Status /*status*/)
    const
  {
    // looked up by number alone, so that a pixel is found right after it
    // was made and after its status was changed
    const Pixel* const pixel = ComponentList::Find(fPixels, id);
    if (!pixel)
      throw utl::NonExistentComponentException("Telescope " + std::to_string(fTelescopeId) + " of eye " +
                                               std::to_string(fEyeId) + " has no pixel " + std::to_string(id));
    return *pixel;
  }


  Pixel&
  Telescope::GetPixel(const unsigned int id, const ComponentSelector::Status status)
  {
    // The cast only gives back the access this non-const telescope already has; going through the
    // const version keeps the lookup and the exception the same for both.
    return const_cast<Pixel&>(static_cast<const Telescope&>(*this).GetPixel(id, status));
  }


  void
  Telescope::MakeChannel(const unsigned int id)
  {
    if (!ComponentList::Find(fChannels, id))
      ComponentList::Append(fChannels, new Channel(id, fTelescopeId, fEyeId));
  }


  bool
  Telescope::HasChannel(const unsigned int id)
    const
  {
    return ComponentList::Find(fChannels, id);
  }


  const Channel&
  Telescope::GetChannel(const unsigned int id)
    const
  {
    const Channel* const channel = ComponentList::Find(fChannels, id);
    if (!channel)
      throw utl::NonExistentComponentException("Telescope " + std::to_string(fTelescopeId) + " of eye " +
                                               std::to_string(fEyeId) + " has no channel " + std::to_string(id));
    return *channel;
  }


  Channel&
  Telescope::GetChannel(const unsigned int id)
  {
    return const_cast<Channel&>(static_cast<const Telescope&>(*this).GetChannel(id));
  }

}
