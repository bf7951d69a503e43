/*
 * Defines the exception for access to something that is absent, such as an unused label; handlers
 * for NorixException catch it too.
 */
#ifndef _utl_NonExistentComponentException_h_
#define _utl_NonExistentComponentException_h_

#include <utl/NorixException.h>

namespace utl {

  class NonExistentComponentException : public NorixException {
  public:
    NonExistentComponentException(const std::string& message = std::string()) : NorixException(message) { }
    std::string GetExceptionName() const override { return "Access to non-existent sub-component exception"; }
  };

}

#endif
