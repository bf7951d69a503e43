#ifndef _fevt_FEvent_h_
#define _fevt_FEvent_h_

#include <fevt/ComponentSelector.h>
#include <fevt/Eye.h>
#include <fevt/Header.h>

#include <boost/iterator/filter_iterator.hpp>
#include <boost/iterator/indirect_iterator.hpp>

#include <list>

namespace fevt {

  /// Fluorescence-detector part of an event: a header and the eyes, which the event owns
  class FEvent {
  private:
    typedef std::list<Eye*> InternalEyeContainer;

  public:
    typedef boost::indirect_iterator<InternalEyeContainer::const_iterator, const Eye> ConstEyeIterator;
    typedef boost::filter_iterator<ComponentSelector, ConstEyeIterator> ConstSelectedEyeIterator;
    typedef boost::indirect_iterator<InternalEyeContainer::iterator, Eye> EyeIterator;

    FEvent() { }
    FEvent(const FEvent& other);
    FEvent& operator=(const FEvent& other);
    ~FEvent();

    Header& GetHeader() { return fHeader; }
    const Header& GetHeader() const { return fHeader; }

    ConstEyeIterator AllEyesBegin() const { return ConstEyeIterator(fEyes.begin()); }
    ConstEyeIterator AllEyesEnd() const { return ConstEyeIterator(fEyes.end()); }
    EyeIterator AllEyesBegin() { return EyeIterator(fEyes.begin()); }
    EyeIterator AllEyesEnd() { return EyeIterator(fEyes.end()); }
    ConstSelectedEyeIterator EyesBegin(const ComponentSelector::Status status = ComponentSelector::eHasData) const
    { return ConstSelectedEyeIterator(ComponentSelector(status), AllEyesBegin(), AllEyesEnd()); }
    ConstSelectedEyeIterator EyesEnd(const ComponentSelector::Status status = ComponentSelector::eHasData) const
    { return ConstSelectedEyeIterator(ComponentSelector(status), AllEyesEnd(), AllEyesEnd()); }
    /// Every eye the event holds, whatever its status
    unsigned int GetNEyes() const { return fEyes.size(); }

    /// A new eye with that number and status; an existing one is kept as it is
    void MakeEye(const unsigned int id, const ComponentSelector::Status status = ComponentSelector::eHasData);
    bool HasEye(const unsigned int id, const ComponentSelector::Status status = ComponentSelector::eHasData) const;
    /// The eye with that number, whatever its status
    Eye& GetEye(const unsigned int id, const ComponentSelector::Status status = ComponentSelector::eHasData);
    const Eye& GetEye(const unsigned int id,
                      const ComponentSelector::Status status = ComponentSelector::eHasData) const;

  private:
    InternalEyeContainer fEyes;
    Header fHeader;
  };

}

#endif
