#ifndef _aires_FatalReport_h_
#define _aires_FatalReport_h_

#include <stdexcept>
#include <string>

namespace aires {

  /// Raised where the library would end the process: after a fatal
  /// (severity 4) report has been printed and the library has been shut
  /// down, and by the other stops of the library (the panic of openlog, a
  /// failed message registration). The library never ends the process
  /// itself; its caller decides what a fatal report means (the AIRES reader
  /// turns it into an I/O failure of the framework).
  class FatalReport : public std::runtime_error {
  public:
    /// routine: the reporting routine; report: the report's lines without
    /// their line heads, joined by new lines.
    FatalReport(const std::string& routine, const std::string& report) :
      std::runtime_error(report), fRoutine(routine) { }

    const std::string& GetRoutine() const { return fRoutine; }

  private:
    std::string fRoutine;
  };

}

#endif
