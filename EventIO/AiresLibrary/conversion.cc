/*
 * Converts values given with a unit to base units, and writes values back as text with a readable
 * unit. setunits fills five global tables (length in m, time in sec, energy in GeV, magnetic field
 * in nT, angle in deg) that the converters, unit formatters and escale read, so it must run first.
 * On input, nplusunit reads a number and a word and hands both to the converter it is given; the
 * converters here all go through convunit. On output, lnice, enice and bnice let unice pick a unit
 * by magnitude, while tnice splits times with constants of its own.
 */
#include <io/AiresLibrary/conversion.h>
#include <io/AiresLibrary/numformat.h>
#include <io/AiresLibrary/stringutils.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace std;

namespace aires {

  // In each table slot 0 of factor and multiplier is the fallback for a blank or unknown unit, and
  // slot i belongs to the i-th name. The name arrays themselves start at 0, so name[i - 1] goes
  // with factor[i].
  lunits_c_t lunits_c;
  tunits_c_t tunits_c;
  eunits_c_t eunits_c;
  bunits_c_t bunits_c;
  aunits_c_t aunits_c;

  namespace {

    template<int N, std::size_t M, std::size_t K>
    void
    SetNames(FixedText<N> (&names)[M], const char* const (&texts)[K])
    {
      static_assert(M == K, "one text per unit name");
      for (std::size_t i = 0; i < M; ++i)
        names[i].F().Assign(CField(string(texts[i])));
    }


    template<std::size_t M>
    void
    SetMultipliers(const double (&factor)[M], double (&multiplier)[M])
    {
      // Slot 0 is inverted too, so no factor may be zero. The 1000 of km becomes 0.001, which
      // turns 1500 m into 1.5.
      for (std::size_t i = 0; i < M; ++i)
        multiplier[i] = 1 / factor[i];
    }


    // Magnitudes outside the unit range keep the default unit and are
    // written in exponent form, as are those written with it.
    string
    ValueWithUnit(const double x, const int k, const CFieldArray& names, const double* const multipliers,
                  const bool exponent)
    {
      const double y = x * multipliers[k];
      string number;
      if (exponent)
        number = FormatExponent(y, 11, 4);
      else {
        // Decimals shrink as the number grows, which keeps five significant digits: 1.5000, then
        // 15.000, then 150.00.
        const double a = fabs(y);
        number = FormatFixed(y, 7, a < 10 ? 4 : (a < 100 ? 3 : 2));
      }
      return number + " " + names[k].Str();
    }


    // The formatter on the first count units of a record.
    template<typename Units>
    void
    UnitsNice(const Units& units, const int count, const double value, const Field& text, int& textlen)
    {
      // The threshold array needs count + 1 entries: the lower limit of each unit and, last, the
      // upper limit of the final one.
      unice(value, units.displaydefault, count, units.threshold, CFieldArray(units.name),
            units.multiplier, text, textlen);
    }


    // Shared by enice and bnice: the magnitude of a value that stands for a
    // keyword, then the keyword cut after position lastpos.
    void
    KeywordNice(const double x, const int keyindex, const int lastpos, const Field& text, int& textlen)
    {
      text.Blank();
      // The negative sign only flags that a keyword applies, so the magnitude is what gets
      // written.
      text.Sub(1, 11).Assign(FormatGeneral(fabs(x), 11, 4));
      int L = 0;
      strim(11, text, L);
      text.Set(L + 1, ' ');
      Text<12> keyword;
      int keylen = 0;
      altstring(keyindex, keyword, keylen);
      if (keylen > 0)
        text.Sub(L + 2, lastpos).Assign(keyword);
      // Counts the full 12 characters of the keyword field, whatever its real length; snumtrim
      // then settles the final length.
      textlen = L + 1 + (keylen > 0 ? 12 : 0);
      snumtrim(text, textlen);
    }

  }


  void
  setunits()
  {
    // Starting from a fresh record clears whatever an earlier call left in slots that are not
    // filled below.
    lunits_c = lunits_c_t();
    const double inch = 0.0254;
    const double foot = 12 * inch;
    const double yard = 3 * foot;
    const double mile = 1760 * yard;
    const double lfactor[8] = { 1, 0.01, 1, 1000, inch, foot, yard, mile };
    copy(begin(lfactor), end(lfactor), lunits_c.factor);
    SetMultipliers(lunits_c.factor, lunits_c.multiplier);
    // Limits in m for the three display units: cm from 0.001, m from 1, km from 1000 up to 1e6.
    // The inch, foot, yard and mile are accepted on input but never chosen by lnice.
    const double lthreshold[4] = { 0.001, 1, 1000, 1e6 };
    copy(begin(lthreshold), end(lthreshold), lunits_c.threshold);
    lunits_c.displaydefault = 2;
    SetNames(lunits_c.name, { "cm", "m", "km", "in", "ft", "yd", "mi" });

    tunits_c = tunits_c_t();
    const double tfactor[5] = { 1, 1e-9, 1, 60, 3600 };
    copy(begin(tfactor), end(tfactor), tunits_c.factor);
    SetMultipliers(tunits_c.factor, tunits_c.multiplier);
    for (int i = 0; i < 5; ++i) {
      // The same units expressed in ns instead of sec: the minute's 60 becomes 6e10.
      tunits_c.factortons[i] = tunits_c.factor[i] * 1e9;
      tunits_c.multiplierfromns[i] = 1 / tunits_c.factortons[i];
    }
    SetNames(tunits_c.name, { "ns", "sec", "min", "hr" });

    eunits_c = eunits_c_t();
    // GeV per unit. The last entry is for J, with 1.60217733e-10 J in one GeV; "KeV" repeats the
    // factor of "keV" so that both spellings convert.
    const double efactor[12] = { 1, 1e-9, 1e-6, 1e-3, 1, 1e3, 1e6, 1e9, 1e12, 1e15, 1e-6,
                                 1 / 1.60217733e-10 };
    copy(begin(efactor), end(efactor), eunits_c.factor);
    SetMultipliers(eunits_c.factor, eunits_c.multiplier);
    // Ten limits for the nine units from eV to YeV. KeV and J lie beyond them and serve for input
    // only.
    const double ethreshold[10] = { 1e-10, 1e-6, 1e-3, 1, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18 };
    copy(begin(ethreshold), end(ethreshold), eunits_c.threshold);
    eunits_c.displaydefault = 1;
    SetNames(eunits_c.name, { "eV", "keV", "MeV", "GeV", "TeV", "PeV", "EeV", "ZeV", "YeV", "KeV", "J" });

    bunits_c = bunits_c_t();
    // nT per unit. bnice shows only the first four names, so the entries from uG onwards are for
    // input.
    const double bfactor[9] = { 1, 1, 1000, 1e6, 1e9, 0.1, 100, 1e5, 1 };
    copy(begin(bfactor), end(bfactor), bunits_c.factor);
    SetMultipliers(bunits_c.factor, bunits_c.multiplier);
    const double bthreshold[5] = { 0.1, 1e3, 1e6, 1e9, 1e12 };
    copy(begin(bthreshold), end(bthreshold), bunits_c.threshold);
    bunits_c.displaydefault = 4;
    SetNames(bunits_c.name, { "nT", "uT", "mT", "T", "uG", "mG", "Gs", "gm" });

    aunits_c = aunits_c_t();
    const double afactor[3] = { 1, 1, 57.29577951308232 };
    copy(begin(afactor), end(afactor), aunits_c.factor);
    SetMultipliers(aunits_c.factor, aunits_c.multiplier);
    SetNames(aunits_c.name, { "deg", "rad" });
  }


  double
  convunit(const double& value, const CField& unitname, const int& count,
           const CFieldArray& names, const double* const factors, int& irc)
  {
    // A blank unit and an unknown one both fall back to factors[0]; irc tells them apart, 1 for
    // blank and 3 for unknown, so that the caller can warn.
    if (unitname.IsBlank()) {
      irc = 1;
      return value * factors[0];
    }
    // The smaller count keeps the search inside the name list. With names cm, m, km a value of 2
    // km matches at i = 3 and gives 2 * 1000 m.
    const int n = min(count, names.Count());
    for (int i = 1; i <= n; ++i)
      if (unitname == names[i]) {
        irc = 0;
        return value * factors[i];
      }
    irc = 3;
    return value * factors[0];
  }


  double
  l2meters(const double& value, const CField& unitname, int& irc)
  {
    return convunit(value, unitname, 7, lunits_c.name, lunits_c.factor, irc);
  }


  double
  t2sec(const double& value, const CField& unitname, int& irc)
  {
    return convunit(value, unitname, 4, tunits_c.name, tunits_c.factor, irc);
  }


  double
  e2gev(const double& value, const CField& unitname, int& irc)
  {
    return convunit(value, unitname, 11, eunits_c.name, eunits_c.factor, irc);
  }


  double
  b2nt(const double& value, const CField& unitname, int& irc)
  {
    return convunit(value, unitname, 8, bunits_c.name, bunits_c.factor, irc);
  }


  double
  angle2deg(const double& value, const CField& unitname, int& irc)
  {
    return convunit(value, unitname, 2, aunits_c.name, aunits_c.factor, irc);
  }


  // Reports in irc what followed the number: 0 a known unit, 1 nothing, 2 a keyword, 3 an unknown
  // word, 4 or 5 when getnumber failed. A set rawflag keeps the number unconverted in cases 1 and
  // 3.
  void
  nplusunit(const UnitConverter converter, const int& advance, const CField& text,
            const int& lastpos, int& wbegin, int& wend, const int& nkeys,
            const CFieldArray& keys, const int* const keyminlen, const int& rawflag,
            const double& defaultvalue, double& value, int& keyindex,
            const Field& unitword, int& unitlen, int& irc)
  {
    keyindex = 0;
    double number = 0;
    int rc = 0;
    getnumber(advance, text, lastpos, wbegin, wend, 2, defaultvalue, number, rc);
    // Without a number the default is returned as it stands, with no conversion.
    if (rc != 0) {
      value = defaultvalue;
      unitword.Blank();
      unitlen = 1;
      irc = rc == 1 ? 4 : 5;
      return;
    }
    nextword(text, lastpos, wbegin, wend);
    int unitrc = 0;
    if (wend < wbegin) {
      unitword.Blank();
      unitlen = 1;
      irc = 1;
      value = rawflag ? number : converter(number, CField(), unitrc);
      return;
    }
    const CField word = text.Sub(wbegin, wend);
    unitword.Assign(word);
    unitlen = word.Length();
    const int n = min(nkeys, keys.Count());
    // Keywords are tried before units, and a null keyminlen switches them off.
    for (int i = 1; i <= n && keyminlen; ++i) {
      const CField key = keys[i];
      // A word may abbreviate a key down to its minimum length. For a key "Relative" with minimum
      // 3, "Relat" compares 5 characters and matches, while "Re" is compared with "Rel" and fails.
      const int compared = min(max(keyminlen[i - 1], word.Length()), key.Length());
      if (word == key.Sub(1, compared)) {
        value = number;
        keyindex = i;
        irc = 2;
        return;
      }
    }
    const double converted = converter(number, word, unitrc);
    if (unitrc == 0) {
      value = converted;
      irc = 0;
    } else {
      value = rawflag ? number : converted;
      irc = 3;
    }
  }


  void
  unice(const double& value, const int& defindex, const int& count,
        const double* const thresholds, const CFieldArray& names, const double* const multipliers,
        const Field& text, int& textlen)
  {
    // The clamps keep at least one unit in play and the default index within 0 to n.
    const int n = max(1, min(count, names.Count()));
    const int d = max(0, min(defindex, n));
    const double a = fabs(value);
    int k = d;
    string s;
    if (a == 0)
      s = "0.0000 " + names[d].Str();
    else if (a < thresholds[0] || a >= thresholds[n])
      s = ValueWithUnit(value, d, names, multipliers, true);
    else {
      // Unit k covers thresholds[k - 1] up to, but not including, thresholds[k]. For lengths 0.5
      // stays at k = 1 and prints as 50.000 cm; 1500 moves on to k = 3 and prints as 1.5000 km.
      k = 1;
      while (k < n && !(thresholds[k] > a))
        ++k;
      s = ValueWithUnit(value, k, names, multipliers, false);
    }
    text.Assign(s);
    textlen = min(int(s.size()), text.Length());
    snumtrim(text, textlen);
    // Short names keep the width of a full one.
    const CField name = names[k];
    if (name.Length() > 0 && !IsNonBlank(name(name.Length())) && textlen < text.Length())
      text.Set(++textlen, ' ');
  }


  void
  lnice(const double& value, const int& keyindex, const Field& text, int& textlen)
  {
    // A negative length with a keyword index shows the keyword alone; with index 0 it is formatted
    // as an ordinary negative number.
    if (value < 0 && keyindex > 0) {
      altstring(keyindex, text, textlen);
      return;
    }
    UnitsNice(lunits_c, 3, value, text, textlen);
  }


  void
  enice(const double& value, const int& keyindex, const Field& text, int& textlen)
  {
    if (value < 0 && keyindex > 0) {
      KeywordNice(value, keyindex, 20, text, textlen);
      return;
    }
    UnitsNice(eunits_c, 9, value, text, textlen);
  }


  void
  bnice(const double& value, const int& keyindex, const Field& text, int& textlen)
  {
    if (value < 0 && keyindex > 0) {
      KeywordNice(value, keyindex, 19, text, textlen);
      return;
    }
    UnitsNice(bunits_c, 4, value, text, textlen);
  }


  void
  tnice(const double& value, const int& keyindex, const Field& text, int& textlen)
  {
    if (value < 0 && keyindex > 0) {
      altstring(keyindex, text, textlen);
      strim(0, text, textlen);
      return;
    }
    const double a = fabs(value);
    string s;
    // From 1000 days on the value is given in years of 365 days, and from 1000 hours on in days.
    if (a >= 86400000)
      s = FormatFixed(value / 31536000, 15, 3) + " yr";
    else if (a >= 3600000)
      s = FormatFixed(value / 86400, 15, 3) + " days";
    else if (a >= 10) {
      // Adding half a hundredth before truncating rounds the whole time at once, so carries reach
      // the minutes: 59.996 becomes 60.001 and prints as "1 min", not as 60.00 sec.
      const double shifted = a + 0.005;
      const int minutes = int(shifted / 60);
      const int H = minutes / 60;
      const int m = minutes - 60 * H;
      const double r = shifted - 60.0 * minutes;
      const int S = int(r);
      const int F = int((r - S) * 100);
      // The split works on the magnitude, and the sign is put back on the leading field only.
      const int sign = value < 0 ? -1 : 1;
      const auto two = [](const int v) { return FormatInteger(v, 2, 2); };
      const string seconds = "." + two(F) + " sec";
      if (H > 0) {
        s = FormatInteger(sign * H, 10) + " hr";
        // Zero parts at the end are dropped. 3725.5 gives "1 hr 02 min 05.50 sec", 7200 just "2
        // hr".
        if (S != 0 || F != 0)
          s += " " + two(m) + " min " + two(S) + seconds;
        else if (m != 0)
          s += " " + two(m) + " min";
      } else if (m > 0)
        s = FormatInteger(sign * m, 10) + " min" +
          (S == 0 && F == 0 ? string() : " " + two(S) + seconds);
      else
        s = FormatInteger(sign * S, 10) + seconds;
    } else if (a >= 0.001)
      s = FormatFixed(value, 7, 4) + " sec";
    else
      s = FormatExponent(value, 11, 4) + " sec";
    text.Assign(s);
    strim(-1, text, textlen);
  }


  void
  escale(const double& value, const Field& unitname, int& namelen, double& multiplier, double& factor)
  {
    int k = 1;
    // Zero and non-finite values have no usable logarithm and stay with eV.
    if (value != 0 && std::isfinite(value)) {
      const int t = int(std::trunc(std::log10(fabs(value))));
      // From 1 GeV up to the last unit this leaves 100 to 1e5 in the chosen unit: 2e5 GeV has t =
      // 5, so k = 5 and the value reads 200 TeV. The clamp keeps k between eV and YeV.
      k = max(1, min(9, (t + 10) / 3));
    }
    unitname.Assign(eunits_c.name[k - 1]);
    // Only eV has two letters; the other eight names have three.
    namelen = k == 1 ? 2 : 3;
    multiplier = eunits_c.multiplier[k];
    factor = eunits_c.factor[k];
  }

}
