/*
 * Keeps the telescopes of one eye behind raw pointers it owns, and a header, trigger data and a
 * reconstruction that each exist only once their Make method was called. Eyes are created by
 * FEvent, while telescopes are created here and reached by number or by iteration. Status decides
 * what HasTelescope and the selected iterators show, but GetTelescope ignores it. The
 * reconstruction holds pointers to pixels inside the telescopes, which ties copying and
 * destruction of the two together.
 */
#ifndef _fevt_Eye_h_
#define _fevt_Eye_h_

#include <fevt/ComponentSelector.h>
#include <fevt/EyeHeader.h>
#include <fevt/EyeRecData.h>
#include <fevt/EyeTriggerData.h>
#include <fevt/Telescope.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>

#include <boost/iterator/filter_iterator.hpp>
#include <boost/iterator/indirect_iterator.hpp>

#include <list>
#include <vector>

namespace fevt {

  // Declared for the friend line below; FEvent.h includes this header, so including it here would
  // be circular.
  class FEvent;

  /// One eye of the fluorescence detector: its telescopes, which it owns, and its optional parts
  class Eye {
  private:
    // Holding pointers keeps a telescope at its address while others are added, so references
    // handed out stay valid.
    typedef std::list<Telescope*> InternalTelescopeContainer;

  public:
    typedef boost::indirect_iterator<InternalTelescopeContainer::const_iterator, const Telescope>
      ConstTelescopeIterator;
    // Tests the status as it advances, so a status changed during a loop counts for telescopes not
    // yet reached.
    typedef boost::filter_iterator<ComponentSelector, ConstTelescopeIterator> ConstSelectedTelescopeIterator;
    typedef boost::indirect_iterator<InternalTelescopeContainer::iterator, Telescope> TelescopeIterator;

    Eye(const Eye& other);
    // Builds a full copy first and swaps it in, so a failed copy leaves this eye unchanged.
    // References to the earlier telescopes end with the assignment.
    Eye& operator=(const Eye& other);
    ~Eye();

    unsigned int GetId() const { return fId; }

    ComponentSelector::Status GetStatus() const { return fStatus; }
    void SetStatus(const ComponentSelector::Status status) { fStatus = status; }

    bool HasHeader() const { return fHeader; }
    EyeHeader& GetHeader();
    const EyeHeader& GetHeader() const;
    // Puts a blank header in place even if there is one, unlike MakeTelescope; ask HasHeader first
    // to keep what was filled in. The other two parts behave alike.
    void MakeHeader();

    bool HasTriggerData() const { return fTriggerData; }
    EyeTriggerData& GetTriggerData();
    const EyeTriggerData& GetTriggerData() const;
    void MakeTriggerData();

    bool HasRecData() const { return fRecData; }
    EyeRecData& GetRecData();
    const EyeRecData& GetRecData() const;
    void MakeRecData();

    ConstTelescopeIterator AllTelescopesBegin() const { return ConstTelescopeIterator(fTelescopes.begin()); }
    ConstTelescopeIterator AllTelescopesEnd() const { return ConstTelescopeIterator(fTelescopes.end()); }
    TelescopeIterator AllTelescopesBegin() { return TelescopeIterator(fTelescopes.begin()); }
    TelescopeIterator AllTelescopesEnd() { return TelescopeIterator(fTelescopes.end()); }
    // The filter gets the end as well, because it skips rejected telescopes already when
    // constructed and must know where to stop. With statuses 4, 6 and 1, the default eHasData (6)
    // yields the second alone, and eNoise (4) the first two.
    ConstSelectedTelescopeIterator
    TelescopesBegin(const ComponentSelector::Status status = ComponentSelector::eHasData) const
    { return ConstSelectedTelescopeIterator(ComponentSelector(status), AllTelescopesBegin(), AllTelescopesEnd()); }
    ConstSelectedTelescopeIterator
    TelescopesEnd(const ComponentSelector::Status status = ComponentSelector::eHasData) const
    { return ConstSelectedTelescopeIterator(ComponentSelector(status), AllTelescopesEnd(), AllTelescopesEnd()); }
    /// Every telescope the eye holds, whatever its status
    unsigned int GetNActiveTelescopes() const { return fTelescopes.size(); }

    /// A new telescope with that number and status; an existing one is kept as it is
    void MakeTelescope(const unsigned int id, const ComponentSelector::Status status = ComponentSelector::eHasData);
    // A telescope made with eExists (1) gives false here for the default eHasData (6), although
    // GetTelescope returns it.
    bool HasTelescope(const unsigned int id,
                      const ComponentSelector::Status status = ComponentSelector::eHasData) const;
    /// The telescope with that number, whatever its status
    Telescope& GetTelescope(const unsigned int id,
                            const ComponentSelector::Status status = ComponentSelector::eHasData);
    const Telescope& GetTelescope(const unsigned int id,
                                  const ComponentSelector::Status status = ComponentSelector::eHasData) const;

  private:
    Eye(const unsigned int id, const ComponentSelector::Status status);

    // Matches pixels by telescope number and pixel number, so fTelescopes must be filled before
    // the call and the pixels in from must still exist.
    void ReferToOwnPixels(const std::vector<Pixel*>& from, std::vector<Pixel*>& to);

    unsigned int fId;
    // The list does not delete what it points to; the destructor does, and so must a copy
    // constructor that fails midway, since no destructor runs then.
    InternalTelescopeContainer fTelescopes;
    utl::ShadowPtr<EyeRecData, utl::ThrowOnZeroDereference> fRecData;
    utl::ShadowPtr<EyeTriggerData, utl::ThrowOnZeroDereference> fTriggerData;
    utl::ShadowPtr<EyeHeader, utl::ThrowOnZeroDereference> fHeader;
    ComponentSelector::Status fStatus;

    friend class FEvent;
  };

}

#endif
