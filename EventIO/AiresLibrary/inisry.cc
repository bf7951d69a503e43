/*
 * Prints the remarks of a run and then a summary of the parameters in effect. inpsry copies the
 * remarks file record by record when there is one, then has a Summary object build all its lines
 * and writes them in one go. The values come from global records that must be filled beforehand,
 * and the unit tables of setunits must be ready too, since lengths, energies and fields pass
 * through lnice, enice and bnice. Beside most values stands a marker that tells whether the value
 * is missing, a default or given.
 */
#include <io/AiresLibrary/inisry.h>
#include <io/AiresLibrary/RecordReader.h>
#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/ciogetheader1.h>
#include <io/AiresLibrary/conversion.h>
#include <io/AiresLibrary/daticpu.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/numformat.h>
#include <io/AiresLibrary/obslevrecords.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/stringutils.h>
#include <io/AiresLibrary/sysutils.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fcntl.h>

using namespace std;

namespace aires {

  namespace {

    // PrintRemarks opens this stream and inpsry closes it.
    const int kRemarksStream = 58;
    // With the 9 characters of a marker before the label and ": " after it, values start in column
    // 39.
    const int kLabelWidth = 27;
    const int kValueWidth = 80;
    const int kTaskNameRoom = 42;
    /// Longest task name and version that share the task name's line.
    const int kTaskLineRoom = 29;
    const int kPrimaryNameWidth = 20;

    // Where the basic parameters are in the tables of the input data.
    const int kMaximumEnergy = 1;           // real records
    const int kSpectralExponent = 2;
    const int kZenithMinimum = 3;
    const int kZenithMaximum = 4;
    const int kAzimuthMinimum = 5;
    const int kAzimuthMaximum = 6;
    const int kThinningEnergy = 7;
    const int kInjectionAltitude = 8;
    const int kInjectionDepth = 9;
    const int kGroundAltitude = 10;
    const int kGroundDepth = 11;
    const int kTableEnergyLow = 12;
    const int kTableEnergyHigh = 13;
    const int kTableRadiusLow = 14;
    const int kTableRadiusHigh = 15;
    const int kFieldIntensity = 35;
    const int kFieldInclination = 36;
    const int kFieldDeclination = 37;
    const int kFieldFluctuation = 38;
    const int kDate = 39;
    const int kSeed = 50;
    const int kZenithDistribution = 1;      // integer records
    const int kSite = 3;
    const int kFieldCode = 4;
    const int kGeographicAzimuth = 1;       // switch records
    const int kThinningOn = 2;

    const int kSineCosine = 2;
    const int kFieldWithFluctuation = 2;
    // Keyword index for enice and bnice; it takes effect only when the stored value is negative.
    const int kRelativeKeyword = 2;

    typedef vector<string> Lines;


    // Each marker is 9 characters wide, which keeps the labels aligned. Negative means that no
    // value was set, 0 that the default is in use, and a positive status gets blanks.
    string
    Marker(const int status)
    {
      return status < 0 ? "     (X) " : (status == 0 ? "     (D) " : string(9, ' '));
    }


    const string kNoMarker = Marker(1);


    /// A formatter's text at the length it reports.
    template<typename Format>
    string
    Nice(Format format)
    {
      // Shared buffer handling for the formatters: each fills the text and sets the length, which
      // must not exceed kValueWidth.
      Text<kValueWidth> text;
      int length = 0;
      format(text.F(), length);
      return text.F().Sub(1, length).Str();
    }


    // Key index 0 rules out the keyword branch of lnice, so a negative altitude prints as a
    // number.
    string Length(const double v) { return Nice([&](const Field& t, int& n) { lnice(v, 0, t, n); }); }
    string Energy(const double v, const int key = 0)
    { return Nice([&](const Field& t, int& n) { enice(v, key, t, n); }); }
    string MagneticField(const double v, const int key = 0)
    { return Nice([&](const Field& t, int& n) { bnice(v, key, t, n); }); }
    string Time(const double v) { return Nice([&](const Field& t, int& n) { tnice(v, 0, t, n); }); }
    string Number(const double v) { return Nice([&](const Field& t, int& n) { fltnice(v, 0, t, n); }); }
    string Integer(const int v) { return Nice([&](const Field& t, int& n) { intnice(v, 0, t, n); }); }
    string Switch(const int v) { return Nice([&](const Field& t, int& n) { swnice(v, t, n); }); }

    /// Without its leading and trailing blanks.
    string
    Trimmed(const CField& text)
    {
      return Nice([&](const Field& t, int& n) { strimcopy(text, text.Length(), t, n); });
    }


    /// At most kTaskNameRoom characters, "..." in the middle of a longer text.
    string
    Shortened(const CField& text)
    {
      return Nice([&](const Field& t, int& n) { scontain(text, text.Length(), kTaskNameRoom, t, n); });
    }


    string
    RightJustified(const string& text, const int width)
    {
      // Text that is too long loses its end, not its beginning. "NONE" at width 10 gets six blanks
      // in front.
      return text.size() >= size_t(width) ? text.substr(0, width) : string(width - text.size(), ' ') + text;
    }


    /// A value at the given length, cut or blank-padded.
    string
    Padded(const string& text, const size_t width)
    {
      string s = text.substr(0, width);
      s.resize(width, ' ');
      return s;
    }


    // Collects the summary in fLines. Each section method appends its own lines, so the order of
    // the calls in Make is the order on the page.
    class Summary {
    public:
      Lines
      Make()
      {
        // Assigning, not appending, makes a second call start from scratch.
        fLines = { "", ">>>>", ">>>>          PARAMETERS AND OPTIONS IN EFFECT.", ">>>>" };
        // The legend is of use only when at least one value is marked "(D)", which the defaults
        // flag reports.
        if (initd1_c.defaults)
          fLines.insert(fLines.end(),
                        { ">>>> \"(D)\" indicates that the corresponding default value is being used.", ">>>>" });
        TaskName();
        Title("BASIC PARAMETERS:");
        Site();
        Primaries();
        Angles();
        Altitudes();
        GeomagneticField();
        TableLimits();
        Additional();
        Miscellaneous();
        fLines.insert(fLines.end(), { "", ">>>>" });
        return fLines;
      }

    private:
      void
      Add(const string& marker, const string& label, const string& value)
      {
        fLines.push_back(marker + RightJustified(label, kLabelWidth) + ": " + value);
      }

      // The label's width plus 2 for ": " in blanks puts the value right below the one above it.
      void Continue(const string& marker, const string& value)
      { fLines.push_back(marker + string(kLabelWidth + 2, ' ') + value); }

      void
      Title(const string& title)
      {
        fLines.push_back("");
        fLines.push_back("     " + title);
      }

      void
      TaskName()
      {
        const filenames_c1_t& f = filenames_c1;
        const CField name = f.taskname.F().Sub(1, f.tasknamelength);
        const string marker = Marker(f.tasknamestatus);
        fLines.push_back("");
        // Version 0 counts as no version and is not mentioned.
        if (f.taskversion == 0) {
          Add(marker, "Task Name", Shortened(name));
          return;
        }
        const string version = Integer(f.taskversion);
        // "    Version: " takes 13 characters, so 29 for name and version fill exactly the 42 of
        // kTaskNameRoom. A 25-character name with version 12 shares the line; a 28-character one
        // comes to 30 and gets a second line.
        if (name.Length() + int(version.size()) <= kTaskLineRoom)
          Add(marker, "Task Name", name.Str() + "    Version: " + version);
        else {
          Add(marker, "Task Name", Shortened(name));
          Add(marker, "Task Version", version);
        }
      }

      void
      Site()
      {
        const int site = IntValue(kSite);
        // Site numbers start at 0. One outside the table shows an empty name and zero coordinates
        // instead of reading past the arrays.
        const bool known = site >= 0 && site < kMaxSites;
        Add(Marker(IntStatus(kSite)), "Site", known ? Trimmed(libsites_c0.name[site]) : "");
        Continue(kNoMarker, "(Lat:" + FormatFixed(known ? libsites_c1.latitude[site] : 0, 7, 2) + " deg. Long:" +
                 FormatFixed(known ? libsites_c1.longitude[site] : 0, 8, 2) + " deg.)");
        Add(Marker(RealStatus(kDate)), "Date", Date(RealValue(kDate)));
        fLines.push_back("");
      }

      /// A negative stored date is a packed calendar date.
      static string
      Date(const double stored)
      {
        if (stored >= 0)
          return Number(stored);
        int ymd[3] = { };
        cvtfltdate(stored, ymd);
        // datifmt also wants a time of day. The zeros only fill its places, because the text is
        // cut after the date.
        const int values[6] = { ymd[0], ymd[1], ymd[2], 0, 0, 0 };
        Text<20> text;
        datifmt(values, text);
        // The date is the first 11 characters, as in "03/May/2020".
        return text.F().Sub(1, 11).Str();
      }

      void
      Primaries()
      {
        // The count comes from the record and is held to the size of the arrays that it indexes.
        const int n = max(0, min(mandatory2b.count, kMaxPrimaries));
        if (n == 0)
          Add(Marker(-1), "Primary particle", RightJustified("NONE", 10));
        else if (n == 1)
          Add(kNoMarker, "Primary particle", PrimaryName(mandatory2b.code[0]));
        else {
          Add(kNoMarker, "Primary particles", PrimaryEntry(0));
          for (int i = 1; i < n; ++i)
            Continue(kNoMarker, PrimaryEntry(i));
        }
        // The lower limit has a record of its own, while the upper one is in the real table.
        const double low = mandatory2a.energy;
        const double high = RealValue(kMaximumEnergy);
        if (mandatory2a.status < 0)
          Add(Marker(-1), "Primary energy", RightJustified("NONE", 10));
        else if (!(low < high))
          Add(kNoMarker, "Primary energy", Energy(low));
        else {
          Add(kNoMarker, "Primary energy", "From " + Energy(low) + " to " + Energy(high));
          Continue(kNoMarker, "(Gamma = " + Number(RealValue(kSpectralExponent)) + ")");
        }
      }

      static string
      PrimaryName(const int code)
      {
        return Nice([&](const Field& t, int& n) { pnice(2, code, t, n); });
      }

      /// Name, "Weight =" and the weight in 40 characters.
      static string
      PrimaryEntry(const int i)
      {
        // Padding the name to a fixed width lines up the weights of successive primaries.
        return Padded(PrimaryName(mandatory2b.code[i]), kPrimaryNameWidth) + "Weight =" +
          FormatGeneral(mandatory2b.weight[i], 12, 4);
      }

      static string
      AngleRange(const double low, const double high)
      {
        // Limits 0 and 60 give "From    0.00 deg to   60.00 deg"; equal or reversed limits show
        // the lower one alone.
        if (high > low)
          return "From" + FormatFixed(low, 8, 2) + " deg to" + FormatFixed(high, 8, 2) + " deg";
        return FormatFixed(low, 8, 2) + " deg";
      }

      void
      Angles()
      {
        const string zenith = Marker(RealStatus(kZenithMinimum));
        const double zlow = RealValue(kZenithMinimum);
        const double zhigh = RealValue(kZenithMaximum);
        Add(zenith, "Primary zenith angle", AngleRange(zlow, zhigh));
        // A distribution has a meaning only if the zenith angle can vary. Its line takes the
        // marker of the angle.
        if (zhigh > zlow)
          Add(zenith, "Zenith angle distribution", IntValue(kZenithDistribution) == kSineCosine ? "Sine Cosine" : "Sine");
        Add(Marker(RealStatus(kAzimuthMinimum)), "Primary azimuth angle",
            AngleRange(RealValue(kAzimuthMinimum), RealValue(kAzimuthMaximum)));
        Add(Marker(SwitchStatus(kGeographicAzimuth)), "Zero azimuth direction",
            string(SwitchValue(kGeographicAzimuth) ? "Geographic" : "Local magnetic") + " north");
        // The sign of the stored energy picks the form: a positive one prints with its unit, a
        // negative one as its magnitude followed by the keyword.
        Add(Marker(RealStatus(kThinningEnergy)), "Thinning energy",
            SwitchValue(kThinningOn) ? Energy(RealValue(kThinningEnergy), kRelativeKeyword) : "NONE");
      }

      static string
      AltitudeAndDepth(const double altitude, const double depth)
      {
        return Length(altitude) + " (" + Number(depth) + " g/cm2)";
      }

      void
      Altitudes()
      {
        Add(Marker(RealStatus(kInjectionAltitude)), "Injection altitude",
            AltitudeAndDepth(RealValue(kInjectionAltitude), RealValue(kInjectionDepth)));
        Add(Marker(RealStatus(kGroundAltitude)), "Ground altitude",
            AltitudeAndDepth(RealValue(kGroundAltitude), RealValue(kGroundDepth)));
        // One status covers the whole set of observing levels, so its three lines carry the same
        // marker.
        const string levels = Marker(obslev_c1.status);
        Add(levels, "First obs. level altitude", AltitudeAndDepth(obslev_ic1.firstaltitude, obslev_c1.firstdepth));
        Add(levels, "Last obs. level altitude", AltitudeAndDepth(obslev_ic1.lastaltitude, obslev_c1.lastdepth));
        Add(levels, "Obs. levels and depth step",
            FormatInteger(obslev_c1.nlevels, 10) + FormatFixed(obslev_ic1.depthstep, 10, 3) + " g/cm2");
      }

      void
      GeomagneticField()
      {
        const int code = IntValue(kFieldCode);
        const string marker = Marker(RealStatus(kFieldIntensity));
        // Codes below 1 mean no field, and the remaining field records are then not shown.
        if (code < 1) {
          Add(marker, "Geomagnetic field", "Off");
          return;
        }
        Add(marker, "Geomagnetic field", "Intensity: " + MagneticField(RealValue(kFieldIntensity)));
        // Inclination and declination share a line, marked by the status of the inclination.
        Continue(Marker(RealStatus(kFieldInclination)), "I:" + FormatFixed(RealValue(kFieldInclination), 8, 2) +
                 " deg. D:" + FormatFixed(RealValue(kFieldDeclination), 8, 2) + " deg");
        if (code == kFieldWithFluctuation)
          Continue(kNoMarker, "Fluctuation: " + MagneticField(RealValue(kFieldFluctuation), kRelativeKeyword));
      }

      void
      TableLimits()
      {
        Add(Marker(RealStatus(kTableEnergyLow)), "Table energy limits",
            Energy(RealValue(kTableEnergyLow)) + " to " + Energy(RealValue(kTableEnergyHigh)));
        Add(Marker(RealStatus(kTableRadiusLow)), "Table radial limits",
            Length(RealValue(kTableRadiusLow)) + " to " + Length(RealValue(kTableRadiusHigh)));
      }

      void
      Additional()
      {
        // Directives are numbered from 1 and their arrays from 0; the two limits keep j - 1 inside
        // the arrays.
        const int first = max(command_c.firstadditional, 1);
        const int last = min(command_c.ndirectives, kMaxDirectives);
        // A first additional directive beyond the last one means that there are none, so the title
        // is left out as well.
        if (command_c.firstadditional > last)
          return;
        Title("ADDITIONAL PARAMETERS:");
        for (int j = first; j <= last; ++j) {
          int status = 0;
          string value;
          if (!Directive(j - 1, status, value))
            continue;
          // A directive that is not flagged for printing still appears once its status is 1 or
          // more, so a value that was given explicitly is not hidden.
          if (command_c.printflag[j - 1] || status >= 1)
            Add(Marker(status), Trimmed(command_c.parametername[j - 1]), value);
        }
      }

      /// The status and value text of directive d (from 0), by the kind of
      /// its code; false when its data index lies outside its table.
      static bool
      Directive(const int d, int& status, string& value)
      {
        const int index = command_c.dataindex[d];
        // Codes come in blocks of 200, and the block fixes both the table and the format: 800 to
        // 999 give kind 1, a plain number, and 1850 gives 1250 / 200 = 6, a switch. From 2000 on
        // the value is a string.
        const int kind = (command_c.code[d] - 600) / 200;
        const double real = RealValue(index);
        if (kind >= 7) {
          if (index < 1 || index > kMaxStringRecords)
            return false;
          status = initdstr_c.status[index - 1];
          value = Nice([&](const Field& t, int& n) { StringRecordValue(index - 1, t, n); });
          return true;
        }
        // The limit must follow the kind, since the same index is looked up in tables of different
        // sizes.
        const int room = kind == 5 ? kMaxIntRecords : (kind == 6 ? kMaxSwitchRecords : kMaxRealRecords);
        if (index < 1 || index > room)
          return false;
        switch (kind) {
        case 1:
          value = Number(real);
          break;
        case 2:
          value = Length(real);
          break;
        case 3:
          value = Time(real);
          break;
        case 5:
          value = Integer(IntValue(index));
          break;
        case 6:
          value = Switch(SwitchValue(index));
          break;
        // Kinds without a case of their own, such as 4 for codes 1400 to 1599, are shown as
        // energies.
        default:
          value = Energy(real);
        }
        // The status has to come from the same table as the value.
        status = kind == 5 ? IntStatus(index) : (kind == 6 ? SwitchStatus(index) : RealStatus(index));
        return true;
      }

      void
      Miscellaneous()
      {
        Title("MISCELLANEOUS:");
        const double seed = RealValue(kSeed);
        // Only a seed strictly between 0 and 1 is a fixed one; any other value is reported as
        // automatic.
        Add(Marker(RealStatus(kSeed)), "Seed of random generator", seed > 0 && seed < 1 ? Seed(seed) : "Automatic");
        Add(Marker(atmoslabel_c.status), "Atmospheric model", atmoslabel_c.name.F().Str());
      }

      static string
      Seed(const double seed)
      {
        return Nice([&](const Field& t, int& n) {
            // Twelve decimals with "0." in front fill exactly 14 characters, hence the length
            // handed to snumtrim.
            t.Assign(FormatFixed(seed, 14, 12));
            n = 14;
            snumtrim(t, n);
          });
      }

      Lines fLines;
    };


    /// The remarks file's records: a length, then (when it is above 0)
    /// that many characters. false when the file is damaged or unreadable.
    bool
    PrintRemarks(const int ouflag)
    {
      if (OpenStream(kRemarksStream, auxfi_c2.remarksfile, O_RDONLY, true) != 0)
        return false;
      RecordReader in(kRemarksStream);
      for (;;) {
        const int rc = in.Next();
        // The end of the file is expected only here, between remarks; an end after a length record
        // counts as damage.
        if (rc == -1)
          return true;
        int n = 0;
        if (rc != 0 || !in.Int(n))
          return false;
        // A length below 1 has no text record after it and stands for an empty line.
        if (n < 1) {
          WriteToSelector(ouflag, { "" });
          continue;
        }
        Text<kMaxRemarkLength> remark;
        // The order of the tests matters: the length is checked against the buffer before Sub uses
        // it, and Next must move on to the text record before Text reads it.
        if (n > kMaxRemarkLength || in.Next() != 0 || !in.Text(remark.F().Sub(1, n)))
          return false;
        WriteToSelector(ouflag, { "     " + remark.F().Sub(1, n).Str() });
      }
    }

  }


  // Remarks first, then the summary; a failure in the remarks does not hold back the summary.
  void
  inpsry(const int& ouflag)
  {
    if (miscinit_c.remarks) {
      WriteToSelector(ouflag, { "", ">>>>", ">>>>          REMARKS.", ">>>>", "" });
      // The result is kept until the stream is closed, so the stream is released on failure too.
      // Remarks printed before the damaged record stay in the output.
      const bool read = PrintRemarks(ouflag);
      CloseStream(kRemarksStream);
      if (!read) {
        // errprint takes the listed integers by address, so the constant is copied into a
        // variable.
        const int stream = kRemarksStream;
        errprint(ouflag, "$A30", 0, "inpsry", " ", 1, &stream, 0, nullptr, " ");
      }
    }
    WriteToSelector(ouflag, Summary().Make());
  }

}
