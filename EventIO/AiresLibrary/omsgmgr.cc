/*
 * Keeps a table of named messages and prints them, with severity, date and data, to one or more
 * output streams. clearerrmess must run first, since it sets up the dummy entry 0; mtxtappnd then
 * registers texts and errprint looks them up. All texts lie end to end in one character area of
 * error_c, and a "$" closes each line. Severity 4 ends in a shutdown and a FatalReport exception.
 */
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/FatalReport.h>
#include <io/AiresLibrary/daticpu.h>
#include <io/AiresLibrary/numformat.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace std;

namespace aires {

  error_c_t error_c;

  namespace {

    // Indexed by severity 1 to 4; errprint clamps to that range, so entry 0 is not used.
    const char* const kSeverityWord[5] = { "", "Informative", "Warning", "Error", "FATAL" };
    const char* const kLineHead[5] = { "", "Info  ", "wwww  ", "EEEE  ", "FFFF  " };

    typedef vector<string> Lines;


    // The range is inclusive, and nothing is written when last is below first.
    void
    WriteToRange(const int first, const int last, const Lines& lines)
    {
      for (int stream = first; stream <= last; ++stream)
        for (const string& line : lines)
          WriteLine(stream, line);
    }


    // The "====" blocks of registration problems go to standard output.
    void
    Block(const Lines& inner)
    {
      Lines lines = { "====" };
      for (const string& l : inner)
        lines.push_back("====  " + l);
      lines.push_back("====");
      WriteToRange(kStandardOutputStream, kStandardOutputStream, lines);
    }


    // Leaves by exception, so the code after a failed check in mtxtappnd is not reached.
    [[noreturn]] void
    Stop(const Lines& inner)
    {
      Block(inner);
      string report;
      for (const string& l : inner)
        report += (report.empty() ? "" : "\n") + l;
      throw FatalReport("mtxtappnd", report);
    }


    // Entry 0 is the dummy "*" and real messages run from 1 to count, so the loop includes count.
    // The result is -1 for an unknown name.
    int
    FindMessage(const CField& name)
    {
      const int count = max(0, min(error_c.count, maxerrcodes));
      for (int i = 0; i <= count; ++i)
        if (name == error_c.name[i].F())
          return i;
      return -1;
    }


    // A mark separates lines: "a$b" gives two, and an empty text still gives one empty line.
    Lines
    SplitAtMarks(const CField& text)
    {
      Lines pieces(1);
      for (int i = 1; i <= text.Length(); ++i)
        if (text(i) == '$')
          pieces.emplace_back();
        else
          pieces.back() += text(i);
      return pieces;
    }


    // The listed values: five 11-character fields to a line, separated by
    // ",", the first line opened by ">", the last closed by "<".
    template<typename T, typename Format>
    Lines
    ValueLines(const int n, const T* const values, Format format)
    {
      Lines lines;
      string line = ">";
      for (int i = 0; i < n; ++i) {
        // Breaks before the sixth value rather than after the fifth, so exactly five values leave
        // no empty line.
        if (i > 0 && i % 5 == 0) {
          lines.push_back(line);
          line.clear();
        }
        line += format(values[i]) + (i == n - 1 ? "<" : ",");
      }
      lines.push_back(line);
      return lines;
    }

  }


  void
  clearerrmess()
  {
    error_c.count = 0;
    error_c.usedlength = 0;
    // The name used for messages that have no registered text; its severity 1 is informative.
    error_c.name[0].F().Assign("*");
    error_c.defaultseverity[0] = 1;
  }


  // Mode 2 or more stores a new message, mode 1 adds a line to the last one, and any other mode
  // continues its last line.
  void
  mtxtappnd(const int& mode, const CField& name, const int& severity, const CField& text)
  {
    const int used = max(0, min(error_c.usedlength, erravlen));
    const int length = text.Length();
    // The extra character is the closing mark.
    if (used + length + 1 > erravlen)
      Stop({ "Not enough space to store error message named: " + name.Str(),
             "Increase parameter \"erravlen\" and recompile." });
    const int entry = FindMessage(name);
    for (int i = 1; i <= length; ++i)
      if (text(i) == '$') {
        Block({ "Warning: The reserved boundary mark character \"$\" is used within string:",
                text.Str(), "(Mark character is used to label line boundaries)" });
        break;
      }
    const Field area = error_c.text;
    int count = max(0, min(error_c.count, maxerrcodes));
    int last = 0;
    if (mode >= 2) {
      if (entry >= 0)
        Stop({ "Error message \"" + name.Str() + "\" already exists.",
               "Cannot store it as new message." });
      if (count >= maxerrcodes)
        Stop({ "Not enough space to store error message named: " + name.Str(),
               "Increase parameter \"maxerrcodes\" and recompile." });
      error_c.count = ++count;
      error_c.name[count].F().Assign(name);
      int defaultSeverity = severity;
      if (severity < 1 || severity > 4) {
        Block({ "Warning: Out of range value for default severity",
                "(Allowed values range from 1 to 4).", "Message name: " + name.Str(),
                "Default severity is set to one" });
        defaultSeverity = 1;
      }
      error_c.defaultseverity[count] = defaultSeverity;
      // Names and severities are indexed by the entry number, positions by the number less one,
      // since the dummy entry has no text.
      error_c.firstpos[count - 1] = used + 1;
      last = used + length;
      area.Sub(used + 1, last).Assign(text);
    } else {
      // Only the last message can grow, because the next one would start right behind it. The test
      // also rejects the dummy and unknown names.
      if (entry < 1 || entry != count)
        Stop({ "Message \"" + name.Str() + "\" is not defined yet,",
               "or it is not the last defined message.", "Cannot append additional text." });
      // A new line goes behind the closing mark; the same line overwrites it.
      const int start = mode == 1 ? used + 1 : used;
      last = start + length - 1;
      area.Sub(start, last).Assign(text);
    }
    // lastpos leaves out the closing mark, while usedlength counts it, so the next text starts
    // behind it.
    error_c.lastpos[count - 1] = last;
    area.Set(last + 1, '$');
    error_c.usedlength = last + 1;
  }


  void
  errprint(const int& selector, const CField& name, const int& severity, const CField& routine,
           const CField& text, const int& nint, const int* const ints, const int& nreal,
           const double* const reals, const CField& chardata)
  {
    int first = 0;
    int last = 0;
    minmaxou(selector, first, last);
    int entry = FindMessage(name);
    // An unknown name is reported but does not stop the message: the caller's text and data are
    // still printed under the dummy entry.
    if (entry < 0) {
      WriteToRange(first, last, { "====", "====  Unknown message \"" + name.Str() +
                                  "\". Assuming dummy (\"*\") message name.", "====" });
      entry = 0;
    }
    // Zero or a negative severity selects the registered default. Values above 4 count as fatal.
    int sev = severity > 0 ? severity : error_c.defaultseverity[entry];
    sev = max(1, min(sev, 4));
    const string head = kLineHead[sev];
    Text<20> date;
    dati(date);

    const string heading = string(kSeverityWord[sev]) + " message from " + routine.Trimmed();
    string report = heading;
    // Every line of a text carries the head; the continuation lines of a
    // value list do not. The report's own text leaves out the padding.
    const auto part = [&](const Lines& lines, const bool headEveryLine) {
      Lines out;
      for (const string& l : lines) {
        out.push_back(headEveryLine || out.empty() ? head + l : l);
        report += "\n" + l.substr(0, l.find_last_not_of(' ') + 1);
      }
      WriteToRange(first, last, out);
    };

    WriteToRange(first, last, { head, head + date.F().Str() + ". " + heading });
    if (entry > 0) {
      const int from = error_c.firstpos[entry - 1];
      const int to = error_c.lastpos[entry - 1];
      part(SplitAtMarks(error_c.text.F().Sub(from, to)), true);
    }
    if (!text.IsBlank())
      part(SplitAtMarks(text.Sub(1, text.UsedLength())), true);
    if (nint > 0 && ints)
      part(ValueLines(nint, ints, [](const int v) { return FormatInteger(v, 11); }), false);
    if (nreal > 0 && reals)
      part(ValueLines(nreal, reals, [](const double v) { return FormatGeneral(v, 11, 4); }), false);
    if (!chardata.IsBlank()) {
      WriteToRange(first, last, { head + ">" + chardata.Str() + "<" });
      // The streams get the character data with its padding, the report without it.
      report += "\n>" + chardata.Unpadded() + "<";
    }
    if (sev < 4) {
      WriteToRange(first, last, { head });
      return;
    }
    // The message is written out in full before the shutdown. The throw must come last, and it
    // carries the collected report to whoever catches it.
    WriteToRange(first, last, { head + "Stopping.", head });
    airesshutdown();
    throw FatalReport(routine.Trimmed(), report);
  }


  void
  minmaxou(const int& selector, int& first, int& last)
  {
    if (selector == 1 || selector == 2) {
      // A closed log gets one attempt at reopening, in append mode. logreporting is 0 while
      // openlog runs and 1 afterwards, whatever it was before.
      if (auxfi_c2.logclosed) {
        auxfi_c2.logreporting = 0;
        openlog("APPEND");
        auxfi_c2.logreporting = 1;
      }
      first = selector == 1 ? kLogStream : kStandardOutputStream;
      // Selector 2 covers both streams as one range, which relies on the log's number coming right
      // after that of standard output. If the log stays closed, selector 2 shrinks to standard
      // output and selector 1 to an empty range.
      last = auxfi_c2.logclosed ? kStandardOutputStream : kLogStream;
    } else if (selector == 3)
      first = last = 8;
    else if (selector > 8)
      first = last = selector;
    else
      first = last = kStandardOutputStream;
  }


  // Writes plain lines with the same choice of streams as errprint, but without head, date or
  // severity.
  void
  WriteToSelector(const int& selector, const vector<string>& lines)
  {
    int first = 0;
    int last = 0;
    minmaxou(selector, first, last);
    WriteToRange(first, last, lines);
  }

}
