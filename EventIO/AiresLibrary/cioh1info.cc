/*
 * Answers inquiries about a simulation from the global records filled when a header is read,
 * copying them into the caller's arrays and text fields or printing them. Nothing is read from a
 * file here, so the header has to be read first. crooldata, olsavemarked and croheader1info test
 * for that and report its absence, while crospnames, crospmodinfo and crotaskid return whatever
 * the records hold.
 */
#include <io/AiresLibrary/cioh1info.h>
#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/ciomgr0.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/inisry.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/stringutils.h>

#include <algorithm>
#include <string>

using namespace std;

namespace aires {

  namespace {

    const int kNoHeader = 12;

    /// The code of an AIRES particle code in the coding in effect.
    int
    Coded(const int code)
    {
      // The table is indexed from 0, so the offset shifts codes, including negative ones, into its
      // range. A code that still falls outside gives -999999.
      const int raw = code + cio_pc1.codeoffset;
      return raw >= 0 && raw < kRawCodes ? cio2_pdc.code[raw] : -999999;
    }


    bool
    HasHeader()
    {
      const int h = cio20_c.headerchannel;
      return h >= 1 && h <= kChannels;
    }


    /// "(a25, ': ', 3a)": the label right-justified in 25 columns.
    string
    Labelled(const string& label, const string& value)
    {
      // "Created by" has 10 characters and gets 15 blanks. The min stops the unsigned subtraction
      // from wrapping round for labels over 25 characters, which are printed whole.
      return string(25 - min<size_t>(25, label.size()), ' ') + label + ": " + value;
    }

  }


  // Fills only part of the arrays: intdata[2], realdata[12] and some others keep the caller's
  // values.
  void
  croinputdata0(int (&intdata)[kInputInts], double (&realdata)[kInputReals],
                int (&shprimcode)[kMaxPrimaries], double (&shprimwt)[kMaxPrimaries])
  {
    intdata[0] = mandatory2b.count;
    intdata[1] = escpcles_c0.count;
    intdata[4] = mandatory2a.energy != RealValue(1);
    intdata[5] = RealValue(3) == RealValue(4) ? 0 : IntValue(1);
    // Two flags in one number: the units digit tells whether the two real values differ, the tens
    // digit whether the switch is on. Both together give 11.
    intdata[6] = (RealValue(5) == RealValue(6) ? 0 : 1) + (SwitchValue(1) ? 10 : 0);
    intdata[7] = obslev_c1.nlevels;
    // Any positive label is reported as 1; zero and negative ones pass unchanged.
    intdata[8] = atmoslabel_c.label > 0 ? 1 : atmoslabel_c.label;
    intdata[9] = SwitchValue(2) ? 1 : 0;
    intdata[14] = mandatory1.runcontrol[5] + 1;

    realdata[0] = mandatory2a.energy;
    for (int i = 1; i <= 11; ++i)
      realdata[i] = RealValue(i);
    realdata[14] = obslev_ic1.firstaltitude;
    realdata[15] = obslev_c1.firstdepth;
    realdata[16] = obslev_ic1.lastaltitude;
    realdata[17] = obslev_c1.lastdepth;
    realdata[18] = obslev_ic1.depthstep;
    const int site = IntValue(3);
    // An index outside the site table yields zero coordinates instead of reading past the arrays.
    const bool known = site >= 0 && site < kMaxSites;
    realdata[19] = known ? libsites_c1.latitude[site] : 0;
    realdata[20] = known ? libsites_c1.longitude[site] : 0;
    for (int i = 21; i <= 25; ++i)
      realdata[i] = RealValue(i + 14);
    realdata[29] = RealValue(14);
    realdata[30] = RealValue(15);
    realdata[31] = RealValue(12);
    realdata[32] = RealValue(13);
    const int k = HasHeader() ? cio2file_c1.filenumber[cio20_c.headerchannel - 1] : 0;
    // The pair of inputs depends on the file number: number 1 takes real values 16 and 17. Without
    // a header both entries are zero.
    realdata[35] = HasHeader() ? RealValue(2 * k + 14) : 0;
    realdata[36] = HasHeader() ? RealValue(2 * k + 15) : 0;

    // Bounds the copy by the array size, while intdata[0] reports the stored count.
    const int n = min(mandatory2b.count, kMaxPrimaries);
    for (int i = 0; i < n; ++i) {
      shprimcode[i] = Coded(mandatory2b.code[i]);
      shprimwt[i] = mandatory2b.weight[i];
    }
  }


  // Spaces the levels evenly in depth and derives each altitude from its depth. Five levels from
  // 100 to 900 have a step of 200 and lie at 100, 300, 500, 700 and 900.
  void
  crooldata(const int& vrb, int& nobslev, double (&olzv)[kMaxObservingLevels],
            double (&oldepth)[kMaxObservingLevels], int& irc)
  {
    if (cio20_c.inputchannel < 0) {
      irc = kNoHeader;
      if (vrb > 0)
        errprint(0, "$CU1", max(vrb, 3), "crooldata", " ", 0, nullptr, 0, nullptr, " ");
      return;
    }
    const int n = min(obslev_c1.nlevels, kMaxObservingLevels);
    nobslev = obslev_c1.nlevels;
    const double first = obslev_c1.firstdepth;
    // one level lies at the first depth
    const double step = n > 1 ? (obslev_c1.lastdepth - first) / (n - 1) : 0;
    for (int i = 0; i < n; ++i) {
      oldepth[i] = first + i * step;
      int layer = 0;
      olzv[i] = zfromdepth(oldepth[i], layer);
    }
    if (vrb == 1)
      errprint(0, "*", 1, "crooldata", "Observing level data successfully set.", 0, nullptr, 0, nullptr, " ");
    irc = 0;
  }


  // False is also the result on errors, so irc must be checked to tell an unmarked level (0) from
  // a bad index (2) or a missing header (12).
  bool
  olsavemarked(const int& obslev, const int& vrb, int& irc)
  {
    if (!HasHeader()) {
      irc = kNoHeader;
      if (vrb > 0)
        errprint(0, "$CU1", max(vrb, 3), "olsavemarked", " ", 0, nullptr, 0, nullptr, " ");
      return false;
    }
    if (obslev >= 1 && obslev <= min(obslev_c1.nlevels, kMaxObservingLevels)) {
      irc = 0;
      if (vrb == 1)
        errprint(0, "*", 1, "olsavemarked", "Observing level marker successfully set.", 0, nullptr, 0, nullptr,
                 " ");
      return obslev_f1.mark[obslev - 1];
    }
    irc = 2;
    if (vrb > 0)
      errprint(0, "*", 2, "olsavemarked", "Observing level index out of range.", 1, &obslev, 0, nullptr, " ");
    return false;
  }


  // The count is set even if names is null, so a caller can ask for it first and then supply room.
  // Names are laid end to end, namelength characters apart.
  void
  crospnames(int& nsp, char* const names, const int& namelength, const int& room)
  {
    nsp = escpcles_c0.count;
    if (!names || namelength < 1)
      return;
    const int n = min({ nsp, room, kMaxSpecialParticles });
    for (int i = 0; i < n; ++i)
      Field(names + i * namelength, namelength).Assign(escpcles_c0.name[i]);
  }


  void
  crospmodinfo(const CField& spname, const Field& modname, int& modnamelen, const Field& modpars,
               int& modparslen, int& irc)
  {
    const int n = min(escpcles_c0.count, kMaxSpecialParticles);
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i)
      if (spname == escpcles_c0.name[i].F())
        found = i;
    if (found < 0) {
      modnamelen = 0;
      modparslen = 0;
      irc = 8;
      return;
    }
    // Row found + 1 belongs to this particle, as SpecialParticles stored it. The first two
    // positions enclose the module name.
    const int* const p = escpcles_c0.textpos[found + 1];
    const CField text = escpcles_c0.text.F();
    const CField name = text.Sub(p[0], p[1]);
    modname.Assign(name);
    modnamelen = min(name.Length(), modname.Length());
    // The parameters start just after p[2]: with 20 and 32 they are columns 21 to 32, 12
    // characters. Equal positions mean there are none.
    if (p[3] > p[2]) {
      const CField pars = text.Sub(p[2] + 1, p[3]);
      modparslen = pars.Length();
      modpars.Assign(pars);
    } else {
      modparslen = 0;
      modpars.Blank();
    }
  }


  void
  crotaskid(const Field& taskname, int& namelen, int& taskversion, const Field& startdate)
  {
    taskname.Assign(filenames_c1.taskname);
    // The length recorded in the header, which tells the caller how much of the name field is
    // meant.
    namelen = filenames_c1.tasknamelength;
    taskversion = filenames_c1.taskversion;
    startdate.Assign(maintimes.startdate);
  }


  void
  croheader1info(const int& ouflag)
  {
    if (!HasHeader()) {
      errprint(ouflag, "$CU1", 3, "croheader1info", " ", 0, nullptr, 0, nullptr, " ");
      return;
    }
    const CField user = userandhost.user.F().Sub(1, userandhost.userlength);
    const Field line = auxfi_c2.line;
    int hostlen = 0;
    // User and host share 52 columns, so a user name of 4 characters leaves 48 for the host. The
    // result goes into a shared work line, whose previous content is lost.
    scontain(userandhost.host.F().Sub(1, userandhost.hostlength), min(userandhost.hostlength, 64),
             52 - user.Length(), line, hostlen);
    WriteToSelector(ouflag, {
        Labelled("Created by", user.Str() + "@" + line.Sub(1, hostlen).Str()),
        Labelled("Creation date", maintimes.startdate.F().Str()),
        ""
      });
    inpsry(ouflag);
  }

}
