/*
 * Turns the type of an empty pointer into a readable message, prints it and throws.
 */
#include <utl/ThrowOnZeroDereference.h>
#include <utl/NonExistentComponentException.h>

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace utl {

  void
  ThrowOnZeroDereference::Fail(const std::type_info& pointerType)
  {
    int status = 0;
    char* const demangled = abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : pointerType.name();
    // The demangler allocates with malloc; after a failure this is null, which free accepts.
    std::free(demangled);
    // "Foo*" is reported as "Foo".
    if (!name.empty() && name.back() == '*')
      name.pop_back();
    std::ostringstream msg;
    msg << "Dereferencing zero pointer to " << name;
    std::cerr << msg.str() << std::endl;
    throw NonExistentComponentException(msg.str());
  }

}
