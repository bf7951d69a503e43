#ifndef _aires_ciomgr2_h_
#define _aires_ciomgr2_h_

// The life of the compressed-file channels: starting the system, opening
// a file on the lowest free channel (its first header line, the writer's
// version, the character tables, the header section), closing one channel
// or all, and shutting the system down.

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// Starts the system: inilevel 0 or below also refills the message table
  /// and runs the library's start-up, 1 builds the tables only, 2 or more
  /// neither; then selects the particle coding codsys (irc as
  /// ciosetpclecoding's) and closes every channel.
  void ciorinit(const int& inilevel, const int& codsys, const int& vrb, int& irc);

  /// Opens the file wdir/filename on the lowest free channel. header1
  /// negative skips the file's input data; log-valued fields come out in
  /// logarithms of logbase (natural ones below 2). irc 0 or 1: opened (1:
  /// written by an older compatible version); 2 or more: not opened, the
  /// channel left free (codes of the library: 10 invalid header, 12 invalid
  /// character tables, 20 no free channel, 305/306, 350, 360 version, 9999
  /// no first line, 10000 + status the open or a read failed).
  void opencrofile(const CField& wdir, const CField& filename, const int& header1, const int& logbase,
                   const int& vrb, int& channel, int& irc);

  /// Closes a channel (1 to 10; any other number changes nothing); no file
  /// header is current afterwards.
  void cioclose1(const int& channel);
  /// Closes every channel.
  void cioclose();
  /// Closes every channel and removes the library's scratch files.
  void ciorshutdown();

}

#endif
