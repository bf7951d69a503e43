#ifndef _io_ZarnToVostrelEventConverter_h_
#define _io_ZarnToVostrelEventConverter_h_

class TLumvek;

namespace evt {
  class Event;
}

namespace fevt {
  class Eye;
}

namespace io {

  /**
    Enters one raw eye event into the event: the eye (with data) in the
    fluorescence part, made when missing, with its header and a telescope
    for each mirror that sent data (time offset and raw pointing text).
    The event identifier gains "eye", the eye number, "_run", the run
    number, "_event" and the event number; the event time becomes the eye
    time when that is earlier or the event has none (GPS second 0); the
    fluorescence header counts the eye and takes its number and time. The
    pixel data are not converted.

    An eye that the event already holds with data is reported as an error
    and entered again over it.
  */
  void operator<<(evt::Event& event, const TLumvek& eye);

  /// Writes nothing: `raw` is left as it is.
  void operator>>(const fevt::Eye& eye, TLumvek& raw);

}

#endif
