/*
 * Fixes the integer values of the alignment states and of the footprint parameter keys.
 */
#ifndef _sevt_SdFootprintEnumerations_h_
#define _sevt_SdFootprintEnumerations_h_

namespace sevt {

  namespace SdFootprintEnumerations {

    enum Alignment : int {
      eNotAligned = 0,
      eAligned = 1,
      eIll = 2
    };

    enum Parameter : int {
      eEarlyAoPProduct = 0,
      eEarlyAoPSum = 1,
      /* The following keys count on from here, up to 100009 for eUserDefined10. */
      eUserDefined1 = 100000,
      eUserDefined2,
      eUserDefined3,
      eUserDefined4,
      eUserDefined5,
      eUserDefined6,
      eUserDefined7,
      eUserDefined8,
      eUserDefined9,
      eUserDefined10
    };

  }

}

#endif
