/*
 * Keeps one program-wide set of raw-event functions, which is replaced as a whole.
 */
#include <evt/RawEventOperations.h>

#include <utl/NorixException.h>

namespace {

  evt::RawEventOperations gOperations = { nullptr, nullptr, nullptr };

}


namespace evt {

  void
  SetRawEventOperations(const RawEventOperations& operations)
  {
    gOperations = operations;
  }


  const RawEventOperations&
  GetRawEventOperations()
  {
    // One null entry is enough to refuse the set, so callers never test the pointers.
    if (!gOperations.fMake || !gOperations.fCopy || !gOperations.fRelease)
      throw utl::NorixException("Raw events need the raw-data library, which this program does not load");
    return gOperations;
  }

}
