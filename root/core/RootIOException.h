#ifndef _root_RootIOException_h_
#define _root_RootIOException_h_

#include <stdexcept>
#include <string>

namespace rootio {

  /// Failure inside the ROOT-compatible layer: a malformed or truncated
  /// record, a value that does not fit the format, a failing system call.
  /// The layer has no other exception type; the framework's file classes
  /// catch this one and raise their own family from it.
  class RootIOException : public std::runtime_error {
  public:
    explicit RootIOException(const std::string& message) : std::runtime_error(message) { }
  };

}

#endif
