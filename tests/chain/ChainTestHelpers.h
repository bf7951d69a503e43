#ifndef _tests_chain_ChainTestHelpers_h_
#define _tests_chain_ChainTestHelpers_h_

#include "common/LogCapture.h"
#include <tests/common/Raised.h>

#include <io/EventFileChain.h>

#include <evt/Event.h>
#include <utl/IOFailureException.h>

#include <string>
#include <vector>

namespace testchain {

  /// The names the chain skipped, in order, from the info lines of a
  /// chain whose files all fail to open: shows the list as preprocessed.
  inline std::vector<std::string>
  SkippedNames(const std::string& log)
  {
    const std::string before = "File '";
    const std::string after = "' is not readable/corrupt: ";
    std::vector<std::string> names;
    for (std::string::size_type pos = log.find(before); pos != std::string::npos;
         pos = log.find(before, pos)) {
      pos += before.size();
      const std::string::size_type end = log.find(after, pos);
      if (end == std::string::npos)
        break;
      names.push_back(log.substr(pos, end - pos));
      pos = end;
    }
    return names;
  }


  /// The list of a chain of names that cannot be opened (every Read skips
  /// them all).
  inline std::vector<std::string>
  ListOf(io::EventFileChain& chain)
  {
    testdata::LogCapture log;
    evt::Event event;
    chain.Read(event);
    return SkippedNames(log.Text());
  }


  using testdata::Raised;

}

#endif
