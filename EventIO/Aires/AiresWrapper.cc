/*
 * Gives the framework a checked, pointer-based way into the aires library. A typical method tests
 * its pointers with REQUIRE, then dereferences them inside a lambda run by Guarded, so a null
 * argument and a fatal report of the library both reach the caller as utl::IOFailureException.
 * Ordinary failures travel in the library's return codes and are handed back to the caller. Two
 * static members tie the calls together: a flag lets ciorinit through to the library until it has
 * once returned normally, and a count of open files, raised by opencrofilec and lowered by the two
 * closing methods, decides whether ciorshutdown does anything.
 */
#include <io/AiresWrapper.h>

#include <io/AiresLibrary/FatalReport.h>
#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/cio2utilsc.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciogetheader1.h>
#include <io/AiresLibrary/cioh1info.h>
#include <io/AiresLibrary/cioh1infoc.h>
#include <io/AiresLibrary/ciomgr0.h>
#include <io/AiresLibrary/ciomgr2.h>
#include <io/AiresLibrary/ciomgr2c.h>
#include <io/AiresLibrary/initutilsc.h>
#include <io/AiresLibrary/libutils.h>
#include <io/AiresLibrary/obslevrecords.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/random0.h>
#include <io/AiresLibrary/random1.h>
#include <io/AiresLibrary/speilib.h>
#include <io/AiresLibrary/speilibc.h>
#include <io/AiresLibrary/speilibfc.h>
#include <io/AiresLibrary/xmaxfit.h>
#include <io/AiresLibrary/xutils.h>

#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <sstream>
#include <string>

// Array references in the methods below are sized by the wrapper's own constants, while the
// library works with its own. These checks stop the build as soon as the two drift apart, before
// an array of a length the library does not expect could be handed down.
static_assert(io::AiresWrapper::kInputIntegers == aires::kInputInts, "input integers");
static_assert(io::AiresWrapper::kInputReals == aires::kInputReals, "input reals");
static_assert(io::AiresWrapper::kMaxPrimaries == aires::kMaxPrimaries, "primaries");
static_assert(io::AiresWrapper::kMaxObservingLevels == aires::kMaxObservingLevels, "observing levels");
static_assert(io::AiresWrapper::kRecordTypes == aires::kRecordTypes, "record types");
// The rooms for text are one char larger than the library's buffers. One constant serves two
// buffers here, so changing the size of only one of them breaks the build.
static_assert(io::AiresWrapper::kModuleTextRoom == aires::kModuleParameterBuffer + 1 &&
              io::AiresWrapper::kModuleTextRoom == aires::kModuleNameBuffer + 1, "module texts");
static_assert(io::AiresWrapper::kModuleFullNameRoom == aires::kModuleFullNameBuffer + 1, "module name");
static_assert(io::AiresWrapper::kTaskNameRoom == aires::kSpecialTaskBuffer + 1, "task name");
static_assert(io::AiresWrapper::kSpecialNameRoom == aires::kSpecialNameBuffer + 1, "special primary name");

namespace io {

  namespace {

    // A program of the library's own ends at a fatal report; here it ends
    // the call, as the framework's failures do.
    template<class F>
    auto
    Guarded(F&& f) -> decltype(f())
    {
      // The result type comes from the lambda, so one template serves calls with and without a
      // result: returning a void expression is allowed in a function returning void. Only
      // FatalReport is translated, other exceptions pass through as they are.
      try {
        return f();
      } catch (const aires::FatalReport& e) {
        // Only the text of the report is carried over; the FatalReport itself ends with this
        // handler.
        throw utl::IOFailureException(e.what());
      }
    }


    // Receives the outcome already computed and builds the message only on failure. A null channel
    // given to crofileversion, for instance, throws with "io::AiresWrapper::crofileversion: null
    // argument, the call needs channel != 0".
    void
    Require(const bool ok, const char* const function, const char* const condition)
    {
      if (!ok)
        throw utl::IOFailureException(std::string("io::AiresWrapper::") + function +
                                      ": null argument, the call needs " + condition);
    }


    // The library writes its logical flag as a 32-bit integer of its own:
    // the caller's bool receives only its truth value.
    class AltRecordFlag {
    public:
      // Binds to the caller's bool without writing it yet, so the pointer behind it must have
      // passed REQUIRE before.
      explicit AltRecordFlag(bool& target) : fTarget(target) { }
      // Runs after the enclosing method has computed its return value, and also when an exception
      // unwinds the stack, so the bool is written on both paths. Zero gives false, any other
      // value, be it 1 or -1, gives true.
      ~AltRecordFlag() { fTarget = fFlag != 0; }
      int& Get() { return fFlag; }
    private:
      bool& fTarget;
      // Starts at zero so that a call which leaves the flag alone yields false rather than an
      // undefined value.
      int fFlag = 0;
    };

  }

// A macro because the condition is needed both as a value and as text, and because __func__ has to
// name the method that uses it. Keep it in the method's own body: inside the lambda, __func__
// would name the lambda's call operator instead.
#define REQUIRE(condition) Require(condition, __func__, #condition)


  // Static, hence shared by all users of the wrapper in the process; it turns true only once the
  // library's ciorinit has returned without a fatal report.
  bool AiresWrapper::fInitialised = false;
  // Counts the opens that ended with a return code below 2, less the closes. It is unsigned, so a
  // decrement needs a test for zero first.
  unsigned int AiresWrapper::fNumberOfOpenFiles = 0;


  // Once a call has gone through, later ones return before the library is reached: their inilevel,
  // codsys and vrb have no effect, and *irc keeps whatever the caller put there. Set it beforehand
  // if it is read afterwards.
  void
  AiresWrapper::ciorinit(int* const inilevel, int* const codsys, int* const vrb, int* const irc)
  {
    REQUIRE(inilevel != 0 && codsys != 0 && vrb != 0 && irc != 0);
    if (fInitialised)
      return;
    Guarded([&] { aires::ciorinit(*inilevel, *codsys, *vrb, *irc); });
    // Must stay behind the library call: a fatal report then leaves the flag false, and a later
    // call can try again.
    fInitialised = true;
  }


  // Returns silently while a file is still counted as open, so that one user finishing does not
  // shut the library down under another. To have an effect it must follow the cioclose1 of the
  // last file, or cioclose.
  void
  AiresWrapper::ciorshutdown()
  {
    if (fNumberOfOpenFiles == 0)
      Guarded([] { aires::ciorshutdown(); });
  }


  void
  AiresWrapper::cioclose()
  {
    Guarded([] { aires::cioclose(); });
    // The library call above names no channel, so the count drops to zero at once rather than by
    // one. If that call throws, the count stays as it was.
    fNumberOfOpenFiles = 0;
  }


  void
  AiresWrapper::cioclose1(int* const channel)
  {
    REQUIRE(channel != 0);
    Guarded([&] { aires::cioclose1(*channel); });
    // A surplus close, such as cioclose1 after cioclose has already emptied the count, must not
    // wrap the unsigned counter from 0 to its largest value, which would block ciorshutdown.
    if (fNumberOfOpenFiles > 0)
      --fNumberOfOpenFiles;
  }


  // A file that cannot be opened is reported through the log and *irc, not by an exception; only
  // null arguments and fatal reports throw. The caller must therefore look at *irc before using
  // *channel.
  void
  AiresWrapper::opencrofilec(const char* const wdir, const char* const filename, int* const header1,
                             int* const logbase, int* const vrb, int* const channel, int* const irc)
  {
    REQUIRE(wdir != 0 && filename != 0 && header1 != 0 && logbase != 0 && vrb != 0 && channel != 0 &&
            irc != 0);
    Guarded([&] { aires::opencrofilec(wdir, filename, *header1, *logbase, *vrb, *channel, *irc); });
    // Return codes 0 and 1 both count as an open file. From 2 upwards nothing is counted, so such
    // a file needs no cioclose1 before ciorshutdown.
    if (*irc < 2) {
      ++fNumberOfOpenFiles;
      return;
    }
    std::ostringstream msg;
    msg << "Error in opening AIRES file. Return code " << *irc;
    LOG_ERROR(msg);
  }


  // The library routine behind this one is crofieldindexc, with a trailing c that the method's own
  // name lacks.
  int
  AiresWrapper::crofieldindex(int* const channel, int* const rectype, const char* const fieldname,
                              int* const vrb, int* const datype, int* const irc)
  {
    REQUIRE(channel != 0 && rectype != 0 && fieldname != 0 && vrb != 0 && datype != 0 && irc != 0);
    return Guarded([&] { return aires::crofieldindexc(*channel, *rectype, fieldname, *vrb, *datype, *irc); });
  }


  void
  AiresWrapper::crofileinfo(int* const channel, int* const ouflag, int* const vrb, int* const irc)
  {
    REQUIRE(channel != 0 && ouflag != 0 && vrb != 0 && irc != 0);
    Guarded([&] { aires::crofileinfo(*channel, *ouflag, *vrb, *irc); });
  }


  int
  AiresWrapper::crofileversion(int* const channel)
  {
    REQUIRE(channel != 0);
    return Guarded([&] { return aires::crofileversion(*channel); });
  }


  // The library's answer is returned as it comes. A false is neither logged nor turned into an
  // exception, so the caller has to test it.
  bool
  AiresWrapper::crogotorec(int* const channel, int* const recnumber, int* const vrb, int* const irc)
  {
    REQUIRE(channel != 0 && recnumber != 0 && vrb != 0 && irc != 0);
    return Guarded([&] { return aires::crogotorec(*channel, *recnumber, *vrb, *irc); });
  }


  void
  AiresWrapper::croheaderinfo(int* const ouflag, int* const vrb, int* const irc)
  {
    REQUIRE(ouflag != 0 && vrb != 0 && irc != 0);
    Guarded([&] { aires::croheaderinfo(*ouflag, *vrb, *irc); });
  }


  // nrec is a reference to an array of exactly kRecordTypes integers: it cannot be null and the
  // compiler fixes its length, which is why REQUIRE leaves it out. The same holds for the other
  // array references in this class.
  void
  AiresWrapper::croreccount(int* const channel, int* const vrb, int* const nrtype, int (&nrec)[kRecordTypes],
                            int* const irc)
  {
    REQUIRE(channel != 0 && vrb != 0 && nrtype != 0 && irc != 0);
    Guarded([&] { aires::croreccount(*channel, *vrb, *nrtype, nrec, *irc); });
  }


  bool
  AiresWrapper::crorecfind(int* const channel, int* const intype, int* const vrb, int* const infield1,
                           int* const rectype)
  {
    REQUIRE(channel != 0 && intype != 0 && vrb != 0 && infield1 != 0 && rectype != 0);
    return Guarded([&] { return aires::crorecfind(*channel, *intype, *vrb, *infield1, *rectype); });
  }


  void
  AiresWrapper::crorecninfo(int* const channel, int* const poskey, int* const ouflag, int* const vrb,
                            int* const irc)
  {
    REQUIRE(channel != 0 && poskey != 0 && ouflag != 0 && vrb != 0 && irc != 0);
    Guarded([&] { aires::crorecninfo(*channel, *poskey, *ouflag, *vrb, *irc); });
  }


  int
  AiresWrapper::crorecnumber(int* const channel, int* const vrb, int* const irc)
  {
    REQUIRE(channel != 0 && vrb != 0 && irc != 0);
    return Guarded([&] { return aires::crorecnumber(*channel, *vrb, *irc); });
  }


  void
  AiresWrapper::crorewind(int* const channel, int* const vrb, int* const irc)
  {
    REQUIRE(channel != 0 && vrb != 0 && irc != 0);
    Guarded([&] { aires::crorewind(*channel, *vrb, *irc); });
  }


  bool
  AiresWrapper::getcrorectype(int* const channel, int* const vrb, int* const infield1, int* const rectype)
  {
    REQUIRE(channel != 0 && vrb != 0 && infield1 != 0 && rectype != 0);
    return Guarded([&] { return aires::getcrorectype(*channel, *vrb, *infield1, *rectype); });
  }


  bool
  AiresWrapper::getcrorecord(int* const channel, int* const intfields, double* const realfields,
                             bool* const altrec, int* const vrb, int* const irc, const int introom,
                             const int realroom)
  {
    REQUIRE(channel != 0 && intfields != 0 && realfields != 0 && altrec != 0 && vrb != 0 && irc != 0);
    // Comes after REQUIRE because it binds to *altrec, and stands outside the lambda because it
    // must outlive the library call, whose flag its destructor hands to the caller.
    AltRecordFlag flag(*altrec);
    return Guarded([&] {
      // Bare pointers carry no length, so introom and realroom go down just as given; the caller
      // must keep them in agreement with the arrays behind intfields and realfields.
      return aires::getcrorecord(*channel, intfields, realfields, flag.Get(), *vrb, *irc, introom, realroom);
    });
  }


  // Brings the channel to record number before, unless it is there already, and then makes a
  // single library call for the given number of rows. Position test, move and reading share one
  // Guarded, so a fatal report in any of the three ends the method the same way.
  int
  AiresWrapper::getcrorecordsafter(int* const channel, const int before, const int rows, int* const intfields,
                                   double* const realfields, bool* const altrec, int* const vrb, int* const irc,
                                   const int introom, const int realroom)
  {
    REQUIRE(channel != 0 && intfields != 0 && realfields != 0 && altrec != 0 && vrb != 0 && irc != 0);
    AltRecordFlag flag(*altrec);
    return Guarded([&] {
      // The move is tried only when the current number differs. With before at 40 and the channel
      // at 40, reading starts at once; with the channel at 55 it goes to 40 first. If that move
      // fails the result is 0, the field arrays have not been handed to the library, and *altrec
      // becomes false.
      if (aires::crorecnumber(*channel, *vrb, *irc) != before && !aires::crogotorec(*channel, before, *vrb, *irc))
        return 0;
      // The same irc has been offered to each call made so far, so the caller sees the value left
      // by the last one that wrote it.
      return aires::getcrorecords(*channel, rows, intfields, realfields, flag.Get(), *vrb, *irc, introom, realroom);
    });
  }


  // Treats the flag as getcrorecord does: *altrec is overwritten by every call that passes
  // REQUIRE, even one that returns false or throws.
  bool
  AiresWrapper::regetcrorecord(int* const channel, int* const intfields, double* const realfields,
                               bool* const altrec, int* const vrb, int* const irc, const int introom,
                               const int realroom)
  {
    REQUIRE(channel != 0 && intfields != 0 && realfields != 0 && altrec != 0 && vrb != 0 && irc != 0);
    AltRecordFlag flag(*altrec);
    return Guarded([&] {
      return aires::regetcrorecord(*channel, intfields, realfields, flag.Get(), *vrb, *irc, introom, realroom);
    });
  }


  int
  AiresWrapper::thisairesversion()
  {
    return Guarded([] { return aires::thisairesversion(); });
  }


  void
  AiresWrapper::croheader1info(int* const ouflag)
  {
    REQUIRE(ouflag != 0);
    Guarded([&] { aires::croheader1info(*ouflag); });
  }


  // All four arguments are array references, so there is nothing to test for null. There is no
  // return code either: a failure can show itself only as the exception from Guarded.
  void
  AiresWrapper::croinputdata0(int (&intdata)[kInputIntegers], double (&realdata)[kInputReals],
                              int (&shprimcode)[kMaxPrimaries], double (&shprimwt)[kMaxPrimaries])
  {
    Guarded([&] { aires::croinputdata0(intdata, realdata, shprimcode, shprimwt); });
  }


  void
  AiresWrapper::crooldata(int* const vrb, int* const nobslev, double (&olzv)[kMaxObservingLevels],
                          double (&oldepth)[kMaxObservingLevels], int* const irc)
  {
    REQUIRE(vrb != 0 && nobslev != 0 && irc != 0);
    Guarded([&] { aires::crooldata(*vrb, *nobslev, olzv, oldepth, *irc); });
  }


  bool
  AiresWrapper::olsavemarked(int* const obslev, int* const vrb, int* const irc)
  {
    REQUIRE(obslev != 0 && vrb != 0 && irc != 0);
    return Guarded([&] { return aires::olsavemarked(*obslev, *vrb, *irc); });
  }


  bool
  AiresWrapper::crospcode(int* const pcode, int* const splabel)
  {
    REQUIRE(pcode != 0 && splabel != 0);
    return Guarded([&] { return aires::crospcode(*pcode, *splabel); });
  }


  void
  AiresWrapper::crotaskidc(char (&taskname)[kTaskNameRoom], int* const namelen, int* const taskversion,
                           char (&startdate)[kDateRoom])
  {
    REQUIRE(namelen != 0 && taskversion != 0);
    Guarded([&] { aires::crotaskidc(taskname, *namelen, *taskversion, startdate); });
  }


  // Like the other getinp methods this one has no irc, so the caller learns of a failure reported
  // by the library as fatal only through the exception.
  int
  AiresWrapper::getinpintc(const char* const dirname)
  {
    REQUIRE(dirname != 0);
    return Guarded([&] { return aires::getinpintc(dirname); });
  }


  double
  AiresWrapper::getinprealc(const char* const dirname)
  {
    REQUIRE(dirname != 0);
    return Guarded([&] { return aires::getinprealc(dirname); });
  }


  void
  AiresWrapper::getinpstringc(const char* const dirname, char (&value)[kParameterTextRoom], int* const slen)
  {
    REQUIRE(dirname != 0 && slen != 0);
    Guarded([&] { aires::getinpstringc(dirname, value, *slen); });
  }


  bool
  AiresWrapper::getinpswitchc(const char* const dirname)
  {
    REQUIRE(dirname != 0);
    return Guarded([&] { return aires::getinpswitchc(dirname); });
  }


  // olzv, xaxis, yaxis, zaxis, tshift, mx and my go down as pointers, the other arguments as the
  // single values they point to. Array lengths are unknown here, so the caller answers for them.
  void
  AiresWrapper::olcoord(int* const nobslev, double* const olzv, double* const groundz, double* const injz,
                        double* const zenith, double* const azimuth, double* const xaxis, double* const yaxis,
                        double* const zaxis, double* const tshift, double* const mx, double* const my,
                        int* const irc)
  {
    REQUIRE(nobslev != 0 && olzv != 0 && groundz != 0 && injz != 0 && zenith != 0 && azimuth != 0 &&
            xaxis != 0 && yaxis != 0 && zaxis != 0 && tshift != 0 && mx != 0 && my != 0 && irc != 0);
    Guarded([&] {
      aires::olcoord(*nobslev, olzv, *groundz, *injz, *zenith, *azimuth, xaxis, yaxis, zaxis, tshift, mx, my,
                     *irc);
    });
  }


  void
  AiresWrapper::olcrossed(int* const olkey, int* const updown, int* const firstol, int* const lastol)
  {
    REQUIRE(olkey != 0 && updown != 0 && firstol != 0 && lastol != 0);
    Guarded([&] { aires::olcrossed(*olkey, *updown, *firstol, *lastol); });
  }


  void
  AiresWrapper::olcrossedu(int* const olkey, double* const ux, double* const uy, double* const uz,
                           int* const firstol, int* const lastol)
  {
    REQUIRE(olkey != 0 && ux != 0 && uy != 0 && uz != 0 && firstol != 0 && lastol != 0);
    Guarded([&] { aires::olcrossedu(*olkey, *ux, *uy, *uz, *firstol, *lastol); });
  }


  // Only olxv and olxs stay pointers in the library call; the other six arguments are
  // dereferenced.
  void
  AiresWrapper::olv2slant(int* const nobslev, double* const olxv, double* const Xv0, int* const zendis,
                          double* const zen1, double* const zen2, double* const groundz, double* const olxs)
  {
    REQUIRE(nobslev != 0 && olxv != 0 && Xv0 != 0 && zendis != 0 && zen1 != 0 && zen2 != 0 && groundz != 0 &&
            olxs != 0);
    Guarded([&] { aires::olv2slant(*nobslev, olxv, *Xv0, *zendis, *zen1, *zen2, *groundz, olxs); });
  }


  double
  AiresWrapper::xslant(double* const Xvert, double* const Xv0, double* const cozenith, double* const zground)
  {
    REQUIRE(Xvert != 0 && Xv0 != 0 && cozenith != 0 && zground != 0);
    return Guarded([&] { return aires::xslant(*Xvert, *Xv0, *cozenith, *zground); });
  }


  // depths, nallch and weights go down as arrays, the other thirteen arguments as single values.
  // Every pointer is required, so a caller with no interest in some result still has to supply a
  // variable for it.
  void
  AiresWrapper::fitghf(int* const bodata0, int* const eodata0, double* const depths, double* const nallch,
                       double* const weights, int* const ws, double* const minnmax, double* const nminratio,
                       int* const bodataeff, int* const eodataeff, double* const nmax, double* const xmax,
                       double* const x0, double* const lambda, double* const sqsum, int* const irc)
  {
    REQUIRE(bodata0 != 0 && eodata0 != 0 && depths != 0 && nallch != 0 && weights != 0 && ws != 0 &&
            minnmax != 0 && nminratio != 0 && bodataeff != 0 && eodataeff != 0 && nmax != 0 && xmax != 0 &&
            x0 != 0 && lambda != 0 && sqsum != 0 && irc != 0);
    Guarded([&] {
      aires::fitghf(*bodata0, *eodata0, depths, nallch, weights, *ws, *minnmax, *nminratio, *bodataeff,
                    *eodataeff, *nmax, *xmax, *x0, *lambda, *sqsum, *irc);
    });
  }


  // injpos and uprim are references to arrays of three and cannot be null, so only the six
  // pointers are tested.
  void
  AiresWrapper::speistart(int* const showerno, double* const primener, double (&injpos)[3], double* const xvinj,
                          double* const zground, double* const xvground, double* const dgroundinj,
                          double (&uprim)[3])
  {
    REQUIRE(showerno != 0 && primener != 0 && xvinj != 0 && zground != 0 && xvground != 0 && dgroundinj != 0);
    Guarded([&] {
      aires::speistart(*showerno, *primener, injpos, *xvinj, *zground, *xvground, *dgroundinj, uprim);
    });
  }


  void
  AiresWrapper::speiend(int* const retcode)
  {
    REQUIRE(retcode != 0);
    Guarded([&] { aires::speiend(*retcode); });
  }


  void
  AiresWrapper::spnshowers(int* const totsh, int* const firstsh, int* const lastsh)
  {
    REQUIRE(totsh != 0 && firstsh != 0 && lastsh != 0);
    Guarded([&] { aires::spnshowers(*totsh, *firstsh, *lastsh); });
  }


  void
  AiresWrapper::speimv(int* const mvnew, int* const mvold)
  {
    REQUIRE(mvnew != 0 && mvold != 0);
    Guarded([&] { aires::speimv(*mvnew, *mvold); });
  }


  void
  AiresWrapper::speigetmodnamec(char (&mn)[kModuleTextRoom], int* const mnlen,
                                char (&mnfull)[kModuleFullNameRoom], int* const mnfullen)
  {
    REQUIRE(mnlen != 0 && mnfullen != 0);
    Guarded([&] { aires::speigetmodnamec(mn, *mnlen, mnfull, *mnfullen); });
  }


  void
  AiresWrapper::speigetparsc(char (&parstring)[kModuleTextRoom], int* const pstrlen)
  {
    REQUIRE(pstrlen != 0);
    Guarded([&] { aires::speigetparsc(parstring, *pstrlen); });
  }


  void
  AiresWrapper::speitaskc(char (&taskn)[kTaskNameRoom], int* const tasklen, int* const tver)
  {
    REQUIRE(tasklen != 0 && tver != 0);
    Guarded([&] { aires::speitaskc(taskn, *tasklen, *tver); });
  }


  // Calls sprimnamec; as with crofieldindex, the trailing c is missing from the method's name.
  void
  AiresWrapper::sprimname(char (&pname)[kSpecialNameRoom], int* const pnamelen)
  {
    REQUIRE(pnamelen != 0);
    Guarded([&] { aires::sprimnamec(pname, *pnamelen); });
  }


  void
  AiresWrapper::spinjpoint(int* const csys, double* const x0, double* const y0, double* const z0, int* const tsw,
                           double* const t0beta, int* const irc)
  {
    REQUIRE(csys != 0 && x0 != 0 && y0 != 0 && z0 != 0 && tsw != 0 && t0beta != 0 && irc != 0);
    Guarded([&] { aires::spinjpoint(*csys, *x0, *y0, *z0, *tsw, *t0beta, *irc); });
  }


  void
  AiresWrapper::sp1stint(int* const csys, double* const x1, double* const y1, double* const z1, int* const irc)
  {
    REQUIRE(csys != 0 && x1 != 0 && y1 != 0 && z1 != 0 && irc != 0);
    Guarded([&] { aires::sp1stint(*csys, *x1, *y1, *z1, *irc); });
  }


  void
  AiresWrapper::spaddp0(int* const pcode, double* const pener, int* const csys, double* const ux,
                        double* const uy, double* const uz, double* const pwt, int* const irc)
  {
    REQUIRE(pcode != 0 && pener != 0 && csys != 0 && ux != 0 && uy != 0 && uz != 0 && pwt != 0 && irc != 0);
    Guarded([&] { aires::spaddp0(*pcode, *pener, *csys, *ux, *uy, *uz, *pwt, *irc); });
  }


  // pcode, pener and pwt go down as arrays, n, csys, ldu and irc as single values. uxyz points to
  // the pointer that the library receives, so the caller passes the address of its pointer
  // variable.
  void
  AiresWrapper::spaddpn(int* const n, int* const pcode, double* const pener, int* const csys, int* const ldu,
                        double** const uxyz, double* const pwt, int* const irc)
  {
    // uxyz has to be tested before *uxyz: && stops at the first false operand, so a null outer
    // pointer is not dereferenced.
    REQUIRE(n != 0 && pcode != 0 && pener != 0 && csys != 0 && ldu != 0 && uxyz != 0 && *uxyz != 0 &&
            pwt != 0 && irc != 0);
    Guarded([&] { aires::spaddpn(*n, pcode, pener, *csys, *ldu, *uxyz, pwt, *irc); });
  }


  void
  AiresWrapper::spaddnull(double* const pener, double* const pwt, int* const irc)
  {
    REQUIRE(pener != 0 && pwt != 0 && irc != 0);
    Guarded([&] { aires::spaddnull(*pener, *pwt, *irc); });
  }


  int
  AiresWrapper::nuclcode(int* const z, int* const n, int* const irc)
  {
    REQUIRE(z != 0 && n != 0 && irc != 0);
    return Guarded([&] { return aires::nuclcode(*z, *n, *irc); });
  }


  void
  AiresWrapper::nucldecode(int* const ncode, int* const z, int* const n, int* const a)
  {
    REQUIRE(ncode != 0 && z != 0 && n != 0 && a != 0);
    Guarded([&] { aires::nucldecode(*ncode, *z, *n, *a); });
  }


  // Nothing to check or capture here, yet Guarded still stands around the call so that a fatal
  // report leaves as the framework's exception.
  double
  AiresWrapper::urandom()
  {
    return Guarded([] { return aires::urandom(); });
  }


  double
  AiresWrapper::grandom()
  {
    return Guarded([] { return aires::grandom(); });
  }


  void
  AiresWrapper::raninit(double* const seed)
  {
    REQUIRE(seed != 0);
    Guarded([&] { aires::raninit(*seed); });
  }

}
