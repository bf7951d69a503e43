#ifndef _utl_NorixException_h_
#define _utl_NorixException_h_

#include <exception>
#include <string>

namespace utl {

  /// Base of every exception of the framework: a message and a fixed name.
  class NorixException : public std::exception {
  public:
    NorixException(const std::string& message = std::string()) : fMessage(message) { }
    virtual ~NorixException() noexcept { }

    const char* what() const noexcept override final { return fMessage.c_str(); }

    virtual std::string GetExceptionName() const
    { return "Generic Exception in the Norix Vostrel Software"; }

    const std::string& GetMessage() const { return fMessage; }

  private:
    std::string fMessage;
  };

}

#endif
