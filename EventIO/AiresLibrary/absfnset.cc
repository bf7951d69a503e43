/*
 * Completes a directory text and joins a file name to it. absdirset adds a missing final slash,
 * expands a leading ~/ and reduces ./ to nothing; absfnset calls it first and goes no further when
 * it reports an error.
 */
#include <io/AiresLibrary/absfnset.h>
#include <io/AiresLibrary/importvar.h>

#include <algorithm>
#include <string>

using namespace std;

namespace aires {

  namespace {
    const int kHomeLength = 4096;
  }


  void
  absdirset(const Field& directory, int& dirlen, int& irc)
  {
    irc = 0;
    const int length = max(0, min(dirlen, directory.Length()));
    if (length == 0)
      return;
    string dir = directory.Sub(1, length).Str();
    if (dir.back() != '/')
      dir += '/';
    if (dir.compare(0, 2, "~/") == 0) {
      // The environment's own value: no command runs to learn it.
      Text<kHomeLength> home;
      int homeLength = 0;
      importvar("HOME", home, homeLength);
      int first = 1;
      while (first <= homeLength && !IsNonBlank(home.F()(first)))
        ++first;
      // HOME must start with a slash after its leading blanks; an unset or relative value gives
      // code 1.
      if (first > homeLength || home.F()(first) != '/') {
        irc = 1;
        return;
      }
      // Dropping the tilde keeps its slash: /home/u and ~/run/ give /home/u/run/.
      dir = home.F().Sub(first, homeLength).Str() + dir.substr(1);
    } else if (dir == "./")
      dir.clear();
    // When the result does not fit, directory and dirlen stay as they were.
    if (int(dir.size()) > directory.Length()) {
      irc = 2;
      return;
    }
    directory.Assign(dir);
    dirlen = int(dir.size());
  }


  void
  absfnset(const Field& directory, const int& dirlen, const CField& filename, const int& namelen,
           const Field& fullname, int& fulllen, int& irc)
  {
    // The length is a copy, but absdirset rewrites the directory text itself.
    int length = dirlen;
    absdirset(directory, length, irc);
    if (irc)
      return;
    length = max(0, min(length, directory.Length()));
    const int name = max(0, min(namelen, filename.Length()));
    fullname.Assign(directory.Sub(1, length).Str() + filename.Sub(1, name).Str());
    fulllen = length + name;
  }

}
