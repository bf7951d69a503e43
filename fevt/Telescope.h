/*
 * Models one telescope as the owner of its pixels and channels, kept in lists and found by number,
 * next to optional simulation, reconstruction and trigger parts. Eye, as a friend, constructs a
 * telescope from its numbers; other code can copy and fill one. Loops run either over all pixels
 * or, through a filter on status, over selected ones, and the iterators yield objects instead of
 * the stored pointers. The optional parts follow the order Make, then Get, with Has as the test.
 */
#ifndef _fevt_Telescope_h_
#define _fevt_Telescope_h_

#include <fevt/Channel.h>
#include <fevt/ComponentSelector.h>
#include <fevt/Pixel.h>
#include <fevt/TelescopeRecData.h>
#include <fevt/TelescopeSimData.h>
#include <fevt/TelescopeTriggerData.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeStamp.h>
#include <utl/Vector.h>

#include <boost/iterator/filter_iterator.hpp>
#include <boost/iterator/indirect_iterator.hpp>

#include <list>
#include <string>
#include <vector>

namespace fevt {

  // Named for the friend declaration at the end of the class, which needs no full definition.
  class Eye;

  /// One telescope of an eye: its pixels and channels, which it owns, and its optional parts
  class Telescope {
  private:
    // The lists point to separately allocated objects, so adding a channel or pixel leaves
    // references and iterators to the others valid.
    typedef std::list<Channel*> InternalChannelContainer;
    typedef std::list<Pixel*> InternalPixelContainer;
    typedef std::vector<utl::Vector> InternalPixelDirCollection;

  public:
    // The indirect iterator dereferences twice, so *it is a Pixel and not a pointer. The const
    // Pixel argument is needed because a const list still hands out pointers to non-const pixels.
    typedef boost::indirect_iterator<InternalPixelContainer::const_iterator, const Pixel> ConstPixelIterator;
    // Tests the status while it advances, so a status changed during a loop matters for pixels not
    // yet reached.
    typedef boost::filter_iterator<ComponentSelector, ConstPixelIterator> ConstSelectedPixelIterator;
    typedef boost::indirect_iterator<InternalPixelContainer::iterator, Pixel> PixelIterator;
    typedef boost::indirect_iterator<InternalChannelContainer::const_iterator, const Channel> ConstChannelIterator;
    typedef boost::indirect_iterator<InternalChannelContainer::iterator, Channel> ChannelIterator;

    Telescope(const Telescope& other);
    Telescope& operator=(const Telescope& other);
    ~Telescope();

    unsigned int GetId() const { return fTelescopeId; }
    unsigned int GetEyeId() const { return fEyeId; }

    ComponentSelector::Status GetStatus() const { return fStatus; }
    void SetStatus(const ComponentSelector::Status status) { fStatus = status; }

    utl::TimeStamp GetTracesStartTime() const { return fTracesStartTime; }
    void SetTracesStartTime(const utl::TimeStamp& time) { fTracesStartTime = time; }

    unsigned int GetTimeOffset() const { return fTimeOffset; }
    void SetTimeOffset(const unsigned int offset) { fTimeOffset = offset; }

    std::string GetRawTelPointing() const { return fRawTelPointing; }
    void SetRawTelPointing(const std::string& pointing) { fRawTelPointing = pointing; }

    bool HasSimData() const { return fSimData; }
    TelescopeSimData& GetSimData();
    const TelescopeSimData& GetSimData() const;
    void MakeSimData();

    bool HasRecData() const { return fRecData; }
    TelescopeRecData& GetRecData();
    const TelescopeRecData& GetRecData() const;
    void MakeRecData();

    bool HasTriggerData() const { return fTriggerData; }
    TelescopeTriggerData& GetTriggerData();
    const TelescopeTriggerData& GetTriggerData() const;
    void MakeTriggerData();

    // pixels
    ConstPixelIterator AllPixelsBegin() const { return ConstPixelIterator(fPixels.begin()); }
    ConstPixelIterator AllPixelsEnd() const { return ConstPixelIterator(fPixels.end()); }
    PixelIterator AllPixelsBegin() { return PixelIterator(fPixels.begin()); }
    PixelIterator AllPixelsEnd() { return PixelIterator(fPixels.end()); }
    // The filter skips ahead to the first match when it is built and needs the end of the list to
    // know where to stop; if no pixel matches, it equals PixelsEnd().
    ConstSelectedPixelIterator PixelsBegin(const ComponentSelector::Status status = ComponentSelector::eHasData) const
    { return ConstSelectedPixelIterator(ComponentSelector(status), AllPixelsBegin(), AllPixelsEnd()); }
    // Starts at the end, so there is nothing left to test; iterators are compared by their
    // position in the list, not by status.
    ConstSelectedPixelIterator PixelsEnd(const ComponentSelector::Status status = ComponentSelector::eHasData) const
    { return ConstSelectedPixelIterator(ComponentSelector(status), AllPixelsEnd(), AllPixelsEnd()); }
    /// Every pixel the telescope holds, whatever its status
    unsigned int GetNActivePixels() const { return fPixels.size(); }

    /// A new pixel with that number and status; an existing one is kept as it is
    void MakePixel(const unsigned int id, const ComponentSelector::Status status = ComponentSelector::eHasData);
    bool HasPixel(const unsigned int id, const ComponentSelector::Status status = ComponentSelector::eHasData) const;
    /// The pixel with that number, whatever its status
    Pixel& GetPixel(const unsigned int id, const ComponentSelector::Status status = ComponentSelector::eHasData);
    const Pixel& GetPixel(const unsigned int id,
                          const ComponentSelector::Status status = ComponentSelector::eHasData) const;

    // channels
    ConstChannelIterator ChannelsBegin() const { return ConstChannelIterator(fChannels.begin()); }
    ConstChannelIterator ChannelsEnd() const { return ConstChannelIterator(fChannels.end()); }
    ChannelIterator ChannelsBegin() { return ChannelIterator(fChannels.begin()); }
    ChannelIterator ChannelsEnd() { return ChannelIterator(fChannels.end()); }
    unsigned int GetNActiveChannels() const { return fChannels.size(); }

    /// A new channel with that number; an existing one is kept as it is
    void MakeChannel(const unsigned int id);
    bool HasChannel(const unsigned int id) const;
    Channel& GetChannel(const unsigned int id);
    const Channel& GetChannel(const unsigned int id) const;

    // Edited in place through this reference; nothing here ties its entries to the pixels in the
    // list.
    std::vector<utl::Vector>& GetMirrorEventBorderPixelsDirections() { return fMirrorEventBorderPixelsDir; }
    const std::vector<utl::Vector>& GetMirrorEventBorderPixelsDirections() const
    { return fMirrorEventBorderPixelsDir; }

  private:
    // The numbers given here are the ones MakePixel() and MakeChannel() pass on to what they
    // create.
    Telescope(const unsigned int id, const unsigned int eyeId, const ComponentSelector::Status status);

    // A new member must be added to the copy constructor's list and to the swaps in operator=,
    // neither of which picks it up by itself.
    unsigned int fTelescopeId;
    unsigned int fEyeId;
    utl::ShadowPtr<TelescopeSimData, utl::ThrowOnZeroDereference> fSimData;
    utl::ShadowPtr<TelescopeRecData, utl::ThrowOnZeroDereference> fRecData;
    utl::ShadowPtr<TelescopeTriggerData, utl::ThrowOnZeroDereference> fTriggerData;
    utl::TimeStamp fTracesStartTime;
    InternalChannelContainer fChannels;
    // The pointers are owning, which rules out the default copy: two telescopes would delete the
    // same pixels.
    InternalPixelContainer fPixels;
    unsigned int fTimeOffset;
    std::string fRawTelPointing;
    ComponentSelector::Status fStatus;
    InternalPixelDirCollection fMirrorEventBorderPixelsDir;

    friend class Eye;
  };

}

#endif
