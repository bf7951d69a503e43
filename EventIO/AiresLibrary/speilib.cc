/*
 * Gives an external shower module its side of an exchange through files: speistart reads the
 * input, builds the shower frame and opens the particle file, later calls append injection points
 * and particles, and speiend ends the file and writes back the state. The shared structures carry
 * the axis, the injection point, the particle count and the energy sum between calls. speistart
 * has to come first, because coordinates depend on the frame it builds and the run queries answer
 * only once it has set the ready marker. Failed file operations end in a fatal report, while bad
 * arguments come back through irc.
 */
#include <io/AiresLibrary/speilib.h>
#include <io/AiresLibrary/FatalReport.h>
#include <io/AiresLibrary/SpecialInterchange.h>
#include <io/AiresLibrary/ciogetheader1.h>
#include <io/AiresLibrary/mathutils0.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/stringutils.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace std;

namespace aires {

  spei_c0_t spei_c0;
  spei_s0_t spei_s0;
  spei_csc_t spei_csc;
  spei_c1_t spei_c1;
  spei_c2_t spei_c2;
  kernelspecial_c_t kernelspecial_c;
  speimisc_c_t speimisc_c;
  auxsh_c_t auxsh_c;

  namespace {

    const double kAlongAxis = 0.999999999999;
    /// Metres light travels in a nanosecond.
    const double kLightMetresPerNs = 0.299792458;
    const double kAllowanceFactor = 1.004;

    // Values handed back through irc. Code 8 is a bad energy from the particle routines but an
    // index beyond the capacity from the variable setters, so its meaning depends on the routine
    // called.
    enum SpeiReturn {
      eSpeiOk = 0,
      eNotInUse = 3,
      eNoDirection = 5,
      eBadEnergy = 8,
      eBeyondCapacity = 8,
      eBadWeight = 9,
      eBadSpeed = 12,
      eBadTimeSwitch = 14,
      eBadFrame = 16
    };

    /// The arguments of the last spinjpoint that wrote a record.
    struct InjectionCall {
      int csys;
      double x0, y0, z0;
      int tsw;
      double t0beta;

      bool
      operator==(const InjectionCall& o) const
      {
        return csys == o.csys && x0 == o.x0 && y0 == o.y0 && z0 == o.z0 && tsw == o.tsw && t0beta == o.t0beta;
      }
    };

    /// Starts as all zeros, so that a first call at the origin at time 0
    /// writes nothing.
    InjectionCall&
    LastInjection()
    {
      static InjectionCall last = { };
      return last;
    }


    [[noreturn]] void
    Fatal(const char* const routine, const char* const text)
    {
      errprint(0, "*", 4, CField(string(routine)), CField(string(text)), 0, nullptr, 0, nullptr, " ");
      // errprint does not return from a fatal report
      throw FatalReport(routine, text);
    }


    /// Whether the interface is set up; a query before reports so.
    bool
    SetUp(const char* const query)
    {
      if (spei_c0.marker == kSpeiReady)
        return true;
      errprint(0, "*", 3, CField(string(query)), "Cannot retrieve data. Interface not set up properly.", 0,
               nullptr, 0, nullptr, " ");
      return false;
    }


    /// The particle file's record, or a fatal report naming the routine.
    void
    WriteOrFail(const char* const routine, const int key, const double a, const double b, const double c,
                const double d, const double e)
    {
      if (WriteParticleRecord(key, a, b, c, d, e) != 0) {
        CloseStream(kParticleStream);
        Fatal(routine, "Error writing interchange file.");
      }
    }


    /// The tests a particle must pass before it is written: 0 or its code.
    /// A value that is not a number fails them too.
    int
    ParticleCheck(const double energy, const double weight)
    {
      if (!(weight >= 1 && std::isfinite(weight)))
        return eBadWeight;
      if (!(energy > 0 && std::isfinite(energy)))
        return eBadEnergy;
      return eSpeiOk;
    }


    /// Normalises a direction in place: false when it has no length.
    bool
    Normalise(double* const u)
    {
      const double n2 = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
      // Very large components can make n2 overflow to infinity; such a vector is refused as well.
      // u is left as given whenever the result is false.
      if (!(n2 > 0 && std::isfinite(n2)))
        return false;
      const double n = std::sqrt(n2);
      u[0] /= n;
      u[1] /= n;
      u[2] /= n;
      return true;
    }


    void
    Tally(const double energy, const double weight)
    {
      spei_c2.etotal += energy * weight;
    }


    // Makes right-handed unit axes with e3 along the shower direction u and e1 horizontal, which
    // is why e1 has no z component. u must already be a unit vector. For u = (0.6, 0, -0.8), s is
    // 0.6, c is 1 and d is 0, giving e1 = (0, -1, 0) and e2 = (-0.8, 0, -0.6).
    void
    BuildShowerFrame()
    {
      const double* const u = spei_s0.u;
      spei_csc_t& f = spei_csc;
      // Near the vertical s tends to 0 and cannot be divided by, so e1 is simply the x axis. e2y
      // takes the sign of u[2], which keeps the axes right-handed for a downward shower.
      if (std::fabs(u[2]) >= kAlongAxis) {
        f.e1x = 1;
        f.e1y = 0;
        f.e2x = 0;
        f.e2y = u[2];
        f.e2z = 0;
      } else {
        const double s = std::sqrt(1 - u[2] * u[2]);
        const double c = u[0] / s;
        const double d = u[1] / s;
        f.e1x = d;
        f.e1y = -c;
        f.e2x = c * u[2];
        f.e2y = d * u[2];
        f.e2z = -s;
      }
      f.e3x = u[0];
      f.e3y = u[1];
      f.e3z = u[2];
    }


    /// Variable index (from 1) of those in use; 0 and eNotInUse for any other.
    template<typename T, int N>
    void
    GetVariable(const T (&values)[N], const int inUse, const int index, T& value, int& irc)
    {
      const bool used = index >= 1 && index <= std::min(inUse, N);
      value = used ? values[index - 1] : 0;
      irc = used ? eSpeiOk : eNotInUse;
    }


    /// Sets variable index (from 1) within the capacity, which it puts in use.
    template<typename T, int N>
    void
    SetVariable(T (&values)[N], int& inUse, const int capacity, const int index, const T value, int& irc)
    {
      if (!(index >= 1 && index <= std::min(capacity, N))) {
        irc = eBeyondCapacity;
        return;
      }
      values[index - 1] = value;
      // Setting an index above inUse brings those in between into use as well: with 2 in use,
      // setting 5 makes 3 and 4 readable through GetVariable.
      inUse = std::max(inUse, index);
      irc = eSpeiOk;
    }


    /// A text of the area, cut or blank-padded to the field; its length.
    int
    AreaText(const int first, const int last, const Field& out)
    {
      out.Assign(spei_c0.text.F().Sub(first, last));
      // The length is that of the stored text, not of the part that fitted, so it can exceed the
      // field. An empty range gives 0.
      return max(0, last - first + 1);
    }

  }


  void
  speistart(int& showerno, double& primener, double (&injpos)[3], double& xvinj, double& zground,
            double& xvground, double& dgroundinj, double (&uprim)[3])
  {
    clearerrmess();
    // The marker stays 0 until the steps that can fail have succeeded, so the queries refuse to
    // answer from half-filled data.
    spei_c0.marker = 0;
    ModuleShower shower = { };
    switch (ReadModuleInput(shower)) {
    case eModuleInputRead:
      break;
    case eModuleInputBadHead:
      Fatal("speistart", "Error processing external module interchange file.$Invalid file header.");
    case eModuleInputFailed:
      Fatal("speistart", "Error processing external module interchange file.$Open or read operation failed.");
    }
    const double* const p0 = spei_s0.p0;
    showerno = mandatory1.runcontrol[5] + auxsh_c.showercounter;
    primener = spei_s0.energy;
    copy(p0, p0 + 3, injpos);
    xvinj = shower.xvinj;
    zground = shower.zground;
    xvground = shower.xvground;
    dgroundinj = std::sqrt(p0[0] * p0[0] + p0[1] * p0[1] + (p0[2] - zground) * (p0[2] - zground));
    copy(spei_s0.u, spei_s0.u + 3, uprim);

    BuildShowerFrame();
    spei_c1.x = p0[0];
    spei_c1.y = p0[1];
    spei_c1.z = p0[2];
    spei_c1.t = -spei_s0.timeoffset;
    // each module's first injection point is compared with no call yet
    LastInjection() = { };
    if (StartParticleFile() != 0)
      Fatal("speistart", "Error opening and/or writing interchange file.");
    spei_c1.firstkind = 0;
    spei_c0.marker = kSpeiReady;
    spei_c2.count = 0;
    spei_c2.etotal = 0;
    spei_c2.allowance = kAllowanceFactor * spei_s0.energy;
  }


  void
  speiend(const int& retcode)
  {
    // The second call is skipped when the first fails, so no state is written back after a
    // particle file that could not be ended.
    if (EndParticleFile() != 0 || WriteReturnedState(retcode) != 0)
      Fatal("speiend", "Error opening and/or writing interchange file.");
  }


  void
  spnshowers(int& totsh, int& firstsh, int& lastsh)
  {
    if (!SetUp("spnshowers")) {
      totsh = 0;
      return;
    }
    totsh = mandatory1.runcontrol[0];
    // With 10 in runcontrol[0] and 20 in runcontrol[5], the showers run from 21 to 30.
    firstsh = mandatory1.runcontrol[5] + 1;
    lastsh = totsh + firstsh - 1;
  }


  void
  sprimname(const Field& pname, int& pnamelen)
  {
    if (!SetUp("sprimname")) {
      pnamelen = 0;
      return;
    }
    strimcopy(spei_c0.primaryname, spei_c0.primaryname.F().Length(), pname, pnamelen);
  }


  void
  speigetpars(const Field& parstring, int& pstrlen)
  {
    if (!SetUp("speigetpars")) {
      pstrlen = 0;
      return;
    }
    // The text area holds three pieces end to end: the module name up to modnameend, the full name
    // up to fullnameend and the parameters up to parsend.
    pstrlen = AreaText(spei_c0.fullnameend + 1, spei_c0.parsend, parstring);
  }


  void
  speigetmodname(const Field& mn, int& mnlen, const Field& mnfull, int& mnfullen)
  {
    if (!SetUp("speigetmodname")) {
      mnlen = 0;
      mnfullen = 0;
      return;
    }
    mnlen = AreaText(1, spei_c0.modnameend, mn);
    mnfullen = AreaText(spei_c0.modnameend + 1, spei_c0.fullnameend, mnfull);
  }


  void
  speitask(const Field& taskn, int& tasklen, int& tver)
  {
    if (!SetUp("speitask")) {
      tasklen = 0;
      tver = 0;
      return;
    }
    taskn.Assign(filenames_c1.taskname);
    tasklen = filenames_c1.tasknamelength;
    tver = filenames_c1.taskversion;
  }


  int
  spsimprogversion()
  {
    return SetUp("spsimprogversion") ? spei_c0.simversion : 0;
  }


  void
  speimv(const int& mvnew, int& mvold)
  {
    if (!SetUp("speimv"))
      return;
    // The old version is handed back before any change, so mvnew = 0 is a pure query. A value out
    // of range is reported and leaves the version as it was.
    mvold = spei_c0.moduleversion;
    if (mvnew >= 1 && mvnew <= kMaxModuleVersion)
      spei_c0.moduleversion = mvnew;
    else if (mvnew != 0)
      errprint(0, "*", 3, "speisetmv", "Invalid external module version number. Instruction ignored.", 1,
               &mvnew, 0, nullptr, " ");
  }


  void
  speigetintvar(const int& index, int& value, int& irc)
  {
    GetVariable(kernelspecial_c.intvar, kernelspecial_c.nint, index, value, irc);
  }


  void
  speisetintvar(const int& index, const int& value, int& irc)
  {
    SetVariable(kernelspecial_c.intvar, kernelspecial_c.nint, speimisc_c.intcapacity, index, value, irc);
  }


  void
  speigetrealvar(const int& index, double& value, int& irc)
  {
    GetVariable(kernelspecial_c.realvar, kernelspecial_c.nreal, index, value, irc);
  }


  void
  speisetrealvar(const int& index, const double& value, int& irc)
  {
    SetVariable(kernelspecial_c.realvar, kernelspecial_c.nreal, speimisc_c.realcapacity, index, value, irc);
  }


  void
  sprecordvars(const int& flag)
  {
    kernelspecial_c.record = flag > 0;
  }


  bool
  sprecordvarenabled()
  {
    return kernelspecial_c.record;
  }


  void
  spinjpoint(const int& csys, const double& x0, const double& y0, const double& z0, const int& tsw,
             const double& t0beta, int& irc)
  {
    irc = eSpeiOk;
    const InjectionCall call = { csys, x0, y0, z0, tsw, t0beta };
    // Repeating the last recorded call writes no second record. The raw arguments are compared, so
    // the same point given in the other frame counts as new.
    if (call == LastInjection())
      return;
    if (csys == 0) {
      spei_c1.x = x0;
      spei_c1.y = y0;
      spei_c1.z = z0;
    } else if (csys == 1)
      isas2as(x0, y0, z0, spei_c1.x, spei_c1.y, spei_c1.z);
    else {
      irc = eBadFrame;
      return;
    }
    double ct = 0;
    // Times are kept as metres of light travel. With tsw 0, t0beta is in nanoseconds, so 1000
    // becomes 299.792458. With tsw 1 it is a speed as a fraction of that of light, and the
    // distance along the shower axis is divided by it: 300 m at 0.5 becomes 600.
    if (tsw == 0)
      ct = kLightMetresPerNs * t0beta;
    else if (tsw == 1) {
      if (!(t0beta > 0 && t0beta <= 1)) {
        irc = eBadSpeed;
        return;
      }
      const double* const p0 = spei_s0.p0;
      const double* const u = spei_s0.u;
      const double along = (spei_c1.x - p0[0]) * u[0] + (spei_c1.y - p0[1]) * u[1] + (spei_c1.z - p0[2]) * u[2];
      ct = std::fabs(along) / t0beta;
    } else {
      irc = eBadTimeSwitch;
      return;
    }
    spei_c1.t = ct - spei_s0.timeoffset;
    WriteOrFail("spinjpoint", kInjectionRecord, spei_c1.x, spei_c1.y, spei_c1.z, spei_c1.t, spei_c1.t);
    // Remembered only after the record is written, so a refused call that is repeated is checked
    // again and not taken for a duplicate.
    LastInjection() = call;
  }


  // Stores the first interaction in spei_c1 without writing a record. firstkind tells how to read
  // it: 1 is a full point, converted from the shower frame when csys is 1, while 2 and 3 stand for
  // csys 11 and 12, where z1 alone is set. A bad csys leaves the earlier values in place.
  void
  sp1stint(const int& csys, const double& x1, const double& y1, const double& z1, int& irc)
  {
    irc = eSpeiOk;
    switch (csys) {
    case 0:
      spei_c1.x1 = x1;
      spei_c1.y1 = y1;
      spei_c1.z1 = z1;
      spei_c1.firstkind = 1;
      break;
    case 1:
      isas2as(x1, y1, z1, spei_c1.x1, spei_c1.y1, spei_c1.z1);
      spei_c1.firstkind = 1;
      break;
    case 11:
    case 12:
      spei_c1.z1 = z1;
      spei_c1.firstkind = csys - 9;
      break;
    default:
      irc = eBadFrame;
    }
  }


  // The checks all come before the write, so a refused particle changes neither the file nor the
  // count nor the energy sum. The direction may have any nonzero finite length and is normalised
  // in a local copy; with csys 1 it is turned using the shower axis before it is written.
  void
  spaddp0(const int& pcode, const double& pener, const int& csys, const double& ux, const double& uy,
          const double& uz, const double& pwt, int& irc)
  {
    double u[3] = { ux, uy, uz };
    irc = ParticleCheck(pener, pwt);
    if (irc == eSpeiOk && !Normalise(u))
      irc = eNoDirection;
    if (irc == eSpeiOk && csys != 0 && csys != 1)
      irc = eBadFrame;
    if (irc != eSpeiOk)
      return;
    if (csys == 1)
      mrotate(spei_s0.u, 1, 3, u);
    WriteOrFail("spaddp0", pcode, pener, u[0], u[1], u[2], pwt);
    ++spei_c2.count;
    Tally(pener, pwt);
  }


  // The whole batch is checked before the first write, so one bad particle keeps all n out of the
  // file. Unlike spaddp0, this normalises and, for csys 1, rotates the caller's uxyz in place, so
  // passing the same array again with csys 1 would rotate it twice. With n zero or negative
  // nothing is written.
  void
  spaddpn(const int& n, const int* const pcode, const double* const pener, const int& csys, const int& ldu,
          double* const uxyz, const double* const pwt, int& irc)
  {
    const int stride = max(ldu, 0);
    for (int i = 0; i < n; ++i) {
      irc = ParticleCheck(pener[i], pwt[i]);
      if (irc == eSpeiOk && !Normalise(uxyz + ptrdiff_t(i) * stride))
        irc = eNoDirection;
      if (irc != eSpeiOk)
        return;
    }
    if (csys == 1)
      mrotate(spei_s0.u, n, ldu, uxyz);
    else if (csys != 0) {
      irc = eBadFrame;
      return;
    }
    for (int i = 0; i < n; ++i) {
      const double* const u = uxyz + ptrdiff_t(i) * stride;
      WriteOrFail("spaddpn", pcode[i], pener[i], u[0], u[1], u[2], pwt[i]);
      Tally(pener[i], pwt[i]);
    }
    spei_c2.count += max(n, 0);
    irc = eSpeiOk;
  }


  // Writes a record with code 0 along the shower axis; its energy and weight enter the count and
  // the energy sum just as a particle's do.
  void
  spaddnull(const double& pener, const double& pwt, int& irc)
  {
    irc = ParticleCheck(pener, pwt);
    if (irc != eSpeiOk)
      return;
    const double* const u = spei_s0.u;
    WriteOrFail("spaddnull", 0, pener, u[0], u[1], u[2], pwt);
    ++spei_c2.count;
    Tally(pener, pwt);
  }


  // Starts from the injection point p0 and adds x, y and z along the shower axes. With the axis
  // (0, 0, -1), the shower point (0, 0, 100) lies 100 below p0.
  void
  isas2as(const double& x, const double& y, const double& z, double& X, double& Y, double& Z)
  {
    const double* const p0 = spei_s0.p0;
    const spei_csc_t& f = spei_csc;
    // a caller may give the same variables for the point and its image
    const double rx = p0[0] + x * f.e1x + y * f.e2x + z * f.e3x;
    const double ry = p0[1] + x * f.e1y + y * f.e2y + z * f.e3y;
    const double rz = p0[2] + y * f.e2z + z * f.e3z;
    X = rx;
    Y = ry;
    Z = rz;
  }

}
