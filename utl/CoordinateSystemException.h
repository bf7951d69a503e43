/*
 * Gives coordinate system failures a type of their own, which CoordinateSystemValid throws for an
 * empty handle; catching GeometryException catches them too.
 */
#ifndef _utl_CoordinateSystemException_h_
#define _utl_CoordinateSystemException_h_

#include <utl/GeometryException.h>

namespace utl {

  class CoordinateSystemException : public GeometryException {
  public:
    CoordinateSystemException(const std::string& message = std::string()) : GeometryException(message) { }
    std::string GetExceptionName() const override { return "Exception in coordinate system handling"; }
  };

}

#endif
