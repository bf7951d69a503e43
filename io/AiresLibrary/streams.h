#ifndef _aires_streams_h_
#define _aires_streams_h_

// The numbered output and input streams through which the AIRES library
// names its files: 6 is standard output, 7 the log file, 8 and above
// whatever the embedding program attaches, 11 to 20 the compressed-file
// channels, 58 the remarks scratch file, 90 and 91 the files through which
// an external module exchanges a special primary with the simulation.
//
// The table of streams is process-wide state of the AIRES library, like
// all of its state records: the library must not be used from two threads
// at once.

#include <io/AiresLibrary/Field.h>

#include <iosfwd>
#include <string>

namespace aires {

  const int kStandardOutputStream = 6;
  const int kLogStream = 7;

  /// Connects the named file (its name without trailing spaces) to a
  /// stream, closing what the stream held first. flags are those of open(2); files are created with mode 0666
  /// less the umask. An unformatted stream carries records (WriteRecord,
  /// ReadRecord) in place of lines. Returns 0, or the system's error number.
  int OpenStream(int stream, const CField& name, int flags, bool unformatted = false);

  /// Connects an open file descriptor (which the stream then owns, also
  /// when this fails) to a stream, as OpenStream does a named file.
  int OpenStreamOnDescriptor(int stream, int fd, int flags, bool unformatted = false);

  /// Lets a stream write into an output stream of the caller (standard
  /// output by default for stream 6); a null pointer detaches it again.
  void AttachStream(int stream, std::ostream* out);

  /// Closes the file of a stream (detaches an attached one); a stream
  /// without a file is left as it is.
  void CloseStream(int stream);

  /// Closes a stream that was written, so that a write the system could
  /// only refuse at the end is not lost unnoticed: 0, or the system's
  /// error number of the writes still buffered or of the close (EBADF when
  /// the stream has no file).
  int CloseWrittenStream(int stream);

  bool IsStreamOpen(int stream);

  /// Writes one line. Returns 0, or the system's error number (EBADF when
  /// nothing is connected to the stream). Writes to the log stream before
  /// any log file was opened go nowhere and succeed.
  int WriteLine(int stream, const std::string& line);

  /// Writes buffered output through; 0 or the system's error number.
  int FlushStream(int stream);

  /// Reads the next line without its line end, reusing line's storage.
  /// Returns 0, -1 at the end of the file, or the system's error number.
  int ReadLine(int stream, std::string& line);
  /// The same, the line left in the stream's own storage (chars, length),
  /// valid until the stream's next read: for a caller that copies it on.
  int ReadLine(int stream, const char*& chars, long& length);

  /// Where the next read or write of a stream's file begins (bytes from
  /// its start); -1 when the stream has no file.
  long long StreamOffset(int stream);
  /// Moves a stream's file to offset (bytes from its start), clearing its
  /// end-of-file state. Returns 0, or the system's error number.
  int SeekStream(int stream, long long offset);

  /// Records of an unformatted stream: each is its byte count (32-bit),
  /// the bytes and the count again. Same return codes as the line routines.
  int WriteRecord(int stream, const void* data, int size);
  int ReadRecord(int stream, std::string& record);

}

#endif
