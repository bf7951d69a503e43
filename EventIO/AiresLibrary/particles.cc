/*
 * Builds lookup tables for elementary particles, nuclei up to Z = 36, synonyms and particle
 * groups, and translates between integer codes and text. inipcledata fills the shared globals and
 * has to run before getpclecode, pnice and pglist, which read them. A word goes through
 * getpclecode to become a particle or group code; pnice turns a particle code back into a name,
 * and pglist expands a group code into its members. Codes -31 to 31 are elementary and sit at
 * index code + 31 of their tables.
 */
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/conversion.h>
#include <io/AiresLibrary/numformat.h>
#include <io/AiresLibrary/stringutils.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace std;

namespace aires {

  pcledata_c_t pcledata_c;
  psyn_c_t psyn_c;
  pclesh_c1_t pclesh_c1;
  chemname_c_t chemname_c;
  nucdata0_t nucdata0;
  int dynpcodes = 0;
  pclesave_sw_t pclesave_sw;
  pclesta01_c_t pclesta01_c;
  escpcles_c0_t escpcles_c0;

  namespace {

    const double kSpeedOfLight = 299792458;
    const double kElectronMass = 0.00051099907;
    const double kProtonMass = 0.93827231;
    const double kNeutronMass = 0.93956563;
    // Group codes are stored in the synonym table with this offset added: group -1 becomes 1294
    // and group 6 becomes 1301, above the largest nucleus code, 31 * 36 + 59 + 108 = 1283.
    // getpclecode takes the offset off again.
    const int kFirstGroupCode = 1295;
    const int kLastSpecialOffset = 79;
    // Second numbering for special particles in pnice: entry s answers to 79 + s and to -100000 +
    // s, so 80 and -99999 name the same one.
    const int kSpecialAlias = -100000;

    struct Elementary {
      int fCode;
      const char* fName;
      int fCharge;
      double fMass;
      double fLife;        // -1: stable
      const char* fLifeUnit;
    };

    // The antiparticle side (and the photon pair) of the table; the other
    // side takes mass and life from here and the opposite charge.
    const Elementary kNegative[] = {
      { -31, "pbar", -1, kProtonMass, -1, "sec" },
      { -30, "nbar", 0, kNeutronMass, 889.1, "sec" },
      { -28, "Omega-", -1, 1.67245, 8.21e-9, "sec" },
      { -26, "Xi-", -1, 1.32131, 1.639e-10, "sec" },
      { -25, "Xi+b", -1, 1.32131, 1.639e-10, "sec" },
      { -24, "Xi0b", 0, 1.31483, 2.9e-10, "sec" },
      { -23, "Sigma-", -1, 1.197449, 1.479e-10, "sec" },
      { -22, "Sigma+b", -1, 1.18937, 8.018e-11, "sec" },
      { -21, "Sigma0b", 0, 1.192642, 7.4e-20, "sec" },
      { -20, "lambdab", 0, 1.115684, 2.632e-10, "sec" },
      { -15, "eta", 0, 0.5473, 5.58e-19, "sec" },
      { -14, "K-", -1, 0.493677, 12.371, "ns" },
      { -13, "K0L", 0, 0.497672, 5.17e-8, "sec" },
      { -12, "K0S", 0, 0.497672, 8.922e-11, "sec" },
      { -11, "pi-", -1, 0.13956995, 26.03, "ns" },
      { -10, "pi0", 0, 0.1349764, 8.4e-17, "sec" },
      { -8, "nubar(t)", 0, 0, -1, "sec" },
      { -7, "nubar(m)", 0, 0, -1, "sec" },
      { -6, "nubar(e)", 0, 0, -1, "sec" },
      { -4, "tau-", -1, 1.77705, 2.91e-13, "sec" },
      { -3, "mu-", -1, 0.105658389, 2.19703e-6, "sec" },
      { -2, "e-", -1, kElectronMass, -1, "sec" },
      { -1, "CvPhoton", 0, 0, -1, "sec" }
    };

    const pair<int, const char*> kPositiveNames[] = {
      { 1, "Gamma" }, { 2, "e+" }, { 3, "mu+" }, { 4, "tau+" }, { 6, "nu(e)" }, { 7, "nu(mu)" },
      { 8, "nu(tau)" }, { 10, "pi0" }, { 11, "pi+" }, { 12, "K0S" }, { 13, "K0L" }, { 14, "K+" },
      { 15, "eta" }, { 20, "lambda" }, { 21, "Sigma0" }, { 22, "Sigma+" }, { 23, "Sigma-b" },
      { 24, "Xi0" }, { 25, "Xi+" }, { 26, "Xi-b" }, { 28, "Omega-b" }, { 30, "Neutron" },
      { 31, "Proton" }
    };

    // Entry z - 1 belongs to element z. The number is the default neutron number, not the mass
    // number: 30 for Fe means mass number 26 + 30 = 56.
    const pair<const char*, int> kElements[36] = {
      { "H", 0 }, { "He", 2 }, { "Li", 4 }, { "Be", 5 }, { "B", 6 }, { "C", 6 }, { "N", 7 },
      { "O", 8 }, { "F", 10 }, { "Ne", 10 }, { "Na", 12 }, { "Mg", 12 }, { "Al", 14 },
      { "Si", 14 }, { "P", 16 }, { "S", 16 }, { "Cl", 18 }, { "Ar", 22 }, { "K", 20 },
      { "Ca", 20 }, { "Sc", 24 }, { "Ti", 26 }, { "V", 28 }, { "Cr", 28 }, { "Mn", 30 },
      { "Fe", 30 }, { "Co", 32 }, { "Ni", 30 }, { "Cu", 34 }, { "Zn", 34 }, { "Ga", 38 },
      { "Ge", 42 }, { "As", 42 }, { "Se", 46 }, { "Br", 44 }, { "Kr", 48 }
    };

    const char* const kGroupNames[8] = {
      "AnyOther", "NoParticles", "AllParticles", "AllCharged", "MassiveNeutral", "Nuclei",
      "Hadrons", "Neutrinos"
    };

    struct Shortcut {
      const char* fName;
      int fCount;
      int fMembers[kShortcutMembers];
    };

    // "Nucnucbr" (nucleons and antinucleons) has the four members it names.
    const Shortcut kShortcutTable[kShortcuts] = {
      { "e+-", 2, { -2, 2 } }, { "mu+-", 2, { -3, 3 } }, { "tau+-", 2, { -4, 4 } },
      { "GPion", 3, { 10, 11, -11 } }, { "GChPion", 2, { -11, 11 } },
      { "GKaon", 4, { 12, 13, 14, -14 } }, { "GChKaon", 2, { -14, 14 } },
      { "nppbar", 3, { 30, 31, -31 } }, { "nnbar", 2, { 30, -30 } }, { "ppbar", 2, { 31, -31 } },
      { "Nucnucbr", 4, { 30, 31, -31, -30 } }, { "EM", 3, { 1, 2, -2 } }
    };


    bool
    IsUsed(const int code)
    {
      return !(pcledata_c.name[code + 31].F() == "NOT_USED");
    }


    // The three passes depend on their order: defaults for the whole range, then the negative
    // side, then the positive side copied from it. A pair missing from kNegative keeps the name
    // NOT_USED with mass and charge 0, and IsUsed recognises such codes by that name alone.
    void
    BuildElementaryTable()
    {
      for (int i = 0; i < kElementaryCodes; ++i) {
        pcledata_c.mass[i] = 0;
        pcledata_c.charge[i] = 0;
        pcledata_c.meanlife[i] = -1;
        pcledata_c.name[i].F().Assign("NOT_USED");
      }
      for (const Elementary& e : kNegative) {
        const int i = e.fCode + 31;
        int irc = 0;
        pcledata_c.name[i].F().Assign(CField(string(e.fName)));
        pcledata_c.charge[i] = e.fCharge;
        pcledata_c.mass[i] = e.fMass;
        pcledata_c.meanlife[i] = t2sec(e.fLife, CField(string(e.fLifeUnit)), irc);
      }
      for (const auto& p : kPositiveNames)
        pcledata_c.name[p.first + 31].F().Assign(CField(string(p.second)));
      for (int c = 1; c <= 31; ++c) {
        const int plus = c + 31;
        const int minus = -c + 31;
        pcledata_c.mass[plus] = pcledata_c.mass[minus];
        pcledata_c.meanlife[plus] = pcledata_c.meanlife[minus];
        pcledata_c.charge[plus] = -pcledata_c.charge[minus];
        for (const int i : { plus, minus }) {
          pcledata_c.ctau[i] = pcledata_c.meanlife[i] * kSpeedOfLight;
          pcledata_c.massplus[i] = pcledata_c.mass[i] + pcledata_c.charge[i] * kElectronMass;
        }
      }
      // This has to follow the loop above, which would otherwise overwrite the zeros, leaving
      // 0.93956563 for the neutron. The antineutron, code -30, is not in the list and keeps that
      // value.
      for (const int c : { -2, 30, 31, -31 })
        pcledata_c.massplus[c + 31] = 0;
    }


    // Decodes each code instead of looping over Z and N, so that codes naming no nucleus are
    // marked too: they get a negative n and mass -999, while z and a are not written. Readers have
    // to test n before they use the other fields.
    void
    BuildNucleusTable()
    {
      for (int z = 1; z <= 36; ++z) {
        chemname_c.symbol[z - 1].F().Assign(CField(string(kElements[z - 1].first)));
        chemname_c.defaultn[z - 1] = kElements[z - 1].second;
      }
      for (int code = kFirstNucleusCode; code <= kLastNucleusCode; ++code) {
        const int i = code - kFirstNucleusCode;
        int z = 0, n = 0, a = 0;
        nucldecode(code, z, n, a);
        nucdata0.n[i] = n;
        if (n >= 0) {
          nucdata0.z[i] = z;
          nucdata0.a[i] = a;
          nucdata0.mass[i] = z * kProtonMass + n * kNeutronMass;
        } else
          nucdata0.mass[i] = -999;
      }
    }


    void
    BuildSynonyms()
    {
      int irc = 0;
      const int deuterium = nuclcode(1, 1, irc);
      const int tritium = nuclcode(1, 2, irc);
      const int alpha = nuclcode(2, 2, irc);
      const int iron = nuclcode(26, 30, irc);
      const auto group = [](const int g) { return g + kFirstGroupCode; };
      const pair<const char*, int> synonyms[] = {
        { "cvphoton", -1 }, { "gamma", 1 }, { "Photon", 1 }, { "photon", 1 },
        { "Electron", -2 }, { "electron", -2 }, { "Positron", 2 }, { "positron", 2 },
        { "Muon-", -3 }, { "muon-", -3 }, { "Muon+", 3 }, { "muon+", 3 },
        { "AntiNeutron", -30 }, { "antineutron", -30 }, { "neutron", 30 }, { "n", 30 },
        { "AntiProton", -31 }, { "antiproton", -31 }, { "proton", 31 }, { "p", 31 },
        { "Deuterium", deuterium }, { "deuterium", deuterium },
        { "Tritium", tritium }, { "tritium", tritium },
        { "Alpha", alpha }, { "alpha", alpha }, { "Iron", iron }, { "iron", iron },
        { "anyother", group(-1) }, { "noparticles", group(0) }, { "None", group(0) },
        { "none", group(0) }, { "All", group(1) }, { "all", group(1) },
        { "allcharged", group(2) }, { "NeutralMassive", group(3) },
        { "massiveneutral", group(3) }, { "neutralmassive", group(3) },
        { "nuclei", group(4) }, { "hadrons", group(5) }, { "neutrinos", group(6) }
      };
      // This replaces the whole of psyn_c, group counts included, so BuildGroups, which fills
      // those counts, has to run later.
      psyn_c = psyn_c_t();
      for (int i = 0; i < kSynonyms; ++i)
        psyn_c.text[i].Blank();
      int i = 0;
      for (const auto& s : synonyms) {
        psyn_c.text[i].F().Assign(CField(string(s.first)));
        psyn_c.code[i] = s.second;
        ++i;
      }
      for (int g = 0; g < 8; ++g)
        psyn_c.groupname[g].F().Assign(CField(string(kGroupNames[g])));
      dynpcodes = alpha;
    }


    // Derives membership from the elementary and nucleus tables, which must be filled first. Group
    // g is stored at index g - 1 and a particle at code + 31. Groups overlap: the proton is
    // charged, massive and above code 9, so it lands in 1, 2 and 5.
    void
    BuildGroups()
    {
      for (int s = 0; s < kShortcuts; ++s) {
        pclesh_c1.name[s].F().Assign(CField(string(kShortcutTable[s].fName)));
        pclesh_c1.count[s] = kShortcutTable[s].fCount;
        for (int m = 0; m < kShortcutMembers; ++m)
          pclesh_c1.member[s][m] = kShortcutTable[s].fMembers[m];
      }
      memset(pclesh_c1.ingroup, 0, sizeof pclesh_c1.ingroup);
      const auto flag = [](const int group, const int code) {
        pclesh_c1.ingroup[group - 1][code + 31] = 1;
      };
      for (int code = -31; code <= 31; ++code) {
        if (!IsUsed(code))
          continue;
        const int i = code + 31;
        flag(1, code);
        // Charge is tested before mass, so groups 2 and 3 exclude each other. Photons and
        // neutrinos have neither charge nor mass and enter neither group.
        if (pcledata_c.charge[i] != 0)
          flag(2, code);
        else if (pcledata_c.mass[i] > 0)
          flag(3, code);
        // The leptons lie below code 10, so the tau stays out of the hadrons although its mass is
        // 1.77705.
        if (abs(code) > 9 && pcledata_c.mass[i] > 0)
          flag(5, code);
      }
      for (const int code : { -8, -7, -6, 6, 7, 8 })
        flag(6, code);
      for (int code = kFirstNucleusCode; code <= kLastNucleusCode; ++code)
        if (nucdata0.n[code - kFirstNucleusCode] >= 0) {
          flag(1, code);
          flag(2, code);
          flag(4, code);
        }
      // Counts sit at group + 1. Group -1 has no list and gets -1, group 0 is empty, and the rest
      // are counted from the flags, so they follow any change of membership above.
      psyn_c.groupcount[0] = -1;
      psyn_c.groupcount[1] = 0;
      for (int g = 1; g <= 6; ++g)
        psyn_c.groupcount[g + 1] = int(count(pclesh_c1.ingroup[g - 1],
                                             pclesh_c1.ingroup[g - 1] + kParticleCodes, 1));
    }


    void
    BuildSwitches()
    {
      memset(&pclesave_sw, 0, sizeof pclesave_sw);
      for (const int code : { -3, -2, 1, 2, 3 })
        pclesave_sw.save[code + 31] = 1;
      for (char& s : pclesave_sw.further)
        s = 1;
      for (int i = 0; i < kParticleCodes; ++i)
        pclesta01_c.first[i] = pclesta01_c.second[i] = 1;
    }


    // A whole number within the integers, as the nucleus notations need.
    bool
    WholeNumber(const double v, int& n)
    {
      // NaN fails the first test because it equals nothing, and infinity fails the second. The
      // bound of 1e9 also lets PrefixNotation subtract two accepted numbers without leaving the
      // range of int.
      if (!(v == std::floor(v)) || !(fabs(v) < 1e9))
        return false;
      n = int(v);
      return true;
    }


    bool
    ReadInteger(const CField& text, int& value)
    {
      const string s = text.Str();
      if (s.empty())
        return false;
      size_t i = s[0] == '+' || s[0] == '-' ? 1 : 0;
      if (i == s.size())
        return false;
      for (size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9')
          return false;
      // strtol reports overflow through errno but does not clear it, so it is zeroed first. ERANGE
      // catches overflow where long has 32 bits; the comparisons with the int limits catch it
      // where long is wider.
      errno = 0;
      const long v = strtol(s.c_str(), nullptr, 10);
      if (errno == ERANGE || v > INT_MAX || v < INT_MIN)
        return false;
      value = int(v);
      return true;
    }


    enum Notation { eRead, eNotThisNotation, eInvalid };

    // The "ZA 26 56" forms: two numbers after a two-letter prefix saying
    // which of Z, N and A they are; "ZA" and "ZN" may leave out the second.
    Notation
    PrefixNotation(const CField& word, const CField& text, const int last, int& wbeg, int& wend,
                   int& z, int& n, bool& defaultIsotope)
    {
      static const char* const kPrefixes[6] = { "ZA", "AZ", "ZN", "NZ", "NA", "AN" };
      int form = -1;
      for (int f = 0; f < 6 && form < 0; ++f)
        if (word == CField(kPrefixes[f], 2))
          form = f;
      if (form < 0)
        return eNotThisNotation;
      double v1 = 0, v2 = 0;
      int rc = 0;
      int first = 0, second = 0;
      getnumber(1, text, last, wbeg, wend, 0, 0.0, v1, rc);
      if (rc != 0 || !WholeNumber(v1, first))
        return eInvalid;
      getnumber(1, text, last, wbeg, wend, 0, 0.0, v2, rc);
      const bool secondOptional = form == 0 || form == 2;
      // Code 2 is taken to mean that there is no second number, so "ZA 26" gives Z = 26 with the
      // default N = 30. The range test must come before first is used to index defaultn.
      if (rc == 2 && secondOptional) {
        if (first < 1 || first > 36)
          return eInvalid;
        defaultIsotope = true;
        z = first;
        n = chemname_c.defaultn[z - 1];
        return eRead;
      }
      if (rc != 0 || !WholeNumber(v2, second))
        return eInvalid;
      defaultIsotope = false;
      // "ZA 26 56", "AZ 56 26", "NZ 30 26" and "AN 56 30" all come out as Z = 26, N = 30. Results
      // can still be negative or out of range here; getpclecode passes them to nuclcode, which
      // rejects those.
      switch (form) {
      case 0: z = first; n = second - first; break;
      case 1: z = second; n = first - second; break;
      case 2: z = first; n = second; break;
      case 3: z = second; n = first; break;
      case 4: n = first; z = second - first; break;
      default: n = second; z = first - second; break;
      }
      return eRead;
    }


    // Element symbol, optionally with "^" and the mass number.
    Notation
    SymbolNotation(const CField& word, int& z, int& n, bool& defaultIsotope)
    {
      CField symbol = word;
      int a = 0;
      defaultIsotope = true;
      int caret = 0;
      if (word.Length() >= 2 && word(2) == '^')
        caret = 2;
      else if (word.Length() >= 4 && word(3) == '^')
        caret = 3;
      if (caret) {
        symbol = word.Sub(1, caret - 1);
        if (!ReadInteger(word.Sub(caret + 1, word.Length()), a))
          return eInvalid;
        defaultIsotope = false;
      }
      for (int i = 1; i <= 36; ++i)
        if (symbol == chemname_c.symbol[i - 1].F()) {
          z = i;
          // "Fe^56" gives N = 56 - 26 = 30, and plain "Fe" takes the default. A mass number below
          // Z gives a negative N, which nuclcode turns down later.
          n = defaultIsotope ? chemname_c.defaultn[i - 1] : a - z;
          return eRead;
        }
      return eInvalid;
    }

  }


  void
  inipcledata()
  {
    BuildElementaryTable();
    escpcles_c0 = escpcles_c0_t();
    escpcles_c0.lastcode = kLastSpecialOffset;
    BuildNucleusTable();
    BuildSynonyms();
    BuildGroups();
    BuildSwitches();
  }


  // Gives each Z a block of 32 consecutive codes, since 31 * z + n + 108 equals 32 * z + 100 + (n
  // - z + 8). Iron with Z = 26 and N = 30 becomes 944. A failure returns 0, with irc 5 for Z or N
  // out of range and 3 for an N - Z outside the block.
  int
  nuclcode(const int& z, const int& n, int& irc)
  {
    if (z < 1 || z > 36 || n < 0) {
      irc = 5;
      return 0;
    }
    // N - Z from -8 to 23 makes 32 values, exactly the width of a block. A value outside would run
    // into the codes of a neighbouring Z and decode as another nucleus.
    if (n - z < -8 || n - z > 23) {
      irc = 3;
      return 0;
    }
    irc = 0;
    return 31 * z + n + 108;
  }


  // Inverse of nuclcode: for 944, (944 - 100) / 32 gives Z = 26, then N = 944 - 108 - 806 = 30 and
  // A = 56. Some codes name no nucleus and show it by a negative N: 132 gives Z = 1 and N = -7.
  void
  nucldecode(const int& ncode, int& z, int& n, int& a)
  {
    z = (ncode - 100) / 32;
    n = ncode - 108 - 31 * z;
    a = n + z;
  }


  // The first match wins, in the order synonyms, groups, shortcuts, elementary names, specials,
  // nucleus notations. irc tells how to read code: 0 is a particle, 1 a nucleus with its default
  // isotope, 2 a special particle, 3 a group with its size in gsize, 8 no word and 9 not
  // recognised. Callers must look at irc first, since code 1 is the photon with irc 0 but
  // AllParticles with irc 3.
  void
  getpclecode(const int& scan, const CField& text, const int& last, int& wbeg, int& wend,
              int& gsize, int& code, int& irc)
  {
    if (scan)
      nextword(text, last, wbeg, wend);
    if (wend < wbeg) {
      irc = 8;
      return;
    }
    const CField word = text.Sub(wbeg, wend);
    gsize = 0;
    for (int i = 0; i < kSynonyms; ++i)
      if (word == psyn_c.text[i].F()) {
        const int c = psyn_c.code[i];
        // The limit lies between the largest nucleus code, 1283, and the smallest stored group
        // code, 1294. "All" is stored as 1296, so it becomes code 1 and takes its size from
        // groupcount[2].
        if (c < 1285) {
          code = c;
          irc = 0;
        } else {
          code = c - kFirstGroupCode;
          gsize = psyn_c.groupcount[max(0, min(7, code + 1))];
          irc = 3;
        }
        return;
      }
    for (int g = -1; g <= 6; ++g)
      if (word == psyn_c.groupname[g + 1].F()) {
        code = g;
        gsize = psyn_c.groupcount[g + 1];
        irc = 3;
        return;
      }
    // Shortcuts continue the group numbering after 6: "e+-" is 7 and "EM" is 18, the range that
    // pglist expands.
    for (int s = 1; s <= kShortcuts; ++s)
      if (word == pclesh_c1.name[s - 1].F()) {
        code = s + 6;
        gsize = pclesh_c1.count[s - 1];
        irc = 3;
        return;
      }
    // The scan runs upwards, so a name that stands on both sides, such as pi0 or K0S, resolves to
    // its negative code.
    for (int c = -31; c <= 31; ++c)
      if (word == pcledata_c.name[c + 31].F()) {
        code = c;
        irc = 0;
        return;
      }
    const int specials = max(0, min(escpcles_c0.count, kMaxSpecialParticles));
    for (int s = 1; s <= specials; ++s)
      if (word == escpcles_c0.name[s - 1].F()) {
        code = kLastSpecialOffset + s;
        irc = 2;
        return;
      }
    int z = 0, n = 0;
    bool defaultIsotope = false;
    // The prefix form reads on past the current word and hands wbeg and wend to getnumber; the
    // symbol form works within the word alone.
    Notation notation = PrefixNotation(word, text, last, wbeg, wend, z, n, defaultIsotope);
    if (notation == eNotThisNotation)
      notation = SymbolNotation(word, z, n, defaultIsotope);
    if (notation != eRead) {
      irc = 9;
      return;
    }
    int rc = 0;
    const int c = nuclcode(z, n, rc);
    if (rc) {
      code = 0;
      irc = 9;
      return;
    }
    code = c;
    irc = defaultIsotope ? 1 : 0;
  }


  void
  pnice(const int& zn, const int& code, const Field& name, int& namelen)
  {
    string text;
    // Clamping the count to the table size matters because both numberings of special particles
    // are checked against it before special is used as an index.
    const int specials = max(0, min(escpcles_c0.count, kMaxSpecialParticles));
    int special = 0;
    if (code >= 80 && code <= escpcles_c0.lastcode)
      special = code - kLastSpecialOffset;
    else if (code >= kSpecialAlias + 1 && code <= kSpecialAlias + escpcles_c0.count)
      special = code - kSpecialAlias;
    if (code >= -31 && code <= 31) {
      text = pcledata_c.name[code + 31].Trimmed();
      if (text.empty())
        text = " ";
    } else if (special >= 1 && special <= specials) {
      text = escpcles_c0.name[special - 1].Trimmed();
      if (text.empty())
        text = " ";
    } else if (code >= kFirstNucleusCode && code <= kLastNucleusCode) {
      const int i = code - kFirstNucleusCode;
      if (nucdata0.n[i] < 0)
        text = "INVALID NUC. CODE";
      else {
        const int z = max(1, min(36, nucdata0.z[i]));
        const int a = nucdata0.a[i];
        text = chemname_c.symbol[z - 1].Trimmed() + "^" + FormatInteger(a, a < 10 ? 1 : 2);
        if (zn > 0)
          text += " (Z=" + FormatInteger(z, 2) + ", N=" + FormatInteger(nucdata0.n[i], 2) + ")";
      }
    } else
      text = "INVALID CODE";
    name.Assign(text);
    namelen = min(int(text.size()), name.Length());
  }


  // n is the full size of the list even when codes is null or capacity is smaller, so a caller can
  // ask for the size first and must not read beyond capacity. Groups 1 to 6 come out in ascending
  // code order and shortcuts in table order; list 0 gives n = 0 and an unknown list n = -1.
  void
  pglist(const int& list, int& n, int* const codes, const int capacity)
  {
    int written = 0;
    const auto put = [&](const int code) {
      if (codes && written < capacity)
        codes[written++] = code;
    };
    if (list >= 0 && list <= 6) {
      n = psyn_c.groupcount[list + 1];
      if (n <= 0 || list == 0)
        return;
      for (int code = -31; code <= kLastNucleusCode; ++code)
        if (pclesh_c1.ingroup[list - 1][code + 31])
          put(code);
    } else if (list >= 7 && list <= 18) {
      const int s = list - 7;
      n = pclesh_c1.count[s];
      for (int m = 0; m < min(n, kShortcutMembers); ++m)
        put(pclesh_c1.member[s][m]);
    } else
      n = -1;
  }

}
