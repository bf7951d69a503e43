/*
 * Opens a stream for appending, translating Fortran status and form words into open flags.
 */
#include <io/AiresLibrary/apopen.h>
#include <io/AiresLibrary/streams.h>

#include <cerrno>

#include <fcntl.h>

namespace aires {

  void
  appendopen(const int& stream, const CField& file, const CField& status,
             const CField& form, int& rc)
  {
    // OLD adds no flag, so the file must exist; NEW fails if it does, and REPLACE empties it.
    int flags = O_WRONLY | O_APPEND;
    if (status == "UNKNOWN")
      flags |= O_CREAT;
    else if (status == "NEW")
      flags |= O_CREAT | O_EXCL;
    else if (status == "REPLACE")
      flags |= O_CREAT | O_TRUNC;
    else if (!(status == "OLD")) {
      rc = 10000 + EINVAL;
      return;
    }
    bool unformatted = false;
    if (form == "UNFORMATTED")
      unformatted = true;
    else if (!(form == "FORMATTED")) {
      rc = 10000 + EINVAL;
      return;
    }
    const int error = OpenStream(stream, file, flags, unformatted);
    // The offset sets system errors apart, so ENOENT, 2, becomes 10002.
    rc = error ? 10000 + error : 0;
  }

}
