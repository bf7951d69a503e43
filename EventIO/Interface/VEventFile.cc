/*
 * Holds what the file classes share: the absolute file name, the mode, and a check that refuses
 * writing in read mode.
 */
#include <io/VEventFile.h>

#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <boost/filesystem/operations.hpp>

namespace io {

  VEventFile::VEventFile() :
    fMode(eRead)
  { }


  VEventFile::VEventFile(const std::string& filename, const Mode mode) :
    fMode(eRead)
  {
    DefaultOpen(filename, mode);
  }


  VEventFile::~VEventFile() { }


  int
  VEventFile::DefaultOpen(const std::string& filename, const Mode mode)
  {
    try {
      fFilename = boost::filesystem::system_complete(boost::filesystem::path(filename)).string();
    } catch (const boost::filesystem::filesystem_error& e) {
      // only when the working directory itself cannot be found
      throw utl::IOFailureException("Cannot make the file name " + filename +
                                    " absolute: " + e.what());
    }
    // Set only once the name is resolved: if that throws, the old name and the old mode both
    // remain.
    fMode = mode;
    return 0;
  }


  int
  VEventFile::DefaultWrite(const evt::Event& /*event*/)
  {
    // Nothing is written here; -1 refuses the write and 0 lets the caller go on.
    if (fMode == eRead) {
      LOG_FATAL("File " + fFilename + " is open for reading only.");
      return -1;
    }
    return 0;
  }

}
