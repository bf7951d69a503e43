#ifndef _io_T3_ROOT_h_
#define _io_T3_ROOT_h_

#include <TObject.h>

class TObjArray;

namespace sevt {
  class T3;
}

namespace io {

  /// Persisted simulated central trigger: its stations in ascending id.
  /// Its time and algorithm name are not kept.
  class T3_ROOT : public TObject {
  public:
    T3_ROOT() : fStations(nullptr) { }
    T3_ROOT(const sevt::T3* t3);
    virtual ~T3_ROOT();

    /// Copy out; 0.
    int Fill(sevt::T3* t3) const;

  private:
    T3_ROOT(const T3_ROOT&) = delete;
    T3_ROOT& operator=(const T3_ROOT&) = delete;

    TObjArray* fStations;

    ClassDefOverride(T3_ROOT, 1)
  };

}

#endif
