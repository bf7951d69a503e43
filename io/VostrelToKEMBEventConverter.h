#ifndef _io_VostrelToKEMBEventConverter_h_
#define _io_VostrelToKEMBEventConverter_h_

#include <utl/ErrorLogger.h>

#include <Rtypes.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <type_traits>

class WimbEvent;

namespace evt {

  class Event;

  /**
    Writes the event's surface-detector part into a raw surface-detector
    event: header members, central trigger, and one raw station for each
    station with trigger data, appended to the stations the raw event
    holds, with its name and UTM position from the detector description,
    FADC traces (error-free stations only), GPS data, calibration and
    calibration histograms. Weather, T2 live time and PMT quality are not
    written, nor the members the raw event only carries along.

    An event without surface-detector part or central trigger is reported
    as an error and leaves the raw event unchanged.
  */
  void ConvertEventToWimb(const Event& event, WimbEvent& raw);

  /// ConvertEventToWimb(event, raw).
  const Event& operator>>(const Event& event, WimbEvent& raw);

}

namespace io {

  /// Whether ConditionalCopy warned about a size mismatch of elements of
  /// type T in this process.
  template<class T>
  struct ConditionalCopyWarning {
    static inline bool fgBeenHere = false;
  };

  /**
    Copies a histogram (a sequence of signed integers) into an array of
    `dstSize` unsigned 16- or 32-bit elements: the first elements, each cut
    to T, then zeros. A histogram of another length is reported once per
    process and element type, whatever `what` names.
  */
  template<class Source, class T>
  void
  ConditionalCopy(const Source& src, T* const dst, const unsigned int dstSize, const std::string& what)
  {
    static_assert(std::is_same<T, UShort_t>::value || std::is_same<T, UInt_t>::value,
                  "raw histograms hold unsigned 16- or 32-bit elements");
    const std::size_t srcSize = src.size();
    if (srcSize != dstSize && !ConditionalCopyWarning<T>::fgBeenHere) {
      ConditionalCopyWarning<T>::fgBeenHere = true;
      std::ostringstream message;
      message << what << " size mismatch: source " << srcSize << ", destination " << dstSize << ".";
      LOG_WARNING(message);
    }
    const std::size_t n = std::min<std::size_t>(srcSize, dstSize);
    auto value = src.begin();
    for (std::size_t i = 0; i < n; ++i, ++value)
      dst[i] = T(*value);
    std::fill(dst + n, dst + dstSize, T(0));
  }

}

#endif
