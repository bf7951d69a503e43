#ifndef _io_SenecaShowerFile_h_
#define _io_SenecaShowerFile_h_

#include <io/SenecaFileParser.h>
#include <io/SenecaShowerFileParticleIterator.h>
#include <io/VEventFile.h>

#include <string>

namespace io {

  /**
     Read-only file object of a SENECA ground-particle file. Each Read fills
     the event's simulated shower with the primary, energy and direction of
     the next shower and attaches the file's particle iterator to the
     shower's ground-particle list; the particles can be walked while this
     object lives, and only until the next Read moves the shared stream.
  */
  class SenecaShowerFile : public VEventFile {
  public:
    SenecaShowerFile();
    SenecaShowerFile(const std::string& name, Mode mode);

    void Open(const std::string& name, Mode mode) override;
    void Close() override;
    void Write(const evt::Event& event) override;
    Status Read(evt::Event& event) override;
    /// Makes shower n (from 1) the current one: the next Read delivers n + 1.
    Status FindEvent(unsigned int n) override;
    /// Moves only where the next particle is read from.
    Status GotoPosition(unsigned int p) override;
    int GetNEvents() override;

    Status CreateSenecaFileParticleIterator();

    /// The framework's particle code of a SENECA primary; 0 for codes without one.
    static int SenecaParticleIDToNorix(int code);

  private:
    SenecaShowerFileParticleIterator fSenecaParticleIterator;
    SenecaFileParser fFileParser;
  };

}

#endif
