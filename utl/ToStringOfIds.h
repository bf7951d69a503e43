#ifndef _utl_ToStringOfIds_h_
#define _utl_ToStringOfIds_h_

#include <sstream>
#include <string>

namespace utl {

  /// The ids of a container in its order, separated by single blanks.
  template<class Container>
  std::string
  ToStringOfIds(const Container& ids)
  {
    std::ostringstream text;
    bool first = true;
    for (const auto& id : ids) {
      if (!first)
        text << ' ';
      text << id;
      first = false;
    }
    return text.str();
  }

}

#endif
