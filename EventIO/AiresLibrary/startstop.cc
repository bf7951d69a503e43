/*
 * Starts and ends a run: creates and removes the scratch files, opens, writes and closes the log,
 * and prints the banners. The functions share the global blocks below, above all auxfi_c2, which
 * holds the scratch names and the state of the log. basicstart0 has to run before a scratch file
 * can be made, since it sets the base name that ReadyScratchFile needs. It reads main_c1.pgmcode
 * for that name, and openlog, putlog and welcome choose their behaviour by the same code.
 */
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/FatalReport.h>
#include <io/AiresLibrary/apopen.h>
#include <io/AiresLibrary/conversion.h>
#include <io/AiresLibrary/daticpu.h>
#include <io/AiresLibrary/numformat.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/random1.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/sysutils.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std;

namespace aires {

  auxfi_c2_t auxfi_c2;
  main_c1_t main_c1;
  int main_c4 = 0;
  filenames_c1_t filenames_c1;
  miscinit_c_t miscinit_c;
  userandhost_t userandhost;

  namespace {

    const int kRemarksScratchStream = 58;
    const int kLogNameLength = 184;
    const char kVersion[] = "2.8.4a";
    const char kVersionDate[] = "12/Dec/2006";
    const char kBuildIdentity[] = "Norix Vostrel EventIO";
    const char kBuildDate[] = "24/Oct/2014";
    const char kAffiliation[] = "Shower-file routines of the Norix Vostrel event I/O library";


    // The result refers into auxfi_c2, so blanking or assigning it changes the shared name.
    FixedText<kScratchNameLength>&
    ScratchName(const ScratchFile which)
    {
      switch (which) {
      case eRemarksScratch:
        return auxfi_c2.remarksfile;
      case eShowerScratch:
        return auxfi_c2.showerfile;
      default:
        return auxfi_c2.tmpfile;
      }
    }


    string
    TemporaryFolder()
    {
      const char* const tmp = getenv("TMPDIR");
      // An empty TMPDIR counts as unset; otherwise the scratch path would start at the root
      // directory.
      return tmp && *tmp ? tmp : "/tmp";
    }


    bool
    IsOwnFile(const string& path)
    {
      // lstat does not follow links, so a symbolic link under this name is refused even if it
      // points to a regular file of this user.
      struct stat s;
      return !path.empty() && lstat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode) &&
        s.st_uid == geteuid();
    }


    // The date-stamped or indented line of putlog.
    string
    LogLine(const int withdate, const CField& text)
    {
      const string body = text.Sub(1, text.UsedLength()).Str();
      if (!withdate)
        return "  " + body;
      Text<20> date;
      dati(date);
      return "> " + date.F().Str() + ". " + body;
    }

  }


  // Returns 0 or an errno value. A repeated call keeps the present name as long as its file still
  // passes IsOwnFile; otherwise a new file is made under a new name. The old name is blanked
  // before the steps that can fail, so an error leaves no stale name behind.
  int
  ReadyScratchFile(const ScratchFile which)
  {
    FixedText<kScratchNameLength>& name = ScratchName(which);
    if (IsOwnFile(name.F().Unpadded()))
      return 0;
    name.Blank();
    const string base = auxfi_c2.scratchbase.Trimmed();
    if (base.empty())
      return EINVAL;
    const string suffix = which == eRemarksScratch ? ".rmks_TMP" :
      (which == eShowerScratch ? ".shwz_TMP" : "");
    // With TMPDIR unset and base "B", the remarks file gets /tmp/B_XXXXXX.rmks_TMP and the
    // temporary file /tmp/B.TMP_XXXXXX.
    const string pattern = TemporaryFolder() + "/" + base +
      (which == eTemporaryScratch ? ".TMP_XXXXXX" : "_XXXXXX" + suffix);
    // Tested before mkstemps, so that no file is created whose name would not fit the shared
    // field.
    if (int(pattern.size()) > kScratchNameLength)
      return ENAMETOOLONG;
    // mkstemps writes the chosen letters over the six X in place, so it needs a writable,
    // zero-terminated copy. The suffix length tells it how many characters follow the X.
    vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    const int fd = mkstemps(path.data(), int(suffix.size()));
    if (fd < 0)
      return errno ? errno : EIO;
    // Only the name is kept; the empty file stays on disk to reserve it.
    close(fd);
    name.F().Assign(CField(string(path.data())));
    return 0;
  }


  void
  RemoveScratchFiles()
  {
    // Stream 20 is also the tenth compressed-file channel: this library
    // never writes the shower file on it, so the stream is left alone.
    RemoveFile(auxfi_c2.showerfile);
    rmfile(kRemarksScratchStream, auxfi_c2.remarksfile);
    RemoveFile(auxfi_c2.tmpfile);
  }


  void
  basicstart0()
  {
    setunits();
    inipcledata();
    const double r = clockrandom();
    // The files of an earlier start-up are this process's own.
    RemoveScratchFiles();
    // The random number is cut to four decimals: 0.56789 gives 5678. The old files are removed
    // before this point because they are found by the names that are replaced below.
    auxfi_c2.scratchbase.F().Assign("__Aires" + FormatInteger(main_c1.pgmcode, 4, 4) + "_" +
                                    FormatInteger(int(r * 10000), 4, 4));
    for (const ScratchFile which : { eRemarksScratch, eShowerScratch, eTemporaryScratch }) {
      // With a blank name ReadyScratchFile cannot keep an old file and has to make a new one. Its
      // result is not looked at: a failure leaves the name blank, and a later call can try again.
      ScratchName(which).Blank();
      ReadyScratchFile(which);
    }
    main_c4 = 0;
  }


  void
  airesshutdown()
  {
    RemoveScratchFiles();
    closelog();
  }


  // "SEQUENTIAL" starts an empty log; another access value goes through appendopen. When opening
  // fails, programs with a code above 1999 go on without a log, others report through errprint if
  // logreporting is set, and otherwise the run is shut down and FatalReport is thrown. logclosed
  // is cleared only on success.
  void
  openlog(const CField& access)
  {
    // The stored length is clamped before it is used as a position in the stem.
    const int stem = max(0, min(filenames_c1.stemlength, kLogNameLength));
    string name = filenames_c1.stem.F().Sub(1, stem).Str() + ".lgf";
    name.resize(min<size_t>(name.size(), kLogNameLength));
    auxfi_c2.filename.F().Assign(name);
    int rc = 0;
    if (access == "SEQUENTIAL")
      rc = OpenStream(kLogStream, auxfi_c2.filename, O_WRONLY | O_CREAT | O_TRUNC);
    else
      appendopen(kLogStream, auxfi_c2.filename, "UNKNOWN", "FORMATTED", rc);
    if (rc == 0) {
      auxfi_c2.logclosed = 0;
      return;
    }
    if (main_c1.pgmcode > 1999)
      return;
    if (auxfi_c2.logreporting) {
      const int stream = kLogStream;
      errprint(0, "$A09", 4, "openlog", " ", 1, &stream, 0, nullptr, auxfi_c2.filename);
      return;
    }
    WriteLine(kStandardOutputStream, "!!!! Panic! Fatal error opening log file.");
    WriteLine(kStandardOutputStream, "!!!! Stopping.");
    // Done before the throw, so that the scratch files are removed whatever the handler does with
    // the exception.
    airesshutdown();
    throw FatalReport("openlog", "Panic! Fatal error opening log file.");
  }


  // Lines sent to the log stream afterwards are dropped by WriteLine without an error, so putlog
  // can still be called.
  void
  closelog()
  {
    CloseStream(kLogStream);
    auxfi_c2.logclosed = 1;
  }


  void
  putlog(const int& selector, const int& withdate, const CField& text)
  {
    int first = 0;
    int last = 0;
    // The selector is turned into a range of stream numbers, and the line goes to each of them in
    // turn.
    minmaxou(selector, first, last);
    const string line = LogLine(withdate, text);
    for (int stream = first; stream <= last; ++stream) {
      int error = WriteLine(stream, line);
      // Flushing after each line keeps the log current if the run ends abruptly.
      if (!error)
        error = FlushStream(stream);
      if (!error)
        continue;
      // Program codes above 1999 report a failure only on the first stream of the range. In both
      // cases the loop ends here, so the streams after the failing one do not get the line.
      if (main_c1.pgmcode <= 1999 || stream == first)
        errprint(0, "$A09", 4, "putlog", " ", 1, &stream, 0, nullptr, "Error writing AIRES log file.");
      return;
    }
  }


  void
  aireslogo(const int& stream, int& nlines)
  {
    const string indent = ">>>>       ";
    const char* const lines[14] = {
      "", "",
      " AAAAA    IIII   RRRRRR    EEEEEEE    SSSSS       \\",
      "AAAAAAA   IIII   RRRRRRR   EEEEEEE   SSSSSSS       A",
      "AA   AA    II    RR   RR   EE        SS   SS        I",
      "AAAAAAA    II    RRRRRR    EEEE       SSS            R-shower",
      "AAAAAAA    II    RRRRR     EEEE         SSS          Extended",
      "AA   AA    II    RR  RR    EE        SS   SS         Simulations",
      "AA   AA   IIII   RR   RR   EEEEEEE   SSSSSSS         |",
      "AA   AA   IIII   RR   RR   EEEEEEE    SSSSS         / \\",
      "", "",
      kAffiliation,
      ""
    };
    for (const char* const line : lines)
      WriteLine(stream, *line ? indent + line : string(">>>>"));
    // Has to agree with the size of the array above, as it tells the caller how many lines were
    // printed.
    nlines = 14;
  }


  void
  welcome(const int& stream, const CField& prefixchar, int& nlines)
  {
    // A blank prefix gives ">>>>", while "*" gives "*>>>".
    const string p = prefixchar.IsBlank() ? ">>>>" : string(1, prefixchar(1)) + ">>>";
    WriteLine(stream, p);
    // The code selects the program name by range: 1999 is plain AIRES, 2000 Summary, 2200 Merge
    // and 2500 Upgrade. From 3000 on the code is reported as invalid.
    const int code = main_c1.pgmcode;
    string program;
    if (code < 2000)
      program = "AIRES";
    else if (code < 2200)
      program = "AIRES (Summary)";
    else if (code < 2500)
      program = "AIRES (Merge)";
    else if (code < 3000)
      program = "AIRES (Upgrade)";
    else
      errprint(0, "*", 4, "welcome", "Invalid value for internal parameter \"pgmcode\"",
               0, nullptr, 0, nullptr, " ");
    const int userLength = max(0, min(userandhost.userlength, 24));
    const int hostLength = max(0, min(userandhost.hostlength, 64));
    string host = userandhost.host.F().Sub(1, hostLength).Str();
    // A host name of 30 characters becomes its first 25 and three dots, 28 in all.
    if (hostLength > 28)
      host = host.substr(0, 25) + "...";
    Text<20> date;
    dati(date);
    WriteLine(stream, p + " This is " + program + " version " + kVersion + " (" + kVersionDate + ")");
    WriteLine(stream, p + " (Compiled by " + kBuildIdentity + ", date: " + kBuildDate + ") *");
    WriteLine(stream, p + " USER: " + userandhost.user.F().Sub(1, userLength).Str() + ", HOST: " +
              host + ", DATE: " + date.F().Sub(1, 11).Str());
    WriteLine(stream, p);
    WriteLine(stream, "");
    // Counts the WriteLine calls above, the empty last line included.
    nlines = 6;
  }

}
