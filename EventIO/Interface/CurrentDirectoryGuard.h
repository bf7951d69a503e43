#ifndef _io_CurrentDirectoryGuard_h_
#define _io_CurrentDirectoryGuard_h_

#include <TDirectory.h>

namespace io {

  /**
     Keeps ROOT's current directory as it was when the guard was made and
     puts it back when the guard goes, also when an exception passes.

     The current directory is the thread's own: opening a file or making a
     tree changes it, and a caller writing its own file must find it as it
     left it.
  */
  class CurrentDirectoryGuard {
  public:
    CurrentDirectoryGuard() : fSaved(TDirectory::CurrentDirectory()) { }
    ~CurrentDirectoryGuard() { TDirectory::CurrentDirectory() = fSaved; }
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

  private:
    TDirectory* const fSaved;
  };

}

#endif
