#ifndef _utl_XMLParseException_h_
#define _utl_XMLParseException_h_

#include <utl/NorixException.h>

namespace utl {

  /// Malformed XML, or a value in it that cannot be understood.
  class XMLParseException : public NorixException {
  public:
    XMLParseException(const std::string& message = std::string()) : NorixException(message) { }
    std::string GetExceptionName() const override { return "XML parse exception"; }
  };

}

#endif
