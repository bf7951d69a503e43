/*
 * Sets a block's tag from a string of exactly the tag's length; any other length is logged and
 * thrown as an exception.
 */
#include <io/CorsikaBlock.h>
#include <io/CorsikaIOException.h>

#include <utl/ErrorLogger.h>

#include <cstring>
#include <sstream>

using namespace std;

namespace io {

  namespace Corsika {

    void
    BlockID::SetID(const char* const id)
    {
      if (strlen(id) != kLength) {
        ostringstream msg;
        msg << "Length of string \"" << id << "\" is different from " << kLength;
        LOG_FATAL(msg);
        throw CorsikaIOException(msg.str());
      }
      // The terminating null is not copied, so fID is no C string.
      memcpy(fID, id, kLength);
    }

  }

}
