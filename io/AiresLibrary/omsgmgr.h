#ifndef _aires_omsgmgr_h_
#define _aires_omsgmgr_h_

// The AIRES library's table of named messages and its reports. A routine
// reports by naming a registered message (or the dummy "*", carrying its
// whole wording itself), with a severity: 1 informative, 2 warning,
// 3 error, 4 fatal. A fatal report prints, shuts the library down
// (airesshutdown) and then raises aires::FatalReport with its text: it
// never ends the process.
//
// The table is a process-wide state record, like all of the library's
// state: the library must not be used from two threads at once.

#include <io/AiresLibrary/Field.h>

#include <string>
#include <vector>

namespace aires {

  /// Messages besides the dummy one.
  const int maxerrcodes = 95;
  /// Characters of the text area.
  const int erravlen = 7600;

  struct error_c_t {
    int count;                               // registered messages
    int usedlength;                          // characters of the text area in use
    FixedText<4> name[maxerrcodes + 1];      // entry 0: the dummy "*"
    int firstpos[maxerrcodes];               // message i at [i - 1]
    int lastpos[maxerrcodes];
    int defaultseverity[maxerrcodes + 1];
    /// Texts one after another; "$" ends each line of a message.
    FixedText<erravlen> text;
  };

  extern error_c_t error_c;

  /// Empties the table down to the dummy message.
  void clearerrmess();

  /// Registers a message (mode 2 and above), adds a line to the last one
  /// (mode 1) or continues its last line (mode 0 and below). A full table,
  /// a name registered twice or an append to any other message prints its
  /// block and raises FatalReport.
  void mtxtappnd(const int& mode, const CField& name, const int& severity, const CField& text);

  /// Prints a report on the streams of selector (minmaxou). severity above
  /// 0 overrides the message's own; ints and reals (nint and nreal of
  /// them) are listed, as is chardata when it is not blank. A fatal report
  /// raises FatalReport after the shutdown.
  void errprint(const int& selector, const CField& name, const int& severity, const CField& routine,
                const CField& text, const int& nint, const int* ints, const int& nreal,
                const double* reals, const CField& chardata);

  /// The range of output streams of a selector: 1 the log, 2 standard
  /// output and the log, 3 stream 8, above 8 that stream, anything else
  /// standard output. A closed log is reopened for appending first; when it
  /// stays closed the range ends at standard output.
  void minmaxou(const int& selector, int& first, int& last);

  /// Writes lines on every stream of a selector (minmaxou), as the
  /// library's print-outs go.
  void WriteToSelector(const int& selector, const std::vector<std::string>& lines);

}

#endif
