#ifndef _io_CONEXIOException_h_
#define _io_CONEXIOException_h_

#include <utl/IOFailureException.h>

#include <string>

namespace io {

  /// Raised by the CONEX readers for every failure the caller must see;
  /// the readers log the same text at error level first.
  class CONEXIOException : public utl::IOFailureException {
  public:
    CONEXIOException(std::string message = std::string()) :
      utl::IOFailureException(message) { }
    std::string GetExceptionName() const override { return "CONEX IO exception"; }
  };

}

#endif
