#ifndef _io_CorsikaIOException_h_
#define _io_CorsikaIOException_h_

#include <utl/IOFailureException.h>

#include <string>

namespace io {

  /// Raised by every part of the CORSIKA reader for a failure the caller must see.
  class CorsikaIOException : public utl::IOFailureException {
  public:
    CorsikaIOException(const std::string& message = std::string()) :
      utl::IOFailureException(message) { }
    std::string GetExceptionName() const override { return "Corsika IO exception"; }
  };

}

#endif
