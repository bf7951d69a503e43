#ifndef _utl_LabeledObject_h_
#define _utl_LabeledObject_h_

#include <utility>

namespace utl {

  /// A view of one entry of a labelled container: its label and its object,
  /// which the container keeps owning.
  template<typename T>
  class LabeledObject {
  public:
    LabeledObject(const std::pair<const int, T*>& entry) :
      fLabel(entry.first), fObject(entry.second) { }

    int GetLabel() const { return fLabel; }
    T& GetObject() const { return *fObject; }

  private:
    int fLabel;
    T* fObject;
  };

}

#endif
