#include <utl/ThrowOnZeroDereference.h>
#include <utl/NonExistentComponentException.h>

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace utl {

  void
  ThrowOnZeroDereference::Fail(const std::type_info& type)
  {
    std::ostringstream msg;
    msg << "Dereferencing zero pointer to ";
    int status = 0;
    char* const demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled)
      msg << demangled;
    else
      msg << type.name();
    std::free(demangled);
    std::cerr << msg.str() << std::endl;
    throw NonExistentComponentException(msg.str());
  }

}
