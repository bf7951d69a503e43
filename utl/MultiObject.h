#ifndef _utl_MultiObject_h_
#define _utl_MultiObject_h_

#include <utl/NonExistentComponentException.h>
#include <utl/NorixException.h>

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace utl {

  /**
    Owns one object of type T per integer label. Iteration walks the labels
    in ascending order and yields views of type L (label and object) made on
    the fly. Copying the container copies every object.

    Adding under a label that is already present replaces (and releases) the
    object stored there, so every object is owned by exactly one entry.
    Asking for an absent label raises utl::NonExistentComponentException.
  */
  template<typename T, typename L>
  class MultiObject {
  private:
    typedef std::map<int, T*> Map;

  public:
    class ConstIterator {
    public:
      typedef std::forward_iterator_tag iterator_category;
      typedef L value_type;
      typedef std::ptrdiff_t difference_type;
      typedef const L* pointer;
      typedef L reference;

      // Gives `it->GetLabel()` a view to live in.
      class Arrow {
      public:
        explicit Arrow(const L& view) : fView(view) { }
        const L* operator->() const { return &fView; }
      private:
        L fView;
      };

      ConstIterator() { }
      explicit ConstIterator(const typename Map::const_iterator it) : fIt(it) { }

      L operator*() const { return L(*fIt); }
      Arrow operator->() const { return Arrow(L(*fIt)); }

      ConstIterator& operator++() { ++fIt; return *this; }
      ConstIterator operator++(int) { ConstIterator old(*this); ++fIt; return old; }

      bool operator==(const ConstIterator& other) const { return fIt == other.fIt; }
      bool operator!=(const ConstIterator& other) const { return fIt != other.fIt; }

    private:
      typename Map::const_iterator fIt;
    };

    MultiObject() { }

    MultiObject(const MultiObject& other)
    {
      try {
        for (const auto& entry : other.fObjects)
          AddObject(*entry.second, entry.first);
      } catch (...) {
        Clear();
        throw;
      }
    }

    MultiObject&
    operator=(const MultiObject& other)
    {
      if (&other != this) {
        MultiObject copy(other);
        fObjects.swap(copy.fObjects);
      }
      return *this;
    }

    ~MultiObject() { Clear(); }

    ConstIterator Begin() const { return ConstIterator(fObjects.begin()); }
    ConstIterator End() const { return ConstIterator(fObjects.end()); }

    bool HasLabel(const int label) const { return fObjects.count(label); }

    /// Stores a copy of object under label.
    void AddObject(const T& object, const int label) { AddObject(new T(object), label); }

    /// Takes ownership of object (newly allocated) and stores it under label.
    void
    AddObject(T* const object, const int label)
    {
      std::unique_ptr<T> owned(object);
      if (!owned) {
        std::ostringstream msg;
        msg << "Cannot store an empty object under label " << label;
        throw NorixException(msg.str());
      }
      T*& slot = fObjects[label];
      delete slot;
      slot = owned.release();
    }

    T& GetObject(const int label) { return *Find(label); }
    const T& GetObject(const int label) const { return *Find(label); }

  private:
    T*
    Find(const int label)
      const
    {
      const typename Map::const_iterator it = fObjects.find(label);
      if (it == fObjects.end()) {
        std::ostringstream msg;
        msg << "No object with label " << label;
        throw NonExistentComponentException(msg.str());
      }
      return it->second;
    }

    void
    Clear()
    {
      for (auto& entry : fObjects)
        delete entry.second;
      fObjects.clear();
    }

    Map fObjects;
  };

}

#endif
