#ifndef _io_CONEXRandomFile_h_
#define _io_CONEXRandomFile_h_

#include <io/CONEXFile.h>

#include <string>

namespace io {

  /**
    Reads a shower of a CONEX file drawn at random on every Read, so that a
    file of few showers can feed many events. The draws come from the
    framework's detector random stream. The position does not move: the end
    of the file is reached only for a file without showers or after
    GotoPosition to its end.
  */
  class CONEXRandomFile : public CONEXFile {
  public:
    CONEXRandomFile() { }
    CONEXRandomFile(const std::string& name, Mode mode) : CONEXFile(name, mode) { }

    unsigned int NextEntry() override;
  };

}

#endif
