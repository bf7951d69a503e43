#ifndef _utl_NoDereferenceCheck_h_
#define _utl_NoDereferenceCheck_h_

namespace utl {

  /// Dereference policy of owning pointers that are known never to be empty.
  class NoDereferenceCheck {
  public:
    template<typename T>
    static void Examine(T* const /*ptr*/) { }
  };

}

#endif
