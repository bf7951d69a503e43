/*
 * Reads the line-oriented first part of an AIRES header and stores its values in global records
 * that other library routines consult. A Section object takes the lines strictly in sequence: each
 * step starts where the previous one stopped, and lengths and counts read early fix the line
 * widths and loop bounds of later steps. The file version decides which lines are expected and
 * which records get defaults instead. Each step gives an Outcome, which ciogetheader1 turns into a
 * return code; after success it derives a few more settings and sets up the atmosphere model.
 * Records are filled while reading, so a failure can leave them partly updated.
 */
#include <io/AiresLibrary/ciogetheader1.h>
#include <io/AiresLibrary/FreeFormat.h>
#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciomgr0.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/initutils2.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>

#include <algorithm>
#include <cstdint>
#include <fcntl.h>

using namespace std;

namespace aires {

  // These records are shared state: the reader below fills them, and inquiry routines such as
  // croinputdata0 read them directly, so a second header overwrites the first.
  mandatory1_t mandatory1;
  mandatory2a_t mandatory2a;
  mandatory2b_t mandatory2b;
  maintimes_t maintimes;
  libsites_c0_t libsites_c0;
  libsites_c1_t libsites_c1;
  obslev_c1_t obslev_c1;
  obslev_c2_t obslev_c2;
  obslev_f1_t obslev_f1;

  namespace {

    const int kRemarksStream = 58;
    // Stands where a remark length is expected and ends the list. Other values below 1 are remarks
    // without text.
    const int kEndOfRemarks = -99999;
    // A mark takes two columns, so a full line is 100 wide. 120 levels need three lines, the last
    // carrying 20 marks.
    const int kMarksPerLine = 50;
    const int kFirstSpecialCode = 80;
    const int kAtmosphereModels = 2;

    // The kind of failure decides the cleanup in ciogetheader1: eUnreadable leaves the stream open
    // and the channel number alone, while the other failures close the stream and set the channel
    // to -1.
    enum Outcome {
      eRead,
      eReadFailure,     // a line could not be read
      eRefused,         // a value the section does not allow
      eUnreadable,      // values that cannot be read
      eBeyondCapacity   // more than the records hold
    };


    // The section's lines in order, each checked as it is read. Every
    // step returns eRead or the first failure.
    class Section {
    public:
      Section(const int stream, const int version) : fIn(stream), fVersion(version) { }

      Outcome
      Read()
      {
        using Step = Outcome (Section::*)();
        // The sequence is that of the lines in the file and also one of dependence:
        // DirectiveCounts must run before Directives, Parameters and Globals, which use the name
        // length and record counts it stores.
        static const Step kSteps[] = {
          &Section::Creator, &Section::Primaries, &Section::DirectiveCounts, &Section::Directives,
          &Section::Parameters, &Section::Sites, &Section::SpecialParticles, &Section::Globals,
          &Section::Remarks, &Section::ObservingLevels
        };
        for (const Step step : kSteps) {
          const Outcome o = (this->*step)();
          if (o != eRead)
            return o;
        }
        return eRead;
      }

      // Of use after eReadFailure, when ciogetheader1 adds it to 10000 to form the return code.
      int Status() const { return fIn.Status(); }

    private:
      bool Line(const int width) { return fIn.Next(width); }
      CField Text() const { return fIn.Text(); }

      /// A line of free-format values read by read(values).
      template<typename Read>
      Outcome
      Values(const int width, Read read)
      {
        if (!Line(width))
          return eReadFailure;
        FreeFormat values = fIn.Values();
        // The readers chain their values with &&, so parsing stops at the first bad one and the
        // values before it are already stored.
        return read(values) ? eRead : eUnreadable;
      }

      Outcome
      Creator()
      {
        int v[6] = { };
        const Outcome o = Values(66, [&](FreeFormat& f) { return f.Ints(v, 6); });
        if (o != eRead)
          return o;
        userandhost.userlength = v[0];
        userandhost.hostlength = v[1];
        filenames_c1.outdirlength = v[2];
        filenames_c1.tasknamelength = v[3];
        filenames_c1.taskversion = v[4];
        filenames_c1.tasknamestatus = v[5];
        // The two lengths are also the widths of optional lines read further down, so they must
        // fit the fields those lines are assigned to.
        if (v[2] > filenames_c1.outdir.F().Length() || v[3] > filenames_c1.taskname.F().Length())
          return eBeyondCapacity;

        // Fixed columns: 20 for the date, 24 for the user, 64 for the host, then 11, 48 and 8 for
        // the creator texts, 175 in all.
        if (!Line(175))
          return eReadFailure;
        // Channels count from 1 and the arrays from 0. The active channel must have been set
        // before the header is read.
        const int c = cio20_c.activechannel - 1;
        maintimes.startdate.F().Assign(Text().Sub(1, 20));
        userandhost.user.F().Assign(Text().Sub(21, 44));
        userandhost.host.F().Assign(Text().Sub(45, 108));
        cio2file_c1.creatortext1[c].F().Assign(Text().Sub(109, 119));
        cio2file_c1.creatortext2[c].F().Assign(Text().Sub(120, 167));
        cio2file_c1.creatortext3[c].F().Assign(Text().Sub(168, 175));
        // A length of zero or less means the file has no line for this text; trying to read one
        // would consume the line belonging to the next step. The same holds for the task name.
        if (v[2] > 0) {
          if (!Line(v[2]))
            return eReadFailure;
          filenames_c1.outdir.F().Assign(Text());
        }
        if (v[3] > 0) {
          if (!Line(v[3]))
            return eReadFailure;
          filenames_c1.taskname.F().Assign(Text());
        }
        return eRead;
      }

      Outcome
      Primaries()
      {
        int count = 0;
        Outcome o = Values(51, [&](FreeFormat& f) {
          return f.Int(count) && f.Int(atmoslabel_c.label) && f.Logical(initd1_c.defaultsread) &&
            f.Real(mandatory2a.energy);
        });
        if (o != eRead)
          return o;
        // Tested before the loop, because the count bounds the writes into the code and weight
        // arrays. Zero primaries is accepted and reads no further line.
        if (count > kMaxPrimaries)
          return eBeyondCapacity;
        mandatory2b.count = count;
        for (int i = 0; i < count; ++i)
          if ((o = Values(35, [&](FreeFormat& f) {
                 return f.Int(mandatory2b.code[i]) && f.Real(mandatory2b.weight[i]);
               })) != eRead)
            return o;
        return eRead;
      }

      // Newer files spread the counts over three lines, starting with the name length. Older ones
      // put nine values on a single line, in a different order, and have no string records.
      Outcome
      DirectiveCounts()
      {
        Outcome o = eRead;
        if (fVersion > 1050500) {
          if ((o = Values(33, [&](FreeFormat& f) {
                 return f.Int(fNameLength) && f.Int(command_c.ndirectives) && f.Int(command_c.firstadditional);
               })) != eRead)
            return o;
          // Directives and GlobalsOfKind compute column positions from this length, so an
          // oversized one is refused before any such line is read.
          if (fNameLength > kDirectiveNameLength)
            return eRefused;
          if ((o = Values(121, [&](FreeFormat& f) {
                 return f.Int(initd1_c.nreal) && f.Int(initd1_c.nint) && f.Int(initd1_c.nswitch) &&
                   f.Int(initdstr_c.nstring) && f.Int(initdstr_c.poollength);
               })) != eRead)
            return o;
          if ((o = Values(121, [&](FreeFormat& f) {
                 return f.Int(initd1_c.nreal2) && f.Int(initd1_c.nint2) && f.Int(initd1_c.nswitch2) &&
                   f.Int(initdstr_c.further[0]) && f.Int(initdstr_c.further[1]);
               })) != eRead)
            return o;
        } else {
          if ((o = Values(99, [&](FreeFormat& f) {
                 return f.Int(fNameLength) && f.Int(command_c.ndirectives) &&
                   f.Int(command_c.firstadditional) && f.Int(initd1_c.nreal) && f.Int(initd1_c.nreal2) &&
                   f.Int(initd1_c.nint) && f.Int(initd1_c.nint2) && f.Int(initd1_c.nswitch) &&
                   f.Int(initd1_c.nswitch2);
               })) != eRead)
            return o;
          if (fNameLength > kDirectiveNameLength)
            return eRefused;
          // The records are global and may still hold counts from an earlier header. Without this,
          // Parameters would look for string lines that an older file does not have.
          initdstr_c.nstring = 0;
          initdstr_c.poollength = 0;
          initdstr_c.further[0] = 0;
          initdstr_c.further[1] = 0;
        }
        if (fNameLength < 0)
          return eUnreadable;
        // These counts drive the loops in Directives and Parameters, which index fixed arrays
        // without further tests, so the limits have to be enforced here.
        if (command_c.ndirectives > kMaxDirectives || initd1_c.nreal > kMaxRealRecords ||
            initd1_c.nint > kMaxIntRecords || initd1_c.nswitch > kMaxSwitchRecords ||
            initdstr_c.nstring > kMaxStringRecords || initdstr_c.poollength > kStringPoolLength)
          return eBeyondCapacity;
        return eRead;
      }

      // Columns shift with the name length L. With L = 10 the line is 80 wide: the name in columns
      // 1 to 10, the parameter name in 11 to 37, and the five values in 38 to 80.
      Outcome
      Directives()
      {
        const int L = fNameLength;
        for (int j = 0; j < command_c.ndirectives; ++j) {
          if (!Line(L + 70))
            return eReadFailure;
          command_c.name[j].F().Assign(Text().Sub(1, min(L, kDirectiveNameLength)));
          command_c.parametername[j].F().Assign(Text().Sub(L + 1, L + 27));
          FreeFormat f(Text().Sub(L + 28, L + 70));
          if (!(f.Int(command_c.code[j]) && f.Int(command_c.minlength[j]) && f.Int(command_c.dataindex[j]) &&
                f.Logical(command_c.printflag[j]) && f.Logical(command_c.secondflag[j])))
            return eUnreadable;
        }
        return eRead;
      }

      // Real, integer, switch and string records follow one another, one per line. Every loop
      // tests o as well as its index, so the first failure also skips the loops after it.
      Outcome
      Parameters()
      {
        Outcome o = eRead;
        for (int j = 0; j < initd1_c.nreal && o == eRead; ++j)
          o = Values(118, [&](FreeFormat& f) {
            return f.Int(initd1_c.realstatus[j]) && f.Int(initd1_c.realsecond[j]) &&
              f.Reals(initd1_c.realrecord[j], 4);
          });
        for (int j = 0; j < initd1_c.nint && o == eRead; ++j)
          o = Values(66, [&](FreeFormat& f) {
            return f.Int(initd1_c.intstatus[j]) && f.Int(initd1_c.intsecond[j]) &&
              f.Ints(initd1_c.intrecord[j], 4);
          });
        for (int j = 0; j < initd1_c.nswitch && o == eRead; ++j)
          o = Values(26, [&](FreeFormat& f) {
            int* const r = initd1_c.switchrecord[j];
            return f.Int(initd1_c.switchstatus[j]) && f.Logical(r[0]) && f.Logical(r[1]) && f.Logical(r[2]);
          });
        for (int j = 0; j < initdstr_c.nstring && o == eRead; ++j)
          o = Values(88, [&](FreeFormat& f) {
            return f.Int(initdstr_c.status[j]) && f.Ints(initdstr_c.record[j], 7);
          });
        if (o != eRead)
          return o;
        // The pool line holding the text of the string records exists only if there are such
        // records.
        if (initdstr_c.nstring > 0) {
          if (!Line(initdstr_c.poollength))
            return eReadFailure;
          initdstr_c.pool.F().Assign(Text());
        }
        // thinning was always in effect before it became a switch
        if (fVersion <= 2060900)
          initd1_c.switchrecord[1][0] = 1;
        return eRead;
      }

      Outcome
      Sites()
      {
        // Files this old have no site lines. Entry 0 gets a blank name and zero coordinates, so
        // that looking up site 0 still finds defined values.
        if (fVersion <= 1020000) {
          libsites_c0.name[0].Blank();
          libsites_c0.value[0] = 1;
          libsites_c1.latitude[0] = libsites_c1.longitude[0] = libsites_c1.third[0] = 0;
          libsites_c0.nsites = 0;
          return eRead;
        }
        int nsites = 0;
        Outcome o = Values(11, [&](FreeFormat& f) { return f.Int(nsites); });
        if (o != eRead)
          return o;
        // Entries run from 0 to nsites inclusive, one more than the count, so nsites itself must
        // stay below the array size. With nsites = 3, four lines are read.
        if (nsites >= kMaxSites)
          return eBeyondCapacity;
        libsites_c0.nsites = nsites;
        // The test on nsites matters: with a count of zero the file has no line for entry 0
        // either.
        for (int i = 0; nsites > 0 && i <= nsites; ++i) {
          if (!Line(99))
            return eReadFailure;
          libsites_c0.name[i].F().Assign(Text().Sub(1, 16));
          FreeFormat f(Text().Sub(17, 99));
          if (!(f.Int(libsites_c0.value[i]) && f.Real(libsites_c1.latitude[i]) &&
                f.Real(libsites_c1.longitude[i]) && f.Real(libsites_c1.third[i])))
            return eUnreadable;
        }
        return eRead;
      }

      Outcome
      SpecialParticles()
      {
        escpcles_c0_t& sp = escpcles_c0;
        if (fVersion <= 2010500) {
          sp.count = 0;
          // One below the first special code, that is 79, which describes an empty range of codes.
          sp.lastcode = kFirstSpecialCode - 1;
          sp.textpos[0][3] = 0;
          return eRead;
        }
        int count = 0;
        Outcome o = Values(11, [&](FreeFormat& f) { return f.Int(count); });
        if (o != eRead)
          return o;
        if (count > kMaxSpecialParticles)
          return eBeyondCapacity;
        sp.count = count;
        if (count >= 1) {
          int q[4] = { };
          if ((o = Values(55, [&](FreeFormat& f) { return f.Int(sp.lastcode) && f.Ints(q, 4); })) != eRead)
            return o;
          // The header repeats the limits it was written with: the count must fit the first, the
          // starting code must be the one used here, and the last code must not exceed the third.
          // The fourth value is read but not tested.
          if (count > q[0] || q[1] != kFirstSpecialCode || sp.lastcode > q[2])
            return eRefused;
        }
        for (int i = 0; i < count; ++i) {
          if (!Line(115))
            return eReadFailure;
          sp.name[i].F().Assign(Text().Sub(1, 16));
          FreeFormat f(Text().Sub(17, 115));
          // Text positions for particle i go into row i + 1, leaving row 0 free as a starting row.
          // crospmodinfo relies on the same shift.
          if (!(f.Ints(sp.ints2[i], 2) && f.Ints(sp.textpos[i + 1], 4) && f.Ints(sp.ints3[i], 3)))
            return eUnreadable;
        }
        if (count >= 1) {
          // The last particle's final position is also the width of the text line shared by all of
          // them. If it is 240, a line of 240 columns is read.
          const int end = sp.textpos[count][3];
          if (end > kSpecialTextLength)
            return eRefused;
          if (!Line(end))
            return eReadFailure;
          sp.text.F().Assign(Text());
        }
        return eRead;
      }

      Outcome
      Globals()
      {
        if (fVersion <= 2031200) {
          globar_c.count[0] = globar_c.count[1] = 0;
          globar_c.anydefined = 0;
          return eRead;
        }
        int counts[2] = { };
        Outcome o = Values(22, [&](FreeFormat& f) { return f.Ints(counts, 2); });
        if (o != eRead)
          return o;
        for (int k = 0; k < 2; ++k) {
          if (counts[k] > kMaxGlobals)
            return eRefused;
          if (counts[k] > 0 && (o = GlobalsOfKind(k, counts[k])) != eRead)
            return o;
          // Stored only after the lists of this kind were read, so a failed read does not publish
          // its new count. Negative counts become zero.
          globar_c.count[k] = max(0, counts[k]);
        }
        globar_c.anydefined = globar_c.count[0] + globar_c.count[1] > 0;
        return eRead;
      }

      // Reads one of the two kinds of globals, in file order: the names with their lengths, the
      // end positions, the used pool length and finally the pool text.
      Outcome
      GlobalsOfKind(const int k, const int count)
      {
        const int L = fNameLength;
        for (int j = 0; j < count; ++j) {
          if (!Line(L + 11))
            return eReadFailure;
          FixedText<kGlobalNameLength>& name = globar_c.name[k][j];
          name.F().Assign(Text().Sub(1, L));
          int& length = globar_c.namelength[k][j];
          if (!FreeFormat(Text().Sub(L + 1, L + 11)).Int(length))
            return eUnreadable;
          if (length < 0 || length > kGlobalNameLength)
            return eBeyondCapacity;
        }
        int* const ends = globar_c.endpos[k];
        // There is one more position than there are globals, so 3 globals take four lines.
        for (int j = 0; j <= count; ++j) {
          const Outcome o = Values(11, [&](FreeFormat& f) { return f.Int(ends[j]); });
          if (o != eRead)
            return o;
        }
        int& used = globar_c.used[k];
        const Outcome o = Values(11, [&](FreeFormat& f) { return f.Int(used); });
        if (o != eRead)
          return o;
        if (used > kGlobalPoolLength)
          return eBeyondCapacity;
        // The positions are checked against the used length before the pool is read, so
        // inconsistent ones leave the pool text as it was.
        if (!GlobalEndsAreSound(ends, count, used))
          return eUnreadable;
        if (used > 0) {
          if (!Line(used))
            return eReadFailure;
          globar_c.pool[k].F().Assign(Text());
        }
        return eRead;
      }

      // Copies the remarks to a scratch file as binary records: a 32-bit length, then that many
      // characters, or nothing if the length is below 1. If the header has no remarks, the scratch
      // file is not touched.
      Outcome
      Remarks()
      {
        Outcome o = Values(5, [&](FreeFormat& f) { return f.Logical(miscinit_c.remarks); });
        if (o != eRead || !miscinit_c.remarks)
          return o;
        // O_TRUNC drops remarks left from an earlier header, and O_NOFOLLOW makes the open fail if
        // the last part of the path is a symbolic link.
        if (ReadyScratchFile(eRemarksScratch) != 0 ||
            OpenStream(kRemarksStream, auxfi_c2.remarksfile, O_WRONLY | O_TRUNC | O_NOFOLLOW, true) != 0)
          return RemarksFailed();
        for (;;) {
          int n = 0;
          if ((o = Values(11, [&](FreeFormat& f) { return f.Int(n); })) != eRead)
            break;
          // Tested before anything is written, so the end mark itself does not reach the scratch
          // file.
          if (n == kEndOfRemarks) {
            CloseStream(kRemarksStream);
            return eRead;
          }
          if (n > kMaxRemarkLength) {
            o = eBeyondCapacity;
            break;
          }
          const int32_t length = n;
          if (WriteRecord(kRemarksStream, &length, sizeof length) != 0)
            return RemarksFailed();
          if (n >= 1) {
            if (!Line(n)) {
              o = eReadFailure;
              break;
            }
            if (WriteRecord(kRemarksStream, Text().Data(), n) != 0)
              return RemarksFailed();
          }
        }
        // Reading failures leave the loop by break to be closed here; write failures return
        // through RemarksFailed, which closes the stream itself.
        CloseStream(kRemarksStream);
        return o;
      }

      Outcome
      RemarksFailed()
      {
        CloseStream(kRemarksStream);
        const int stream = kRemarksStream;
        errprint(0, "$A09", 4, "ciogetheader1", " ", 1, &stream, 0, nullptr, " ");
        return eRefused;
      }

      Outcome
      ObservingLevels()
      {
        int values[4] = { };
        Outcome o = Values(44, [&](FreeFormat& f) { return f.Ints(values, 4); });
        if (o != eRead)
          return o;
        const int n = values[0];
        if (n > kMaxObservingLevels)
          return eBeyondCapacity;
        obslev_c1.nlevels = n;
        obslev_c1.further = values[1];
        obslev_c1.status = values[2];
        obslev_c2.value = values[3];
        if ((o = Values(96, [&](FreeFormat& f) {
               return f.Real(obslev_c1.firstdepth) && f.Real(obslev_c1.firstsecond) &&
                 f.Real(obslev_c1.lastdepth) && f.Real(obslev_c1.lastsecond);
             })) != eRead)
          return o;
        if ((o = Values(72, [&](FreeFormat& f) {
               return f.Real(obslev_ic1.depthstep) && f.Real(obslev_ic1.lastaltitude) &&
                 f.Real(obslev_ic1.firstaltitude);
             })) != eRead)
          return o;
        // Older files carry no marks, so every level counts as marked. The max keeps the range
        // valid if the level count is negative.
        if (fVersion <= 1040000)
          fill(obslev_f1.mark, obslev_f1.mark + max(0, n), 1);
        else
          for (int first = 0; first < n; first += kMarksPerLine) {
            if (!Line(2 * kMarksPerLine))
              return eReadFailure;
            // Columns restart on each line: for k = 52 on the line starting at 50, the mark is in
            // columns 5 and 6.
            for (int k = first; k < min(n, first + kMarksPerLine); ++k)
              if (!ReadMark(Text().Sub(2 * (k - first) + 1, 2 * (k - first) + 2), obslev_f1.mark[k]))
                return eUnreadable;
          }
        // The content of this line is not used, but it has to be consumed so that the stream
        // stands after it for whatever is read next.
        if (fVersion > 1020000 && !Line(110))
          return eReadFailure;
        return eRead;
      }

      /// A logical of two columns, as the marks are written: blanks, an
      /// optional ".", then T or F.
      static bool
      ReadMark(const CField& field, int& mark)
      {
        // Positions count from 1. " T", "T " and ".T" all give 1, while " F" gives 0.
        int i = 1;
        while (i <= field.Length() && field(i) == ' ')
          ++i;
        if (field(i) == '.')
          ++i;
        const char c = field(i);
        if (c != 'T' && c != 't' && c != 'F' && c != 'f')
          return false;
        mark = c == 'T' || c == 't';
        return true;
      }

      HeaderLines fIn;
      int fVersion;
      // Set by DirectiveCounts, and between 0 and kDirectiveNameLength once that step has
      // succeeded.
      int fNameLength = 0;
    };

  }


  // Sets irc to 0 on success, 10 for a bad channel, unreadable values, exceeded capacity or an
  // unknown atmosphere model, 10000 for a refused value, and 10000 plus the stream status for a
  // failed read: status 5 gives 10005.
  void
  ciogetheader1(int& channel, const int& stream, int& irc)
  {
    irc = 0;
    if (channel < 1 || channel > kChannels) {
      irc = 10;
      return;
    }
    // The file version must already be stored for this channel, since it selects the layout of
    // nearly every step.
    Section section(stream, cio2file_c1.fileversion[channel - 1]);
    const Outcome o = section.Read();
    if (o == eUnreadable) {
      irc = 10;
      return;
    }
    if (o != eRead) {
      CloseStream(stream);
      irc = o == eReadFailure ? 10000 + section.Status() : o == eRefused ? 10000 : 10;
      // The channel is passed by reference, so the caller's own variable becomes -1, matching the
      // stream just closed.
      channel = -1;
      return;
    }

    initd1_c.defaults = initd1_c.defaultsread || filenames_c1.tasknamestatus <= 0;
    initd1_c.tasknamedefault = filenames_c1.tasknamestatus <= 0;
    mandatory2a.status = 1;
    fill(begin(mandatory1.status), end(mandatory1.status), 1);
    // A label of zero or below selects model 1; atmoslabel_c.label itself keeps the value read.
    const int model = atmoslabel_c.label > 0 ? atmoslabel_c.label : 1;
    // a model this library does not know is a header it cannot read
    // (setting it up would be a fatal report)
    if (model > kAtmosphereModels) {
      irc = 10;
      return;
    }
    atmosinit(model, atmoslabel_c.name);
  }

}
