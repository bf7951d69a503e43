/*
 * Carries a PMT's quality flags between sevt::PMTQuality and ROOT storage, in through the
 * constructor and out through Fill.
 */
#ifndef _io_PMTQuality_ROOT_h_
#define _io_PMTQuality_ROOT_h_

#include <TObject.h>

namespace sevt {
  class PMTQuality;
}

namespace io {

  /// Persisted quality flags of a PMT.
  class PMTQuality_ROOT : public TObject {
  public:
    // ROOT builds the object with this constructor before reading, so a field the file lacks keeps
    // its default here.
    PMTQuality_ROOT() : fVersion(0), fIsTubeOk(true), fHasAnode(true), fIsRaining(false) { }
    PMTQuality_ROOT(const sevt::PMTQuality* quality);
    virtual ~PMTQuality_ROOT() { }

    /// Copy out; 0.
    int Fill(sevt::PMTQuality* quality) const;

  private:
    short fVersion;
    Bool_t fIsTubeOk;
    Bool_t fHasAnode;
    Bool_t fIsRaining;

    ClassDefOverride(PMTQuality_ROOT, 1)
  };

}

#endif
