/*
 * Common base of the geometry errors: a handler for it also catches derived types such as
 * CoordinateSystemException.
 */
#ifndef _utl_GeometryException_h_
#define _utl_GeometryException_h_

#include <utl/NorixException.h>

namespace utl {

  class GeometryException : public NorixException {
  public:
    GeometryException(const std::string& message = std::string()) : NorixException(message) { }
    std::string GetExceptionName() const override { return "Generic exception in the Geometry package"; }
  };

}

#endif
