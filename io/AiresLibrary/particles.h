#ifndef _aires_particles_h_
#define _aires_particles_h_

// The AIRES library's particle codes: elementary particles -31..31 (a
// negative code is the antiparticle), special particles 80..79 + count
// (also -99999..-100000 + count), nuclei 31 Z + N + 108 (139..1283), and
// the groups and shortcuts under which a user names several at once.
//
// The tables are process-wide state records of the library, built by
// inipcledata at start-up: the library must not be used from two threads
// at once. Columns indexed by particle code -31..31 are stored at
// [code + 31], columns by nucleus code at [code - 139], columns by any code
// -31..1283 at [code + 31].

#include <io/AiresLibrary/Field.h>

namespace aires {

  const int kElementaryCodes = 63;
  const int kFirstNucleusCode = 139;
  const int kLastNucleusCode = 1283;
  const int kNucleusCodes = kLastNucleusCode - kFirstNucleusCode + 1;
  const int kParticleCodes = kLastNucleusCode + 31 + 1;
  const int kSynonyms = 44;
  const int kShortcuts = 12;
  const int kShortcutMembers = 4;
  const int kMaxSpecialParticles = 10;
  const int kSpecialTextLength = 2048;
  /// Room a caller of pglist provides for the largest group.
  const int kMaxGroupSize = 1170;

  struct pcledata_c_t {
    double mass[kElementaryCodes];           // GeV
    double meanlife[kElementaryCodes];       // seconds, -1 for stable
    double ctau[kElementaryCodes];           // metres
    double unused1[kElementaryCodes];
    double unused2[kElementaryCodes];
    double massplus[kElementaryCodes];       // mass + charge * electron mass
    FixedText<8> name[kElementaryCodes];
    int charge[kElementaryCodes];
    int trailing;
  };

  struct psyn_c_t {
    int code[kSynonyms];                      // a group g as g + 1295
    int groupcount[8];                        // groups -1..6 at [g + 1]
    FixedText<16> text[kSynonyms];
    FixedText<16> groupname[8];
  };

  struct pclesh_c1_t {
    FixedText<8> name[kShortcuts];
    int member[kShortcuts][kShortcutMembers];
    int count[kShortcuts];
    char ingroup[6][kParticleCodes];          // group g (1..6) at [g - 1]
  };

  struct chemname_c_t {
    int defaultn[36];                         // Z at [Z - 1]
    FixedText<2> symbol[36];
  };

  struct nucdata0_t {
    double mass[kNucleusCodes];               // GeV; -999 where N < 0
    double block2[kNucleusCodes];
    double block3[kNucleusCodes];
    int z[kNucleusCodes];
    int n[kNucleusCodes];
    int a[kNucleusCodes];
  };

  struct pclesave_sw_t {
    char save[kParticleCodes];
    char further[3];
  };

  struct pclesta01_c_t {
    int first[kParticleCodes];
    int second[kParticleCodes];
  };

  /// The special particles of the last file header read.
  struct escpcles_c0_t {
    int count;
    int lastcode;                             // 79 + count in a consistent file
    FixedText<16> name[kMaxSpecialParticles];
    /// Per particle (entry 0 a sentinel): module name start and end,
    /// position before the parameter text, parameter text end.
    int textpos[kMaxSpecialParticles + 1][4];
    FixedText<kSpecialTextLength> text;
    int ints2[kMaxSpecialParticles][2];
    int ints3[kMaxSpecialParticles][3];
  };

  extern pcledata_c_t pcledata_c;
  extern psyn_c_t psyn_c;
  extern pclesh_c1_t pclesh_c1;
  extern chemname_c_t chemname_c;
  extern nucdata0_t nucdata0;
  extern int dynpcodes;
  extern pclesave_sw_t pclesave_sw;
  extern pclesta01_c_t pclesta01_c;
  extern escpcles_c0_t escpcles_c0;

  /// Builds every table (after setunits: the mean lives go through t2sec)
  /// and empties the special-particle table.
  void inipcledata();

  /// The code of a nucleus of z protons and n neutrons; irc 0, 5 (z outside
  /// 1..36 or n negative) or 3 (n - z outside -8..23), with the code 0.
  int nuclcode(const int& z, const int& n, int& irc);

  /// z, n and a = z + n of a nucleus code; no check is made.
  void nucldecode(const int& ncode, int& z, int& n, int& a);

  /// Reads a particle, nucleus, group, shortcut or special particle from
  /// the word text(wbeg..wend), or the next word when scan is nonzero.
  /// irc: 0 particle or nucleus with mass number, 1 nucleus by element
  /// alone, 2 special particle, 3 group or shortcut (code its list index,
  /// gsize its member count), 8 no word, 9 not recognised.
  void getpclecode(const int& scan, const CField& text, const int& last, int& wbeg, int& wend,
                   int& gsize, int& code, int& irc);

  /// The printable name of a code; zn above 0 adds Z and N to a nucleus.
  void pnice(const int& zn, const int& code, const Field& name, int& namelen);

  /// The codes of a group (0..6) or shortcut (7..18) into codes, at most
  /// capacity of them; n is the member count, -1 for an unknown index.
  void pglist(const int& list, int& n, int* codes, int capacity = kMaxGroupSize);

}

#endif
