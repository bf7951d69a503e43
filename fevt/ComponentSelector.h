#ifndef _fevt_ComponentSelector_h_
#define _fevt_ComponentSelector_h_

namespace fevt {

  class Eye;
  class Pixel;
  class Telescope;

  /**
    Selects eyes, telescopes and pixels by their status: a component is
    selected when its status is at least the one the selector was built
    with, so eUnknown selects everything and eHasData only components that
    hold data.
  */
  class ComponentSelector {
  public:
    // a fixed underlying type: a status read from a file that is none of
    // these is held as it came
    enum Status : int {
      eUnknown = 0,
      eExists = 1,
      eInDAQ = 2,
      eDeSelected = 3,
      eNoise = 4,
      eBadCalibration = 5,
      eHasData = 6
    };

    ComponentSelector(const Status minStatus = eHasData) : fMinStatus(minStatus) { }

    bool operator()(const Eye& eye) const;
    bool operator()(const Telescope& telescope) const;
    bool operator()(const Pixel& pixel) const;

    Status GetMinStatus() const { return fMinStatus; }

  private:
    bool Accepts(const Status status) const { return status >= fMinStatus; }

    Status fMinStatus;
  };

}

#endif
