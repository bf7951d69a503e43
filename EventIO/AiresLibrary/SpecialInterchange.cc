/*
 * Exchanges state with the simulation program through binary files. ReadModuleInput reads the
 * input file into a private ModuleInput and copies it to the shared records once the whole file
 * has proved readable. StartParticleFile, WriteParticleRecord and EndParticleFile, called in that
 * order, produce the particle file. WriteReturnedState finally puts the shared records, as they
 * then stand, in the place of the input file. Reader and writer depend on the same record order
 * and on the same rule for leaving out empty tables.
 */
#include <io/AiresLibrary/SpecialInterchange.h>
#include <io/AiresLibrary/RecordReader.h>
#include <io/AiresLibrary/RecordWriter.h>
#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/ciogetheader1.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/initutils2.h>
#include <io/AiresLibrary/random0.h>
#include <io/AiresLibrary/speilib.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std;

namespace aires {

  const char kModuleInputFile[] = "_AIRESSpecialParticle_.M2SFile";
  const char kParticleFile[] = "_AIRESSpecialParticle_.S2MFile";

  namespace {

    const int kHeadLength = 24;
    const char kInputHead[] = "--- AIRES spii ---";
    const char kOutputHead[] = "--- AIRES spio ---";
    /// The simulation program's version the particle file names, as text
    /// and as number.
    const char kVersionText[] = "2.8.4a";
    const int kVersionNumber = 2080401;
    /// Integers read and written without a meaning here.
    const int kSpareInts = 10;
    const int kSparesAfterCounts = 5;
    const int kSparesAfterSecondCounts = 6;


    /// Every record the input file fills, so that the file can be read
    /// whole before any of them changes.
    struct ModuleInput {
      // Each member starts as a copy of the live record, so whatever the file does not give keeps
      // its present value when Commit copies the whole structures back.
      spei_c0_t c0 = spei_c0;
      spei_s0_t s0 = spei_s0;
      filenames_c1_t filenames = filenames_c1;
      userandhost_t user = userandhost;
      auxsh_c_t shower = auxsh_c;
      mandatory1_t runcontrol = mandatory1;
      kernelspecial_c_t variables = kernelspecial_c;
      speimisc_c_t capacities = speimisc_c;
      globar_c_t globals = globar_c;
      atmosd_c_t atmosphere = atmosd_c;
      random0_c_t random = random0_c;
      mandatory2a_t energy = mandatory2a;
      mandatory2b_t primaries = mandatory2b;
      initd1_c_t parameters = initd1_c;
      initdstr_c_t strings = initdstr_c;
      libsites_c0_t sites = libsites_c0;
      libsites_c1_t coordinates = libsites_c1;
      // These values have no shared record of their own; ReadModuleInput hands them to its caller.
      ModuleShower extra = { };

      void
      Commit() const
      {
        spei_c0 = c0;
        spei_s0 = s0;
        filenames_c1 = filenames;
        userandhost = user;
        auxsh_c = shower;
        mandatory1 = runcontrol;
        kernelspecial_c = variables;
        speimisc_c = capacities;
        globar_c = globals;
        atmosd_c = atmosphere;
        random0_c = random;
        mandatory2a = energy;
        mandatory2b = primaries;
        initd1_c = parameters;
        initdstr_c = strings;
        libsites_c0 = sites;
        libsites_c1 = coordinates;
      }
    };


    // Both ends are allowed: zero is an empty table and a count equal to room a full one.
    bool
    Within(const int count, const int room)
    {
      return count >= 0 && count <= room;
    }


    /// The input file's records in order; each step reads its records and
    /// checks the counts they give before anything is read by them.
    class ModuleInputReader {
    public:
      explicit ModuleInputReader(ModuleInput& m) : fIn(kModuleInputStream), fM(m) { }

      // Head runs first because its failure can mean two things. If the reader is still good, the
      // record was read in full and its text is another one, so the file is of the wrong kind;
      // otherwise the reading itself failed. A failure in a later step is simply a failed read.
      ModuleInputOutcome
      Read()
      {
        if (!Head())
          return fIn.Good() ? eModuleInputBadHead : eModuleInputFailed;
        using Step = bool (ModuleInputReader::*)();
        // The order is that of the records in the file. Each step leaves the stream at the next
        // one's first record, so the entries cannot be rearranged on their own.
        static const Step kSteps[] = {
          &ModuleInputReader::TaskAndUser, &ModuleInputReader::Shower, &ModuleInputReader::Module,
          &ModuleInputReader::Variables, &ModuleInputReader::Globals, &ModuleInputReader::Atmosphere,
          &ModuleInputReader::Random, &ModuleInputReader::Primaries, &ModuleInputReader::Parameters,
          &ModuleInputReader::Sites
        };
        // Good is tested besides the step's own result, so a read whose result a step ignores
        // still ends the work.
        for (const Step step : kSteps)
          if (!(this->*step)() || !fIn.Good())
            return eModuleInputFailed;
        return eModuleInputRead;
      }

    private:
      bool Record() { return fIn.Next() == 0; }
      // The record must hold at least this many integers, or the read fails.
      bool Spare(const int ints) { return Record() && fIn.Skip(ints * int(sizeof(int))); }

      bool
      Head()
      {
        Text<kHeadLength> head;
        Text<kHeadLength> version;
        int unused = 0;
        // The text is compared last, after the whole head has been read, so that a record cut
        // short counts as a failed read and not as a wrong head.
        return Record() && fIn.Text(head) && fIn.Int(unused) && fIn.Text(version) &&
          fIn.Int(fM.c0.simversion) && fIn.Int(fM.c0.check) && head.F() == kInputHead;
      }

      bool
      TaskAndUser()
      {
        filenames_c1_t& f = fM.filenames;
        int length = 0;
        if (!(Record() && fIn.Int(f.taskversion) && fIn.Int(length) &&
              Within(length, f.taskname.F().Length())))
          return false;
        // The field is blanked before a shorter name is put in, or the tail of the earlier name
        // would remain behind it.
        f.tasknamelength = length;
        f.taskname.Blank();
        // The name has a record only when its length is above zero. Reading one regardless would
        // consume the user and host record instead.
        if (length > 0 && !(Record() && fIn.Text(f.taskname.F().Sub(1, length))))
          return false;
        userandhost_t& u = fM.user;
        if (!(Record() && fIn.Text(u.user) && fIn.Text(u.host)))
          return false;
        // The file gives no lengths for these two texts, so they are measured from the texts
        // themselves.
        u.userlength = u.user.F().UsedLength();
        u.hostlength = u.host.F().UsedLength();
        return true;
      }

      // Reads the shower's counter and run control values, its energy and levels, then two records
      // of components. The levels are also stored in rows 8 to 10 of the real parameters.
      // Parameters runs later and replaces those rows when the file's own table reaches them,
      // which for all three takes an nreal of at least 11.
      bool
      Shower()
      {
        spei_s0_t& s = fM.s0;
        ModuleShower& x = fM.extra;
        if (!(Record() && fIn.Int(fM.shower.showercounter) && fIn.Int(fM.runcontrol.runcontrol[0]) &&
              fIn.Int(fM.runcontrol.runcontrol[5])))
          return false;
        if (!(Record() && fIn.Int(s.unused) && fIn.Real(s.energy) && fIn.Real(x.xvinj) &&
              fIn.Real(s.timeoffset) && fIn.Real(x.zground) && fIn.Real(x.xvground)))
          return false;
        // injection depth, ground altitude and ground depth
        fM.parameters.realrecord[8][0] = x.xvinj;
        fM.parameters.realrecord[9][0] = x.zground;
        fM.parameters.realrecord[10][0] = x.xvground;
        return Record() && fIn.Reals(s.p0, 3) && fIn.Real(s.fourth) && Record() && fIn.Reals(s.u, 3);
      }

      // The three ends are cumulative positions in one text area: 5, 12 and 20 mean texts of 5, 7
      // and 8 characters. They must not decrease, or a text would get a negative length, and the
      // last must fit the area.
      bool
      Module()
      {
        spei_c0_t& c = fM.c0;
        if (!(Record() && fIn.Text(c.primaryname) && Record() && fIn.Int(c.moduleversion) && Record() &&
              fIn.Int(c.modnameend) && fIn.Int(c.fullnameend) && fIn.Int(c.parsend)))
          return false;
        // the three texts follow each other in the text area
        if (!(c.modnameend >= 0 && c.modnameend <= c.fullnameend && c.fullnameend <= c.parsend &&
              c.parsend <= kSpeiTextLength))
          return false;
        c.text.Blank();
        // This record is read even when parsend is 0, unlike that of the task name.
        return Record() && fIn.Text(c.text.F().Sub(1, c.parsend));
      }

      bool
      Variables()
      {
        kernelspecial_c_t& v = fM.variables;
        speimisc_c_t& cap = fM.capacities;
        if (!(Record() && fIn.Int(v.nint) && fIn.Int(v.nreal) && fIn.Logical(v.record) && Record() &&
              fIn.Int(cap.intcapacity) && fIn.Int(cap.realcapacity)))
          return false;
        // A capacity larger than the arrays here is cut down to their size, while a count larger
        // than that fails the read, since the values would have no room.
        cap.intcapacity = min(cap.intcapacity, kSpecialIntVariables);
        cap.realcapacity = min(cap.realcapacity, kSpecialRealVariables);
        if (!(Within(v.nint, kSpecialIntVariables) && Within(v.nreal, kSpecialRealVariables)))
          return false;
        // Each kind of value has a record only when its count is above zero, as
        // WriteReturnedRecords also writes them.
        if (v.nint > 0 && !(Record() && fIn.Ints(v.intvar, v.nint)))
          return false;
        if (v.nreal > 0 && !(Record() && fIn.Reals(v.realvar, v.nreal)))
          return false;
        return Spare(kSpareInts);
      }

      bool
      Globals()
      {
        globar_c_t& g = fM.globals;
        if (!(Record() && fIn.Logical(g.anydefined) && fIn.Int(g.count[0]) && fIn.Int(g.count[1])))
          return false;
        for (int k = 0; k < 2; ++k) {
          if (!Within(g.count[k], kMaxGlobals))
            return false;
          // An empty table has no further records, so GlobalTable does not run for it. Setting
          // these here keeps the state of an earlier table from surviving beside a count of zero.
          g.endpos[k][0] = 0;
          g.used[k] = 0;
          if (g.count[k] > 0 && !GlobalTable(k))
            return false;
        }
        return true;
      }

      // Reads names and name lengths from one record, the used pool length and the end positions
      // from a second, and the pool text from a third that exists only when used is above zero.
      // WriteGlobalTable writes the same layout.
      bool
      GlobalTable(const int k)
      {
        globar_c_t& g = fM.globals;
        const int c = g.count[k];
        if (!Record())
          return false;
        for (int j = 0; j < c; ++j)
          if (!fIn.Text(g.name[k][j]))
            return false;
        if (!fIn.Ints(g.namelength[k], c))
          return false;
        for (int j = 0; j < c; ++j)
          if (!Within(g.namelength[k][j], kGlobalNameLength))
            return false;
        int& used = g.used[k];
        // used is checked before the end positions are read, because they are then checked against
        // it. There is one position more than there are globals; entry 0 is the one Globals sets
        // to 0 for an empty table.
        if (!(Record() && fIn.Int(used) && Within(used, kGlobalPoolLength) &&
              fIn.Ints(g.endpos[k], c + 1) && GlobalEndsAreSound(g.endpos[k], c, used)))
          return false;
        g.pool[k].Blank();
        return used == 0 || (Record() && fIn.Text(g.pool[k].F().Sub(1, used)));
      }

      // Fills the layer tables that depthfromz, zfromdepth and the slope functions use once Commit
      // has stored them, replacing whatever model atmosinit had set up.
      bool
      Atmosphere()
      {
        atmosd_c_t& a = fM.atmosphere;
        if (!(Record() && fIn.Int(a.nlayers) && fIn.Int(a.nexponential) && fIn.Int(a.abovetop) &&
              Within(a.nlayers, kMaxAtmosphereLayers)))
          return false;
        // The arrays are indexed by level from 0 to nlayers, so 6 layers come with 7 values in
        // each array.
        const int n = a.nlayers + 1;
        return Record() && fIn.Reals(a.X, n) && fIn.Reals(a.H, n) &&
          Record() && fIn.Reals(a.a, n) && fIn.Reals(a.d, n) &&
          Record() && fIn.Reals(a.b, n) && fIn.Reals(a.e, n) &&
          Record() && fIn.Reals(a.k, n) && fIn.Reals(a.f, n) && Spare(1);
      }

      // WriteReturnedRecords hands the same three values back after the module has run, with the
      // changes made to them meanwhile.
      bool
      Random()
      {
        random0_c_t& r = fM.random;
        return Record() && fIn.Real(r.x) && fIn.Real(r.c) && fIn.Real(r.s) && Spare(kSpareInts);
      }

      // With a count of zero the first record is all there is. Otherwise the second one holds all
      // codes, then all weights, then the skipped values, array after array and not primary by
      // primary.
      bool
      Primaries()
      {
        mandatory2b_t& p = fM.primaries;
        if (!(Record() && fIn.Int(p.count) && fIn.Real(fM.energy.energy) && fIn.Int(fM.energy.status) &&
              Within(p.count, kMaxPrimaries)))
          return false;
        // the third value of each primary has no place in the records
        return p.count == 0 || (Record() && fIn.Ints(p.code, p.count) && fIn.Reals(p.weight, p.count) &&
                                fIn.Skip(p.count * int(sizeof(double))));
      }

      bool
      Parameters()
      {
        initd1_c_t& d = fM.parameters;
        initdstr_c_t& s = fM.strings;
        if (!(Record() && fIn.Int(d.nreal) && fIn.Int(d.nint) && fIn.Int(d.nswitch) && fIn.Int(s.nstring) &&
              fIn.Int(s.poollength) && fIn.Int(fM.sites.nsites) && fIn.Skip(kSparesAfterCounts * int(sizeof(int))) &&
              Record() && fIn.Int(d.nreal2) && fIn.Int(d.nint2) && fIn.Int(d.nswitch2) &&
              fIn.Int(s.further[0]) && fIn.Int(s.further[1]) &&
              fIn.Skip(kSparesAfterSecondCounts * int(sizeof(int)))))
          return false;
        // The table counts are checked together before a table is read by them. The limit for
        // nsites is one lower than the room because Sites reads nsites + 1 entries, entry 0
        // included.
        if (!(Within(d.nreal, kMaxRealRecords) && Within(d.nint, kMaxIntRecords) &&
              Within(d.nswitch, kMaxSwitchRecords) && Within(s.nstring, kMaxStringRecords) &&
              Within(s.poollength, kStringPoolLength) && Within(fM.sites.nsites, kMaxSites - 1)))
          return false;
        // the rows of each table lie one after another, as in the records
        if (d.nreal > 0 && !(Record() && fIn.Reals(d.realrecord[0], 4 * d.nreal) &&
                             fIn.Ints(d.realstatus, d.nreal) && fIn.Ints(d.realsecond, d.nreal)))
          return false;
        if (d.nint > 0 && !(Record() && fIn.Ints(d.intrecord[0], 4 * d.nint) && fIn.Ints(d.intstatus, d.nint) &&
                            fIn.Ints(d.intsecond, d.nint)))
          return false;
        if (d.nswitch > 0 && !(Record() && fIn.Logicals(d.switchrecord[0], 3 * d.nswitch) &&
                               fIn.Ints(d.switchstatus, d.nswitch)))
          return false;
        // Without strings, neither the index record nor the pool record is in the file.
        if (s.nstring == 0)
          return true;
        s.pool.Blank();
        return Record() && fIn.Ints(s.record[0], 7 * s.nstring) && fIn.Ints(s.status, s.nstring) &&
          Record() && fIn.Text(s.pool.F().Sub(1, s.poollength));
      }

      // Entry 0 is stored but not counted, so an nsites of 3 means 4 entries in each array. When
      // nsites is 0 the site records are absent altogether and only the closing spare record is
      // read.
      bool
      Sites()
      {
        const int n = fM.sites.nsites + 1;
        if (n > 1) {
          if (!Record())
            return false;
          // The results can be ignored here: a failed read leaves the reader bad, and the Record
          // call that follows then fails.
          for (int i = 0; i < n; ++i)
            fIn.Text(fM.sites.name[i]);
          libsites_c1_t& c = fM.coordinates;
          if (!(Record() && fIn.Ints(fM.sites.value, n) && Record() && fIn.Reals(c.latitude, n) && Record() &&
                fIn.Reals(c.longitude, n) && Record() && fIn.Reals(c.third, n)))
            return false;
        }
        return Spare(kSpareInts);
      }

      RecordReader fIn;
      ModuleInput& fM;
    };


    /// Closes a stream however the routine that opened it is left.
    struct StreamCloser {
      explicit StreamCloser(const int stream) : fStream(stream) { }
      ~StreamCloser() { CloseStream(fStream); }
      // A copy would close the same stream a second time.
      StreamCloser(const StreamCloser&) = delete;
      StreamCloser& operator=(const StreamCloser&) = delete;
      int fStream;
    };


    /// One writer for every record, so that its buffer is made once.
    RecordWriter&
    Writer()
    {
      // The buffer is shared by every routine that calls Writer, so each chain must end in Write
      // before another record is begun; otherwise its bytes would lead the next record.
      static RecordWriter writer;
      return writer;
    }


    // Has the layout that Head reads, but with another text, so a file of returned state given to
    // ReadModuleInput again ends in eModuleInputBadHead. The check value is the one taken from the
    // input file's head.
    int
    WriteHead(const int stream)
    {
      return Writer().Text(Text<kHeadLength>(kOutputHead)).Int(0).Text(Text<kHeadLength>(kVersionText))
        .Int(kVersionNumber).Int(spei_c0.check).Write(stream);
    }


    /// The records of global table k: names and name lengths, end
    /// positions, and the values when there are any.
    int
    WriteGlobalTable(const int stream, const int k)
    {
      const globar_c_t& g = globar_c;
      // The counts come from shared records that may have changed since they were read, so they
      // are limited to the arrays again: -1 writes no names, and a count above kMaxGlobals writes
      // kMaxGlobals of them.
      const int c = max(0, min(g.count[k], kMaxGlobals));
      RecordWriter& w = Writer();
      for (int j = 0; j < c; ++j)
        w.Text(g.name[k][j]);
      if (const int rc = w.Ints(g.namelength[k], c).Write(stream))
        return rc;
      const int used = max(0, min(g.used[k], kGlobalPoolLength));
      if (const int rc = w.Int(used).Ints(g.endpos[k], c + 1).Write(stream))
        return rc;
      // The pool record is left out when nothing is used, which is what GlobalTable expects.
      return used > 0 ? w.Text(g.pool[k].F().Sub(1, used)).Write(stream) : 0;
    }


    /// The records of the state handed back, in order.
    int
    WriteReturnedRecords(const int stream, const int retcode)
    {
      const kernelspecial_c_t& v = kernelspecial_c;
      RecordWriter& w = Writer();
      // The first failing write sets rc and the later steps are passed over, so the code returned
      // is that of the first failure and nothing is written after a gap.
      int rc = WriteHead(stream);
      if (!rc)
        rc = w.Int(auxsh_c.showercounter).Write(stream);
      if (!rc)
        rc = w.Int(spei_c0.moduleversion).Int(retcode).Write(stream);
      if (!rc)
        rc = w.Int(v.nint).Int(v.nreal).Logical(v.record).Write(stream);
      if (!rc)
        rc = w.Int(speimisc_c.intcapacity).Int(speimisc_c.realcapacity).Write(stream);
      if (!rc && v.nint > 0)
        rc = w.Ints(v.intvar, min(v.nint, kSpecialIntVariables)).Write(stream);
      if (!rc && v.nreal > 0)
        rc = w.Reals(v.realvar, min(v.nreal, kSpecialRealVariables)).Write(stream);
      // the first table only: the simulation program keeps the second one
      if (!rc)
        rc = w.Int(globar_c.count[0]).Write(stream);
      if (!rc && globar_c.count[0] > 0)
        rc = WriteGlobalTable(stream, 0);
      if (!rc)
        rc = w.Int(1).Write(stream);
      if (!rc)
        rc = w.Real(random0_c.x).Real(random0_c.c).Real(random0_c.s).Write(stream);
      if (!rc)
        rc = w.Int(spei_c2.count).Real(spei_c2.etotal).Write(stream);
      if (!rc)
        rc = w.Int(spei_c1.firstkind).Real(spei_c1.x1).Real(spei_c1.y1).Real(spei_c1.z1).Write(stream);
      return rc;
    }


    // Zero would read as success to callers, so a failure that left no errno is reported as EIO.
    int
    ErrorNumber()
    {
      return errno ? errno : EIO;
    }


    /// A private file beside the module's input file, with the input file's
    /// permissions (or the owner's alone when it is gone); its descriptor,
    /// or -1 with errno set.
    int
    MakeReplacement(vector<char>& name)
    {
      const string pattern = string(kModuleInputFile) + ".XXXXXX";
      // mkostemp replaces the X's in place and needs a writable text ending in a null character,
      // hence the vector; the caller gets the final name through it. As the pattern extends the
      // input file's own name, both lie in one directory and the later rename stays within one
      // file system.
      name.assign(pattern.begin(), pattern.end());
      name.push_back('\0');
      const int fd = mkostemp(name.data(), O_CLOEXEC);
      if (fd < 0)
        return -1;
      struct stat old;
      // mkostemp gives access to the owner alone. The mask keeps just the permission bits, so a
      // regular file's mode of 0100644 becomes 0644. When the input file is gone, stat fails and
      // the narrow permissions remain.
      if (stat(kModuleInputFile, &old) == 0 && fchmod(fd, old.st_mode & 0777) != 0) {
        // close and unlink may overwrite errno, which the caller still has to read.
        const int error = errno;
        close(fd);
        unlink(name.data());
        errno = error;
        return -1;
      }
      return fd;
    }

  }


  // Neither the shared records nor shower change unless the outcome is eModuleInputRead, so after
  // a failure the caller goes on with the state it had.
  ModuleInputOutcome
  ReadModuleInput(ModuleShower& shower)
  {
    if (OpenStream(kModuleInputStream, kModuleInputFile, O_RDONLY, true) != 0)
      return eModuleInputFailed;
    // Made after the open succeeded, so a failed open returns without closing anything.
    const StreamCloser closer(kModuleInputStream);
    // the records are larger than a routine's stack should hold
    const unique_ptr<ModuleInput> input(new ModuleInput);
    const ModuleInputOutcome outcome = ModuleInputReader(*input).Read();
    if (outcome == eModuleInputRead) {
      input->Commit();
      shower = input->extra;
    }
    return outcome;
  }


  // Writes what must come before the particles: the head, the shower counter and the injection
  // record. Once this returns 0 the stream stays open for WriteParticleRecord until
  // EndParticleFile; after an error it has been closed.
  int
  StartParticleFile()
  {
    // An earlier file is emptied. With O_NOFOLLOW the open fails if the name is a symbolic link,
    // so a link's target is not truncated.
    int rc = OpenStream(kParticleStream, kParticleFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, true);
    if (!rc)
      rc = WriteHead(kParticleStream);
    if (!rc)
      rc = Writer().Int(auxsh_c.showercounter).Write(kParticleStream);
    // The injection record has four values to give, and the time is repeated to fill the fifth
    // place.
    if (!rc)
      rc = WriteParticleRecord(kInjectionRecord, spei_c1.x, spei_c1.y, spei_c1.z, spei_c1.t, spei_c1.t);
    if (rc)
      CloseStream(kParticleStream);
    return rc;
  }


  // Every record of the particle file after the first two has this form, one integer key and five
  // reals, or 4 + 5 * 8 = 44 bytes. What the reals mean depends on the key, and unused places are
  // written as 0.
  int
  WriteParticleRecord(const int key, const double a, const double b, const double c, const double d,
                      const double e)
  {
    return Writer().Int(key).Real(a).Real(b).Real(c).Real(d).Real(e).Write(kParticleStream);
  }


  // The stream is closed even if the end record could not be written. The error of that write
  // comes first, and that of the close is returned when the write went well.
  int
  EndParticleFile()
  {
    const int rc = WriteParticleRecord(kEndRecord, 0, 0, 0, 0, 0);
    const int closed = CloseWrittenStream(kParticleStream);
    return rc ? rc : closed;
  }


  // Writes the state to a temporary file and renames it over the input file once writing and
  // closing have both succeeded. Since a rename replaces the name in one step, a reader finds
  // either the old file or the complete new one. After a failure the temporary file is removed and
  // the input file is still the old one.
  int
  WriteReturnedState(const int retcode)
  {
    vector<char> name;
    const int fd = MakeReplacement(name);
    if (fd < 0)
      return ErrorNumber();
    int rc = OpenStreamOnDescriptor(kModuleInputStream, fd, O_WRONLY, true);
    if (!rc)
      rc = WriteReturnedRecords(kModuleInputStream, retcode);
    // The close must come before the rename and its result must count, or a file whose last data
    // failed to go out could replace the old one.
    const int closed = CloseWrittenStream(kModuleInputStream);
    if (!rc)
      rc = closed;
    // Keeps ErrorNumber from picking up a value left by an earlier call.
    errno = 0;
    if (!rc && rename(name.data(), kModuleInputFile) != 0)
      rc = ErrorNumber();
    if (rc)
      unlink(name.data());
    return rc;
  }

}
