#ifndef _io_ArtificialShowerFile_h_
#define _io_ArtificialShowerFile_h_

#include <io/ArtificialShowerFileParticleIterator.h>
#include <io/VEventFile.h>

#include <string>

namespace io {

  /**
     A shower "file" that reads no file: it delivers, once in its life, one
     event whose simulated shower is a proton of configured energy and
     direction, with ground particles generated on demand by its particle
     iterator. Configured from the branch "ArtificialShowerFile"; the file
     name is not used.
  */
  class ArtificialShowerFile : public VEventFile {
  public:
    ArtificialShowerFile();
    ArtificialShowerFile(const std::string& name, Mode mode);

    void Open(const std::string& name, Mode mode) override;
    void Close() override { fIsOpen = false; }
    void Write(const evt::Event& event) override;
    Status Read(evt::Event& event) override;
    /// Succeeds only for the one event; nothing moves.
    Status FindEvent(unsigned int id) override { return id == 1 ? eSuccess : eFail; }
    Status GotoPosition(unsigned int) override { return eSuccess; }
    int GetNEvents() override;

    /// Reads the primary's energy and direction, where configured.
    void ReadXMLParameters();
    Status CreateArtificialShowerFileParticleIterator();

  private:
    ArtificialShowerFileParticleIterator fArtificialShowerFileParticleIterator;
    double fPrimaryEnergy;
    double fZenith;
    double fAzimuth;
    bool fIsOpen;
    int fReadEvents;
  };

}

#endif
