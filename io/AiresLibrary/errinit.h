#ifndef _aires_errinit_h_
#define _aires_errinit_h_

namespace aires {

  /// Registers the library's 76 messages in the message table (after
  /// clearerrmess).
  void errinit();

}

#endif
