/*
 * Gives output levels rising numeric values, so eDefault compares below eSilent.
 */
#ifndef _utl_Verbosity_h_
#define _utl_Verbosity_h_

namespace utl {

  struct Verbosity {
    enum EVerbosity {
      eDefault = -1,
      eSilent = 0,
      eTerse = 1,
      eVerbose = 2,
      eAnnoying = 3
    };
  };

}

#endif
