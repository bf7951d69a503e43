#ifndef _aires_absfnset_h_
#define _aires_absfnset_h_

// Full paths of the files the AIRES library opens: a directory and a file
// name, with "~/" standing for the home directory.

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// Adjusts directory(1..dirlen) in place: a "/" is added at its end,
  /// "~/" at its start becomes the home directory ($HOME), and "./" alone
  /// becomes empty. irc: 0; 1 when "~/" cannot be expanded (HOME unset,
  /// blank or not absolute); 2 when the result does not fit the field. On
  /// failure the directory and its length are left as they were.
  void absdirset(const Field& directory, int& dirlen, int& irc);

  /// fullname = the adjusted directory (absdirset, in place) followed by
  /// filename(1..namelen), cut to its field; fulllen = the sum of the two
  /// lengths, also when that exceeds the field. irc as absdirset's, the full
  /// name untouched on failure.
  void absfnset(const Field& directory, const int& dirlen, const CField& filename, const int& namelen,
                const Field& fullname, int& fulllen, int& irc);

}

#endif
