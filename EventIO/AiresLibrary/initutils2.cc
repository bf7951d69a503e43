/*
 * Keeps the named global variables of the program, in two kinds (0 dynamic, 1 static), and sets,
 * reads, deletes and converts them. A directive line enters through setglobalvar, which takes the
 * value from the line itself, a conditional clause, the environment or a shell command, and then
 * stores it with Replace. The typed setters build such a line and go the same way, while the typed
 * getters read the stored text back with getglobal and parse it. All of this works on the shared
 * globar_c, whose names, lengths, end positions and character pools must change together.
 */
#include <io/AiresLibrary/initutils2.h>
#include <io/AiresLibrary/importvar.h>
#include <io/AiresLibrary/numformat.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/stringutils.h>
#include <io/AiresLibrary/sysspawn.h>
#include <io/AiresLibrary/sysutils.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>

using namespace std;

namespace aires {

  // For each kind the values lie end to end in one pool. Variable i takes the characters from
  // endpos[i] up to, not including, endpos[i + 1], so there is one more end than there are
  // variables, the first being 0 and the last equal to used. Ends 0, 3, 7 mean two values of 3 and
  // 4 characters.
  globar_c_t globar_c;
  outputcontrol_c_t outputcontrol_c;

  namespace {

    // CommandOutput holds this fixed stream from OpenStream to CloseStream, so it must not be in
    // use elsewhere during that time.
    const int kShellOutputStream = 59;
    const int kShellValueLimit = kMaxGlobalValue - 1;

    // Return codes.
    const int kNoName = 13;
    const int kBracket = 8;
    const int kOtherKind = 26;
    const int kUndefined = 2;
    // This code and the next two come from a conditional clause; setglobalvar passes them on
    // unchanged.
    const int kMissingWord = 11;
    const int kNotANumber = 15;
    const int kUnknownOperator = 9;


    /// A report of the store with the severity of outputcontrol_c (0: the
    /// message's own) and the directive line as datum.
    void
    Report(const char* const message, const char* const routine, const CField& line)
    {
      errprint(0, CField(string(message)), outputcontrol_c.verbosity, CField(string(routine)), " ", 0,
               nullptr, 0, nullptr, line);
    }


    void
    PoolFull()
    {
      errprint(0, "$G01", 4, "setglobalvar", " ", 0, nullptr, 0, nullptr, " ");
    }


    /// The variable called name (16 characters): kind (0 or 1) and index
    /// (from 0); false when there is none.
    bool
    Find(const CField& name, int& kind, int& index)
    {
      const Text<kGlobalNameLength> key(name.Sub(1, kGlobalNameLength));
      // The reference parameters are themselves the loop counters, so they name a variable only
      // when the result is true. Both kinds are searched, which is how setglobalvar notices a name
      // already taken by the other kind.
      for (kind = 0; kind < 2; ++kind)
        for (index = 0; index < globar_c.count[kind]; ++index)
          if (globar_c.name[kind][index].F() == key.F())
            return true;
      return false;
    }


    /// Puts value in place of the characters [from, to) of a kind's pool,
    /// moving what follows and the end positions of the later variables.
    /// false when the pool has no room.
    bool
    Replace(const int kind, const int later, const int from, const int to, const string& value)
    {
      char* const pool = globar_c.pool[kind].fChars;
      int& used = globar_c.used[kind];
      const int change = int(value.size()) - (to - from);
      // Tested before anything moves, so a refusal leaves the pool and the ends as they were.
      if (used + change > kGlobalPoolLength)
        return false;
      // The tail may overlap its new place, hence memmove. It must run before the new value is
      // copied in, which could overwrite the tail, and before used changes, since its length is
      // counted from the old used.
      memmove(pool + from + value.size(), pool + to, used - to);
      copy(value.begin(), value.end(), pool + from);
      used += change;
      // The loop includes count, because the last end must stay equal to used. Replacing a
      // 3-character value by one of 5 moves each end from later onwards up by 2.
      for (int j = later; j <= globar_c.count[kind]; ++j)
        globar_c.endpos[kind][j] += change;
      return true;
    }


    /// The text of line from position first to the end, at most limit
    /// characters.
    string
    RestOfLine(const CField& line, const int textlen, const int first, const int limit)
    {
      const CField rest = line.Sub(first, min(textlen, line.Length()));
      return rest.Str().substr(0, limit);
    }


    /// The output of a shell command line, joined with blanks.
    string
    CommandOutput(const CField& command, int& rc)
    {
      string value;
      if (ReadyScratchFile(eTemporaryScratch) != 0) {
        rc = 1;
        return value;
      }
      sysspawn(command, " ", auxfi_c2.tmpfile, rc);
      if (OpenStream(kShellOutputStream, auxfi_c2.tmpfile, O_RDONLY) == 0) {
        string line;
        // The length is tested before reading, so long output is not read to its end. The last
        // line added may still overshoot, which the resize below cuts off.
        for (bool first = true; int(value.size()) < kShellValueLimit &&
               ReadLine(kShellOutputStream, line) == 0; first = false) {
          // For a line of blanks only, find_last_not_of gives npos and adding 1 wraps to 0, so the
          // whole line is erased. Such a line still contributes its joining blank.
          line.erase(line.find_last_not_of(' ') + 1);
          if (!first)
            value += ' ';
          value += line;
        }
        CloseStream(kShellOutputStream);
      }
      RemoveFile(auxfi_c2.tmpfile);
      value.resize(min<size_t>(value.size(), kShellValueLimit));
      return value;
    }


    /// A real as the program writes it in a 26-character field: general
    /// form with 16 significant digits and a three-digit exponent.
    string
    RealText(const double value)
    {
      const double magnitude = fabs(value);
      char buffer[64];
      if (value == 0 || (magnitude >= 0.1 && magnitude < 1e16)) {
        // Digits before the decimal point: 123.5 has 3 and gets 13 decimals, giving
        // 123.5000000000000, while 0.5 has 0 and gets 16. Zero is set apart because log10 has no
        // finite value there.
        const int digits = value == 0 ? 1 : int(floor(log10(magnitude))) + 1;
        snprintf(buffer, sizeof buffer, "%.*f", max(0, 16 - digits), value);
        return string(buffer);
      }
      snprintf(buffer, sizeof buffer, "%.15E", value);
      // d.ddd...E+xx as 0.dddd...E+xxx
      const string text(buffer);
      const size_t e = text.find('E');
      // Moving the point one place left raises the exponent by 1: 0.0015 is first
      // 1.500000000000000E-03 and becomes 0.1500000000000000E-002. The copy in text is needed
      // because buffer is written again below.
      const int exponent = atoi(text.c_str() + e + 1) + 1;
      const bool negative = value < 0;
      string digits = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
      digits.erase(1, 1);
      snprintf(buffer, sizeof buffer, "%s0.%sE%c%03d", negative ? "-" : "", digits.c_str(),
               exponent < 0 ? '-' : '+', abs(exponent));
      return string(buffer);
    }


    /// "Dynamic", the name and the value as one directive line.
    void
    SetDynamic(const CField& name, const string& value, int& rc)
    {
      // Nothing is put between name and value, so the value must begin with a blank or it would
      // run into the name.
      Text<kMaxGlobalValue + 64> line(CField("Dynamic " + name.Str() + value));
      int length = 0;
      strim(-1, line, length);
      // Positions 1 to 7 are the word Dynamic. Mode 0 treats the rest like an input line, so a
      // value starting with the Conditional keyword is evaluated as a clause.
      setglobalvar(0, line, length, 1, 7, rc);
    }


    /// The first word of a variable's value as a number; rc 1 undefined or
    /// empty, 3 not a number.
    bool
    GlobalNumber(const CField& name, double& number, int& rc)
    {
      int kind = 0;
      Text<kMaxGlobalValue> value;
      int length = 0;
      getglobal(name, kind, value, length);
      if (kind == 0 || length <= 0) {
        rc = 1;
        return false;
      }
      int first = 0;
      int last = 0;
      int numberRc = 0;
      getnumber(1, value, min(length, kMaxGlobalValue), first, last, 0, 0.0, number, numberRc);
      rc = numberRc == 0 ? 0 : 3;
      return rc == 0;
    }

  }


  void
  glovarbracheck(const CField& name, const int& namelen, const int& vrb, int& rc)
  {
    rc = 0;
    const CField brackets = globar_c.brackets.F();
    const auto holds = [&](const CField& text) {
      for (int i = 1; i <= text.Length(); ++i)
        for (int b = 1; b <= brackets.Length(); ++b)
          if (text(i) == brackets(b))
            return true;
      return false;
    };
    const auto found = [&](const CField& checked) {
      rc = kBracket;
      if (vrb > 0)
        errprint(0, "*", vrb, "glovarbracheck", "Global variable name contains bracket character(s).", 0,
                 nullptr, 0, nullptr, checked);
    };
    // A positive namelen checks just the given name; otherwise the names already defined are
    // checked, stopping at the first one that holds a bracket character.
    if (namelen >= 1) {
      const Text<kGlobalNameLength> padded(name.Sub(1, namelen));
      if (holds(name.Sub(1, namelen)))
        found(padded);
      return;
    }
    for (int kind = 0; kind < 2; ++kind)
      for (int j = 0; j < globar_c.count[kind]; ++j)
        if (holds(globar_c.name[kind][j].F().Sub(1, globar_c.namelength[kind][j]))) {
          found(globar_c.name[kind][j].F());
          return;
        }
  }


  void
  condglovarset(const CField& text, const int& textlen, const int& /* wordstart */, const int& wordend,
                const Field& value, int& valuelen, int& rc)
  {
    const int n = min(textlen, text.Length());
    int first[3] = { };
    int last[3] = { };
    int position = wordend;
    for (int w = 0; w < 3; ++w) {
      // nextword continues after position and leaves an end before the start when no word remains.
      // The loop thus collects left operand, operator and right operand, starting behind the
      // keyword.
      nextword(text, n, first[w], position);
      if (position < first[w]) {
        rc = kMissingWord;
        return;
      }
      last[w] = position;
    }
    const CField x = text.Sub(first[0], last[0]);
    const CField op = text.Sub(first[1], last[1]);
    const CField y = text.Sub(first[2], last[2]);
    bool holds = false;
    if (op == "EQS" || op == "NES")
      holds = (x == y) == (op == "EQS");
    else {
      double a = 0;
      double b = 0;
      // Both operands are converted before the operator is looked at, so a non-numeric word gives
      // kNotANumber even if the operator is unknown too.
      if (!ReadNumberWord(x, a) || !ReadNumberWord(y, b)) {
        rc = kNotANumber;
        return;
      }
      if (op == "EQ")
        holds = a == b;
      else if (op == "NE")
        holds = a != b;
      else if (op == "GT")
        holds = a > b;
      else if (op == "GE")
        holds = a >= b;
      else if (op == "LT")
        holds = a < b;
      else if (op == "LE")
        holds = a <= b;
      else {
        rc = kUnknownOperator;
        return;
      }
    }

    // the then-part up to "Else", the else-part after it
    int f = 0;
    // Scanning goes on behind the right operand. "3 GT 2 high Else low" gives "high" and "1 GT 2
    // high Else low" gives "low". With no words left the result is "True" or "False", and a failed
    // condition without Else gives an empty value.
    int l = last[2];
    nextword(text, n, f, l);
    string result;
    if (l < f)
      result = holds ? "True" : "False";
    else {
      const int thenFirst = f;
      // Stays 0 when Else comes at once, which makes the then-part empty.
      int thenLast = 0;
      int elseFirst = 0;
      while (l >= f) {
        if (text.Sub(f, l) == "Else") {
          elseFirst = l + 1;
          break;
        }
        thenLast = l;
        nextword(text, n, f, l);
      }
      string elsePart;
      if (elseFirst) {
        int ef = 0;
        int el = elseFirst - 1;
        nextword(text, n, ef, el);
        if (el >= ef)
          elsePart = text.Sub(ef, n).Trimmed();
      }
      const string thenPart = thenLast >= thenFirst ? text.Sub(thenFirst, thenLast).Str() : string();
      result = holds ? thenPart : elsePart;
    }
    value.Assign(CField(result));
    valuelen = min(int(result.size()), value.Length());
    rc = 0;
  }


  void
  setglobalvar(const int& mode, const CField& text, const int& textlen, const int& wordstart,
               const int& wordend, int& rc)
  {
    const int n = min(textlen, text.Length());
    const CField line = text.Sub(1, n);
    if (wordend < wordstart) {
      rc = kNoName;
      return Report("$G02", "setglobalvar", line);
    }
    int first = wordstart;
    int last = wordend;
    int kind = 0;
    const CField word = text.Sub(first, last);
    if (smatch(word, "Dynamic", 3) || smatch(word, "Static", 3)) {
      kind = word(1) == 'S' ? 1 : 0;
      nextword(text, n, first, last);
      if (last < first) {
        rc = kNoName;
        return Report("$G02", "setglobalvar", line);
      }
    }
    // Only the name is cut to kGlobalNameLength; last keeps the end of the whole word, so the
    // value search does not start inside a long name.
    const CField name = text.Sub(first, min(last, first + kGlobalNameLength - 1));
    const int namelen = name.Length();
    // Also sets rc to 0 for an acceptable name, which is the result the later successful paths
    // return.
    glovarbracheck(name, namelen, outputcontrol_c.verbosity, rc);
    if (rc != 0)
      return;

    string value;
    int vf = 0;
    int vl = last;
    nextword(text, n, vf, vl);
    const bool hasValue = vl >= vf;
    if (mode == 0) {
      if (hasValue && smatch(text.Sub(vf, vl), "Conditional", 3)) {
        Text<kMaxGlobalValue> result;
        int resultLength = 0;
        int clauseRc = 0;
        condglovarset(text, n, vf, vl, result, resultLength, clauseRc);
        if (clauseRc != 0) {
          rc = clauseRc;
          return Report("$G04", "setglobalvar", line);
        }
        value = result.F().Sub(1, resultLength).Str();
      } else if (hasValue)
        value = RestOfLine(text, n, vf, kMaxGlobalValue);
    } else if (mode == 1) {
      Text<kMaxGlobalValue> env;
      int envLength = 0;
      importvar(name, env, envLength);
      value = env.F().Sub(1, envLength).Str();
    } else if (hasValue) {
      const string command = RestOfLine(text, n, vf, kMaxGlobalValue);
      // The rc set here stays in force to the end unless the kind conflicts, and a nonzero one
      // does not stop the value from being stored.
      value = CommandOutput(CField(command), rc);
    }

    int foundKind = 0;
    int index = 0;
    if (Find(name, foundKind, index)) {
      // A variable cannot change kind by being set again; it has to be deleted first.
      if (foundKind != kind) {
        rc = kOtherKind;
        return Report("$G03", "setglobalvar", line);
      }
      if (!Replace(kind, index + 1, globar_c.endpos[kind][index], globar_c.endpos[kind][index + 1], value))
        return PoolFull();
      return;
    }
    int& count = globar_c.count[kind];
    // Room is checked for both the tables and the pool before the new entry is begun, so the
    // result of Replace needs no test further down.
    if (count >= kMaxGlobals || globar_c.used[kind] + int(value.size()) > kGlobalPoolLength)
      return PoolFull();
    globar_c.name[kind][count].F().Assign(name);
    globar_c.namelength[kind][count] = namelen;
    const int start = globar_c.used[kind];
    ++count;
    // The new variable starts out empty and Replace then moves its end. With used at 10 and a
    // value of 4 characters, endpos[count] is first 10, then 14. count must already be raised, or
    // the loop in Replace would not reach this end.
    globar_c.endpos[kind][count] = start;
    Replace(kind, count, start, start, value);
    globar_c.anydefined = 1;
  }


  void
  getglobal(const CField& name, int& kind, const Field& value, int& valuelen)
  {
    int first = 1;
    while (first <= name.Length() && !IsNonBlank(name(first)))
      ++first;
    const CField key = name.Sub(first, first + kGlobalNameLength - 1);
    int k = 0;
    int index = 0;
    if (key.IsBlank() || !Find(key, k, index)) {
      kind = 0;
      // A length of -1 marks an undefined name, as a defined variable can have an empty value of
      // length 0. The value field is left untouched here.
      valuelen = -1;
      return;
    }
    kind = k + 1;
    const int from = globar_c.endpos[k][index];
    const int to = globar_c.endpos[k][index + 1];
    valuelen = to - from;
    // Ends are offsets from 0 but Sub counts from 1: ends 3 and 7 select characters 4 to 7.
    // valuelen is the stored length even if the caller's field is shorter.
    value.Assign(globar_c.pool[k].F().Sub(from + 1, to));
  }


  void
  delglobalvar(const CField& text, const int& textlen, const int& wordstart, const int& wordend, int& rc)
  {
    const CField line = text.Sub(1, min(textlen, text.Length()));
    if (wordend < wordstart) {
      rc = kNoName;
      return Report("$G02", "delglobalvar", line);
    }
    const CField name = text.Sub(wordstart, min(wordend, wordstart + kGlobalNameLength - 1));
    int kind = 0;
    int index = 0;
    if (!Find(name, kind, index)) {
      rc = kUndefined;
      errprint(0, "*", 2, "delglobalvar", "Global variable is undefined.", 0, nullptr, 0, nullptr, name);
      return;
    }
    rc = 0;
    // The value is removed while count still includes the variable, so that the last end is moved
    // too.
    Replace(kind, index + 1, globar_c.endpos[kind][index], globar_c.endpos[kind][index + 1], string());
    int& count = globar_c.count[kind];
    for (int j = index; j + 1 < count; ++j) {
      globar_c.name[kind][j] = globar_c.name[kind][j + 1];
      globar_c.namelength[kind][j] = globar_c.namelength[kind][j + 1];
      // Emptying the value made two neighbouring ends equal, and the shift drops one of them. Ends
      // 0, 3, 7, 9 with index 1 deleted become 0, 3, 3, 5 and then 0, 3, 5.
      globar_c.endpos[kind][j + 1] = globar_c.endpos[kind][j + 2];
    }
    --count;
    globar_c.anydefined = globar_c.count[0] + globar_c.count[1] > 0;
  }


  void
  setrealglobal(const CField& name, const double& value, int& rc)
  {
    const string text = RealText(value);
    // Right-justifies the number in 26 columns but keeps at least one blank for SetDynamic: 123.5
    // has 17 characters and gets 9 blanks.
    SetDynamic(name, string(max<size_t>(1, 26 - min<size_t>(26, text.size())), ' ') + text, rc);
  }


  void
  setintglobal(const CField& name, const int& value, int& rc)
  {
    // The width of 12 has to supply the separating blank, as a 32-bit integer needs up to 11
    // characters, for example -2147483648.
    SetDynamic(name, FormatInteger(value, 12), rc);
  }


  void
  setglobal(const CField& name, const CField& value, int& rc)
  {
    SetDynamic(name, " " + value.Str(), rc);
  }


  double
  getrealfromglobal(const CField& name, const double& defaultvalue, int& rc)
  {
    double number = 0;
    return GlobalNumber(name, number, rc) ? number : defaultvalue;
  }


  int
  getintfromglobal(const CField& name, const int& defaultvalue, int& rc)
  {
    double number = 0;
    if (!GlobalNumber(name, number, rc))
      return defaultvalue;
    // The range is tested before the cast, which is undefined for values an int cannot hold. rc
    // only tells whether a number was read, so 2.5 returns the default with rc 0.
    if (number != floor(number) || number < INT_MIN || number > INT_MAX)
      return defaultvalue;
    return int(number);
  }



  bool
  GlobalEndsAreSound(const int* const ends, const int count, const int used)
  {
    // ends must hold count + 1 entries. The sign of count is tested before it serves as an index,
    // and the sorted order rules out values of negative length.
    return count >= 0 && used >= 0 && used <= kGlobalPoolLength && ends[0] == 0 && ends[count] == used &&
      is_sorted(ends, ends + count + 1);
  }

}
