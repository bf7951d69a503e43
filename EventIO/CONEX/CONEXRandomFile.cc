#include <io/CONEXRandomFile.h>

#include <fwk/RandomEngineRegistry.h>
#include <utl/ErrorLogger.h>

#include <CLHEP/Random/RandFlat.h>

#include <sstream>

namespace io {

  unsigned int
  CONEXRandomFile::NextEntry()
  {
    const int n = GetNEvents();
    CLHEP::HepRandomEngine& engine =
      fwk::RandomEngineRegistry::GetInstance().Get(fwk::RandomEngineRegistry::eDetector).GetEngine();
    unsigned int entry = (unsigned int)(CLHEP::RandFlat::shoot(&engine, 0, n));
    // the draw lies below n; rounding must not make it the end of the file
    if (n > 0 && entry >= unsigned(n))
      entry = n - 1;
    std::ostringstream info;
    info << "CONEXRandomFile::NextEntry() -> " << entry;
    LOG_INFO(info);
    return entry;
  }

}
