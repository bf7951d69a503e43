/*
 * Gives input and output failures their own type, so handlers can tell them from other
 * NorixException errors.
 */
#ifndef _utl_IOFailureException_h_
#define _utl_IOFailureException_h_

#include <utl/NorixException.h>

namespace utl {

  class IOFailureException : public NorixException {
  public:
    IOFailureException(const std::string& message = std::string()) : NorixException(message) { }
    std::string GetExceptionName() const override { return "IO failure exception"; }
  };

}

#endif
