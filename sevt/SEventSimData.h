#ifndef _sevt_SEventSimData_h_
#define _sevt_SEventSimData_h_

#include <sevt/T3.h>

#include <vector>

namespace sevt {

  /// Simulated central triggers of a surface-detector event, in the order made
  class SEventSimData {
  public:
    typedef std::vector<T3>::const_iterator ConstT3Iterator;

    SEventSimData() { }

    int GetNumberOfT3s() const { return fT3s.size(); }
    ConstT3Iterator T3sBegin() const { return fT3s.begin(); }
    ConstT3Iterator T3sEnd() const { return fT3s.end(); }
    void AddT3(const T3& t3) { fT3s.push_back(t3); }

  private:
    std::vector<T3> fT3s;
  };

}

#endif
