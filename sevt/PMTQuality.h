/*
 * Keeps a version number and three independent yes/no flags for a PMT, each changed by its own
 * setter.
 */
#ifndef _sevt_PMTQuality_h_
#define _sevt_PMTQuality_h_

namespace sevt {

  /// Quality flags of a PMT
  class PMTQuality {
  public:
    // Starts at version 0 with the flags false, so a PMT reads as not ok until SetIsTubeOk(true)
    // is called.
    PMTQuality() : fVersion(0), fIsTubeOk(false), fHasAnode(false), fIsRaining(false) { }

    short GetVersion() const { return fVersion; }
    void SetVersion(const short version) { fVersion = version; }

    bool IsTubeOk() const { return fIsTubeOk; }
    void SetIsTubeOk(const bool ok) { fIsTubeOk = ok; }

    bool HasAnode() const { return fHasAnode; }
    void SetHasAnode(const bool has) { fHasAnode = has; }

    bool IsRaining() const { return fIsRaining; }
    void SetIsRaining(const bool raining) { fIsRaining = raining; }

  private:
    short fVersion;
    bool fIsTubeOk;
    bool fHasAnode;
    bool fIsRaining;
  };

}

#endif
