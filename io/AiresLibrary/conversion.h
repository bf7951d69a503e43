#ifndef _aires_conversion_h_
#define _aires_conversion_h_

// The AIRES library's unit system: lengths in metres, times in seconds,
// energies in GeV, magnetic fields in nanotesla, angles in degrees. The
// unit records are process-wide state of the library, filled once by
// setunits: the library must not be used from two threads at once.
//
// In each record, factor(i) turns a value in unit i into the internal
// unit and multiplier(i) = 1 / factor(i) back; unit 0 (no unit named) has
// factor 1. name(i) is stored at name[i - 1].

#include <io/AiresLibrary/Field.h>

namespace aires {

  struct lunits_c_t {
    double factor[8];
    double multiplier[8];
    double threshold[8];      // 0..3 used by the formatter
    int displaydefault;
    FixedText<2> name[7];
  };

  struct tunits_c_t {
    double factor[5];
    double multiplier[5];
    double factortons[5];     // factor * 1e9
    double multiplierfromns[5];
    FixedText<3> name[4];
  };

  struct eunits_c_t {
    double factor[12];
    double multiplier[12];
    double threshold[12];     // 0..9 used by the formatter
    int displaydefault;
    FixedText<3> name[11];
  };

  struct bunits_c_t {
    double factor[9];
    double multiplier[9];
    double threshold[9];      // 0..4 used by the formatter
    int displaydefault;
    FixedText<2> name[8];
  };

  struct aunits_c_t {
    double factor[3];
    double multiplier[3];
    FixedText<3> name[2];
  };

  extern lunits_c_t lunits_c;
  extern tunits_c_t tunits_c;
  extern eunits_c_t eunits_c;
  extern bunits_c_t bunits_c;
  extern aunits_c_t aunits_c;

  void setunits();

  /// value in the unit named unitname, given count names and the factors
  /// from index 0. irc: 0 known unit, 1 blank name, 3 unknown name (both
  /// with factor(0)).
  double convunit(const double& value, const CField& unitname, const int& count,
                  const CFieldArray& names, const double* factors, int& irc);

  double l2meters(const double& value, const CField& unitname, int& irc);
  double t2sec(const double& value, const CField& unitname, int& irc);
  double e2gev(const double& value, const CField& unitname, int& irc);
  double b2nt(const double& value, const CField& unitname, int& irc);
  double angle2deg(const double& value, const CField& unitname, int& irc);

  /// One of the five converters above.
  typedef double (*UnitConverter)(const double& value, const CField& unitname, int& irc);

  /// Reads a number and the unit or keyword after it from text(1..lastpos).
  /// irc: 0 number and known unit (value converted), 1 number alone, 2
  /// number and keyword keyindex, 3 number and unknown unit, 4 no word
  /// (value = defaultvalue), 5 not a number (value = defaultvalue).
  void nplusunit(UnitConverter converter, const int& advance, const CField& text,
                 const int& lastpos, int& wbegin, int& wend, const int& nkeys,
                 const CFieldArray& keys, const int* keyminlen, const int& rawflag,
                 const double& defaultvalue, double& value, int& keyindex,
                 const Field& unitword, int& unitlen, int& irc);

  /// A value with a unit chosen for its size among count units (thresholds
  /// 0..count, names 1..count, multipliers from index 0). The text field
  /// must have room for 30 characters.
  void unice(const double& value, const int& defindex, const int& count,
             const double* thresholds, const CFieldArray& names, const double* multipliers,
             const Field& text, int& textlen);

  // Readable lengths, energies, magnetic fields and times; a negative value
  // with keyindex above 0 stands for the keyword of altstring.
  void lnice(const double& value, const int& keyindex, const Field& text, int& textlen);
  void enice(const double& value, const int& keyindex, const Field& text, int& textlen);
  void bnice(const double& value, const int& keyindex, const Field& text, int& textlen);
  void tnice(const double& value, const int& keyindex, const Field& text, int& textlen);

  /// An energy unit for an energy in GeV: its name, the name's length, its
  /// multiplier and factor.
  void escale(const double& value, const Field& unitname, int& namelen,
              double& multiplier, double& factor);

}

#endif
