#ifndef _tests_Raised_h_
#define _tests_Raised_h_

// The text of the framework's I/O exception that a call raises, so that a
// test can compare the whole message in one expectation.

#include <utl/IOFailureException.h>

#include <string>

namespace testdata {

  /// The text of the exception that f raises, or "" when it raises none.
  template<class F>
  std::string
  Raised(F f)
  {
    try {
      f();
    } catch (const utl::IOFailureException& e) {
      return e.what();
    }
    return "";
  }

}

#endif
