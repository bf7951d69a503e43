#ifndef _sdet_Station_h_
#define _sdet_Station_h_

#include <utl/Point.h>

#include <string>

namespace sdet {

  /// Description of one surface-detector station, and the constants that
  /// all stations share.
  class Station {
  public:
    Station(int id, const std::string& name, const utl::Point& position) :
      fId(id), fName(name), fPosition(position) { }

    int GetId() const { return fId; }
    const std::string& GetName() const { return fName; }
    const utl::Point& GetPosition() const { return fPosition; }

    static unsigned int GetFirstPMTId() { return 1; }
    static unsigned int GetNPMTs() { return 3; }
    static unsigned int GetFADCTraceLength() { return 768; }
    /// Width of an FADC bin (40 MHz sampling), in the framework's time unit.
    static double GetFADCBinSize() { return kFADCBinSize; }

    static constexpr double kFADCBinSize = 25;

  private:
    int fId;
    std::string fName;
    utl::Point fPosition;
  };

}

#endif
