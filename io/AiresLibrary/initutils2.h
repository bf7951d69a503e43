#ifndef _aires_initutils2_h_
#define _aires_initutils2_h_

// The global variables of a simulation: named texts of two kinds (1
// dynamic, 2 static), set from directive lines (literal, conditional, from
// the environment, or a shell command's output), read, deleted, and set or
// read as numbers.
//
// The store, like all of the library's state, is process-wide: the library
// must not be used from two threads at once. Kind k is element [k - 1];
// variable j of a kind element [j - 1]; end position j (0 to count)
// element [j].

#include <io/AiresLibrary/Field.h>

namespace aires {

  const int kMaxGlobals = 640;
  const int kGlobalNameLength = 16;
  const int kGlobalPoolLength = 20480;
  const int kMaxGlobalValue = 512;

  struct globar_c_t {
    int first;
    int anydefined;
    int count[2];
    /// Value j occupies the pool characters from offset endpos[j - 1] up to,
    /// not including, endpos[j] (offsets from 0).
    int endpos[2][kMaxGlobals + 1];
    int namelength[2][kMaxGlobals];
    int used[2];
    FixedText<kGlobalNameLength> name[2][kMaxGlobals];
    FixedText<kGlobalPoolLength> pool[2];
    FixedText<3> brackets;                   // characters a name may not hold
  };

  struct outputcontrol_c_t {
    int verbosity;                           // of the global-variable reports
  };

  extern globar_c_t globar_c;
  extern outputcontrol_c_t outputcontrol_c;

  /// Processes a directive line text(1..textlen) from its current word
  /// (wordstart..wordend): an optional kind ("Dynamic", "Static"), the
  /// name, the value. mode 0: literal or conditional value; 1: the
  /// environment variable of the name; other: the output of the rest of
  /// the line run as a shell command. rc 0, or the code of the failure.
  void setglobalvar(const int& mode, const CField& text, const int& textlen, const int& wordstart,
                    const int& wordend, int& rc);

  /// kind 1 or 2 (0 undefined); valuelen the value's full length (-1
  /// undefined); value cut or blank-padded.
  void getglobal(const CField& name, int& kind, const Field& value, int& valuelen);

  /// Evaluates the conditional clause after the current word.
  void condglovarset(const CField& text, const int& textlen, const int& wordstart, const int& wordend,
                     const Field& value, int& valuelen, int& rc);

  void delglobalvar(const CField& text, const int& textlen, const int& wordstart, const int& wordend,
                    int& rc);

  /// A name (or, with namelen below 1, every stored name) holding a
  /// bracket character: rc 8.
  void glovarbracheck(const CField& name, const int& namelen, const int& vrb, int& rc);

  void setrealglobal(const CField& name, const double& value, int& rc);
  void setintglobal(const CField& name, const int& value, int& rc);
  void setglobal(const CField& name, const CField& value, int& rc);

  /// The value as a number; the default with rc 1 (undefined or empty) or
  /// 3 (not a number).
  double getrealfromglobal(const CField& name, const double& defaultvalue, int& rc);
  int getintfromglobal(const CField& name, const int& defaultvalue, int& rc);

  /// Whether the end positions 0 to count of a kind's values, read from a
  /// file, lay the values one after another over a pool of used
  /// characters (at most kGlobalPoolLength): end 0 is 0, end count is used.
  bool GlobalEndsAreSound(const int* ends, int count, int used);

}

#endif
