#ifndef _aires_initutils_h_
#define _aires_initutils_h_

// The simulation's input directives and the values of its input
// parameters, as a compressed file's input data carries them, and the
// queries of a parameter by its directive's name.
//
// These records, like all of the library's state, are process-wide: the
// library must not be used from two threads at once. Directive j and
// record j of each table are element [j - 1].

#include <io/AiresLibrary/Field.h>

namespace aires {

  const int kMaxDirectives = 150;
  const int kMaxRealRecords = 128;
  const int kMaxIntRecords = 72;
  const int kMaxSwitchRecords = 40;
  const int kMaxStringRecords = 24;
  const int kStringPoolLength = 768;
  const int kDirectiveNameLength = 16;
  /// Index of commandcode when no directive matches.
  const int kNoDirective = 1999999999;

  struct command_c_t {
    int ndirectives;
    int firstadditional;                     // position of the first additional parameter
    int code[kMaxDirectives];
    int minlength[kMaxDirectives];           // shortest abbreviation
    int dataindex[kMaxDirectives];           // record in the table of its kind
    int printflag[kMaxDirectives];
    int secondflag[kMaxDirectives];
    FixedText<kDirectiveNameLength> name[kMaxDirectives];
    FixedText<27> parametername[kMaxDirectives];
  };

  struct initd1_c_t {
    double realrecord[kMaxRealRecords][4];   // the value first
    int realstatus[kMaxRealRecords];
    int realsecond[kMaxRealRecords];
    int intrecord[kMaxIntRecords][4];
    int intstatus[kMaxIntRecords];
    int intsecond[kMaxIntRecords];
    int switchrecord[kMaxSwitchRecords][3];  // logicals, the value first
    int switchstatus[kMaxSwitchRecords];
    int nreal;
    int nreal2;
    int nint;
    int nint2;
    int nswitch;
    int nswitch2;
    int defaults;                            // defaults in use
    int tasknamedefault;                     // the task name was not given
    int defaultsread;                        // as the input data's first lines say
  };

  struct initdstr_c_t {
    /// Field 1 a word number; 4, 5 and 6 positions in the pool of the
    /// separator and of the first and last character of the text.
    int record[kMaxStringRecords][7];
    int status[kMaxStringRecords];
    int nstring;
    int poollength;
    int further[2];
    FixedText<kStringPoolLength> pool;
  };

  extern command_c_t command_c;
  extern initd1_c_t initd1_c;
  extern initdstr_c_t initdstr_c;

  /// The code of the directive that name(1..namelen) abbreviates (at least
  /// its minimum length, case counting); index its position. 0 and
  /// kNoDirective when none matches.
  int commandcode(const CField& name, const int& namelen, int& index);

  /// The value of a real, integer, switch or string parameter by the name
  /// of its directive. A directive of another kind (or none) is a fatal
  /// report ("$A38").
  double getinpreal(const CField& name);
  int getinpint(const CField& name);
  bool getinpswitch(const CField& name);
  void getinpstring(const CField& name, const Field& value, int& valuelen);

  /// Record j (from 1) of the real, integer and switch tables: its value
  /// and its status; 0 (false) outside the table.
  double RealValue(int j);
  int RealStatus(int j);
  int IntValue(int j);
  int IntStatus(int j);
  bool SwitchValue(int j);
  int SwitchStatus(int j);

  /// The value of string record (from 0): the word its word number
  /// selects from its text, words separated by its separator; blank-padded
  /// (all blank and valuelen 0 when there is no such word).
  void StringRecordValue(int record, const Field& value, int& valuelen);

  /// The category of a directive's code: 0 not found, 1, 2, 4 real, 6
  /// integer, 8 switch, 10 string parameter, -99 beyond them.
  int idlcheck(const CField& name);

}

#endif
