#ifndef _sevt_SQualityCuts_h_
#define _sevt_SQualityCuts_h_

#include <string>

namespace sevt {

  /// Record of the quality cuts an event passed: the name of the cut set and the outcome
  class SQualityCuts {
  public:
    SQualityCuts() : fPassed(false) { }

    const std::string& GetName() const { return fName; }
    void SetName(const std::string& name) { fName = name; }

    bool IsPassed() const { return fPassed; }
    void SetPassed(const bool passed) { fPassed = passed; }

  private:
    std::string fName;
    bool fPassed;
  };

}

#endif
