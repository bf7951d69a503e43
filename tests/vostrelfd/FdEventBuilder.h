#ifndef _tests_vostrelfd_FdEventBuilder_h_
#define _tests_vostrelfd_FdEventBuilder_h_

// A fluorescence-detector event with every part the native file keeps,
// and a comparison of two events through the framework's accessors.

#include <fevt/FEvent.h>

namespace fdtest {

  /// Two eyes (1 and 4); eye 1 has telescopes 2 and 5 with pixels and
  /// channels holding every data part, eye 4 a bare telescope. Every
  /// component is selected as existing.
  void BuildFullEvent(fevt::FEvent& event);

  /// Compares what the native file keeps of `expected` (its components
  /// selected as existing) with `actual`.
  void ExpectSameFEvent(const fevt::FEvent& expected, const fevt::FEvent& actual);

}

#endif
