#ifndef _rawdata_counted_ptr_h_
#define _rawdata_counted_ptr_h_

/**
  A pointer that shares one object among its copies and deletes it when
  the last copy lets go. The copies share a counter record that holds the
  object and the number of counted_ptr values that refer to it.
*/
template<class T>
class counted_ptr {
public:
  typedef T element_type;

  explicit counted_ptr(T* const object = nullptr) :
    itsCounter(object ? new counter(object) : nullptr)
  { }

  counted_ptr(const counted_ptr& other) : itsCounter(nullptr) { acquire(other.itsCounter); }

  ~counted_ptr() { release(); }

  counted_ptr&
  operator=(const counted_ptr& other)
  {
    if (this != &other) {
      // The other pointer may live inside the object this one lets go of:
      // hold its counter before releasing ours.
      counter* const kept = other.itsCounter;
      if (kept)
        ++kept->count;
      release();
      itsCounter = kept;
    }
    return *this;
  }

  T* get() const { return itsCounter ? itsCounter->ptr : nullptr; }
  T& operator*() const { return *itsCounter->ptr; }
  T* operator->() const { return itsCounter->ptr; }
  bool unique() const { return itsCounter ? itsCounter->count == 1 : true; }
  /// How many counted_ptr values share the object (0 without one).
  unsigned int use_count() const { return itsCounter ? itsCounter->count : 0; }

private:
  struct counter {
    explicit counter(T* const object) : ptr(object), count(1) { }
    T* ptr;
    unsigned int count;
  };

  void
  acquire(counter* const c)
  {
    itsCounter = c;
    if (c)
      ++c->count;
  }

  void
  release()
  {
    // Forget the counter first: the object deleted below may own this very
    // pointer, whose destructor then finds nothing left to release.
    counter* const c = itsCounter;
    itsCounter = nullptr;
    if (c && --c->count == 0)
      destroy(c);
  }

  // Out of line: inlined, GCC's use-after-free analysis takes every release
  // for a possible last one and warns about the holders that remain.
  [[gnu::noinline]] static void
  destroy(counter* const c)
  {
    delete c->ptr;
    delete c;
  }

  counter* itsCounter;
};

#endif
