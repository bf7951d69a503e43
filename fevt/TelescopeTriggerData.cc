/*
 * Gives a telescope trigger its multiplicity trace, of the requested size and binning.
 */
#include <fevt/TelescopeTriggerData.h>

namespace fevt {

  void
  TelescopeTriggerData::MakeMultiplicity(const unsigned int size, const double binning)
  {
    fMultiplicity = new utl::TraceI(size, binning, 0);
  }

}
