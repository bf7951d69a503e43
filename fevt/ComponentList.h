#ifndef _fevt_ComponentList_h_
#define _fevt_ComponentList_h_

#include <list>
#include <memory>

namespace fevt {

  /**
    What every owner of a list of components (the event its eyes, an eye
    its telescopes, a telescope its pixels and channels) does with it.
  */
  namespace ComponentList {

    /// The component with this number, or null. Components are usually
    /// asked for right after they were made, so the search starts at the end.
    template<typename T>
    T*
    Find(const std::list<T*>& components, const unsigned int id)
    {
      for (auto it = components.rbegin(); it != components.rend(); ++it)
        if ((*it)->GetId() == id)
          return *it;
      return nullptr;
    }

    template<typename T>
    void
    Delete(std::list<T*>& components)
    {
      for (T* const component : components)
        delete component;
      components.clear();
    }

    /// Appends a component the list takes over; the component is released if that fails
    template<typename T>
    T&
    Append(std::list<T*>& components, T* const component)
    {
      std::unique_ptr<T> owned(component);
      components.push_back(component);
      return *owned.release();
    }

    /// Fills an empty list with copies of the components of another
    template<typename T>
    void
    Copy(const std::list<T*>& from, std::list<T*>& to)
    {
      try {
        for (const T* const component : from)
          Append(to, new T(*component));
      } catch (...) {
        Delete(to);
        throw;
      }
    }

  }

}

#endif
