#ifndef _io_StreamerSwitch_h_
#define _io_StreamerSwitch_h_

namespace io {

  /**
    Which parts a newly written native event file leaves out: each flag,
    when false, drops one group of record members. All parts are written by
    default except the simulated tank particles.

    The switch is process-wide by design, as the framework's: a part that
    a file was written without stays out of every later file of the process
    (the members' persistence bits of the ROOT layer). Threads that each
    write their own files may do so at once when they all use the same
    switch; a file with a different switch must not be opened for writing
    while another thread reads or writes. The AIRES library
    (EventIO/AiresLibrary) is process-wide too: its state records are the
    process's, so AIRES files are read by one thread at a time.
  */
  class StreamerSwitch {
  public:
    constexpr StreamerSwitch() :
      fRawData(true),
      fFDRawData(true),
      fFDSimPhotonTraces(true),
      fFDSimTelescope(true),
      fSDSimPMTPETimeDistribution(true),
      fSDSimPMTBaseTimeDistribution(true),
      fSDSimPMTFilterTimeDistribution(true),
      fSDSimTankParticles(false)
    { }

    bool GetRaw() const { return fRawData; }
    void SetRaw(const bool on) { fRawData = on; }

    bool GetFDRaw() const { return fFDRawData; }
    void SetFDRaw(const bool on) { fFDRawData = on; }

    bool GetFDSimPhotonTraces() const { return fFDSimPhotonTraces; }
    void SetFDSimPhotonTraces(const bool on) { fFDSimPhotonTraces = on; }

    bool GetFDSimTelescope() const { return fFDSimTelescope; }
    void SetFDSimTelescope(const bool on) { fFDSimTelescope = on; }

    bool GetSDSimPETimeDistribution() const { return fSDSimPMTPETimeDistribution; }
    void SetSDSimPETimeDistribution(const bool on) { fSDSimPMTPETimeDistribution = on; }

    bool GetSDSimPMTBaseTimeDistribution() const { return fSDSimPMTBaseTimeDistribution; }
    void SetSDSimPMTBaseTimeDistribution(const bool on) { fSDSimPMTBaseTimeDistribution = on; }

    bool GetSDSimPMTFilterTimeDistribution() const { return fSDSimPMTFilterTimeDistribution; }
    void SetSDSimPMTFilterTimeDistribution(const bool on) { fSDSimPMTFilterTimeDistribution = on; }

    bool GetSDSimTankParticles() const { return fSDSimTankParticles; }
    void SetSDSimTankParticles(const bool on) { fSDSimTankParticles = on; }

  private:
    bool fRawData;
    bool fFDRawData;
    bool fFDSimPhotonTraces;
    bool fFDSimTelescope;
    bool fSDSimPMTPETimeDistribution;
    bool fSDSimPMTBaseTimeDistribution;
    bool fSDSimPMTFilterTimeDistribution;
    bool fSDSimTankParticles;
  };

}

#endif
