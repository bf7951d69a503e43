/*
 * Copies an environment variable into a text field; an unset variable or a blank name gives a
 * blank value, and length is the used part.
 */
#include <io/AiresLibrary/importvar.h>
#include <io/AiresLibrary/streams.h>

#include <cstdlib>
#include <string>

namespace aires {

  void
  importvar(const CField& name, const Field& value, int& length)
  {
    const std::string variable = name.Unpadded();
    const char* const content = variable.empty() ? nullptr : std::getenv(variable.c_str());
    value.Assign(content ? CField(std::string(content)) : CField());
    length = value.UsedLength();
  }

}
