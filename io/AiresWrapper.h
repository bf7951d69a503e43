#ifndef _io_AiresWrapper_h_
#define _io_AiresWrapper_h_

namespace io {

  /**
    The one door between the AIRES reader and the AIRES library: static
    functions only, each calling one entry point of the library with the
    library's arguments.

    The AIRES library keeps all of its state process-wide (its start-up, the
    channels of the open files, the input data of the file opened last, the
    message table, the fit's work area) and guards none of it: use it, and
    every AIRES file, from one thread at a time. The layer's own start-up
    flag and open-file count are process-wide too:
    - the library starts up once, at the first ciorinit of the process;
      later calls (also after a shutdown) are not passed on;
    - every successful opencrofilec is counted and every cioclose1 takes one
      off, so that ciorshutdown reaches the library only when no file
      opened here is still open.

    A fatal report of the library, which would end a program of the
    library's own, raises utl::IOFailureException with the report's text.
    A null pointer argument is a programming error: it raises
    utl::IOFailureException naming the arguments that must not be null.

    Arrays that the library fills to a size of its own are taken as arrays
    of that size; record reads take the room of the caller's two lists.
  */
  class AiresWrapper {
  public:
    /// Sizes of the library's fixed arrays.
    static const int kInputIntegers = 15;
    static const int kInputReals = 37;
    static const int kMaxPrimaries = 32;
    static const int kMaxObservingLevels = 512;
    static const int kRecordTypes = 9;
    static const int kTaskNameRoom = 65;
    static const int kDateRoom = 21;
    static const int kParameterTextRoom = 257;
    static const int kModuleTextRoom = 177;
    static const int kModuleFullNameRoom = 513;
    static const int kSpecialNameRoom = 17;

    // --- start-up, opening and closing ---------------------------------

    static void ciorinit(int* inilevel, int* codsys, int* vrb, int* irc);
    /// Passed on only while no file opened here is open.
    static void ciorshutdown();
    /// Closes every channel; no file is counted open afterwards.
    static void cioclose();
    static void cioclose1(int* channel);
    /// A return code below 2 is an open file (counted); 2 or more is logged
    /// and not counted.
    static void opencrofilec(const char* wdir, const char* filename, int* header1, int* logbase, int* vrb,
                             int* channel, int* irc);

    // --- records -------------------------------------------------------

    static int crofieldindex(int* channel, int* rectype, const char* fieldname, int* vrb, int* datype,
                             int* irc);
    static void crofileinfo(int* channel, int* ouflag, int* vrb, int* irc);
    static int crofileversion(int* channel);
    static bool crogotorec(int* channel, int* recnumber, int* vrb, int* irc);
    static void croheaderinfo(int* ouflag, int* vrb, int* irc);
    static void croreccount(int* channel, int* vrb, int* nrtype, int (&nrec)[kRecordTypes], int* irc);
    static bool crorecfind(int* channel, int* intype, int* vrb, int* infield1, int* rectype);
    static void crorecninfo(int* channel, int* poskey, int* ouflag, int* vrb, int* irc);
    static int crorecnumber(int* channel, int* vrb, int* irc);
    static void crorewind(int* channel, int* vrb, int* irc);
    static bool getcrorectype(int* channel, int* vrb, int* infield1, int* rectype);
    /// intfields and realfields have room for introom and realroom values.
    static bool getcrorecord(int* channel, int* intfields, double* realfields, bool* altrec, int* vrb,
                             int* irc, int introom, int realroom);
    static bool regetcrorecord(int* channel, int* intfields, double* realfields, bool* altrec, int* vrb,
                               int* irc, int introom, int realroom);
    /// getcrorecords of the records after record number before, the
    /// channel put there first only when another read moved it (crorecnumber,
    /// then crogotorec): a reader walking a channel that others share pays
    /// one call for a run of records. rows of introom integers and realroom
    /// reals; the number of rows read, 0 when none could be.
    static int getcrorecordsafter(int* channel, int before, int rows, int* intfields, double* realfields,
                                  bool* altrec, int* vrb, int* irc, int introom, int realroom);
    static int thisairesversion();

    // --- input data ----------------------------------------------------

    static void croheader1info(int* ouflag);
    static void croinputdata0(int (&intdata)[kInputIntegers], double (&realdata)[kInputReals],
                              int (&shprimcode)[kMaxPrimaries], double (&shprimwt)[kMaxPrimaries]);
    static void crooldata(int* vrb, int* nobslev, double (&olzv)[kMaxObservingLevels],
                          double (&oldepth)[kMaxObservingLevels], int* irc);
    static bool olsavemarked(int* obslev, int* vrb, int* irc);
    static bool crospcode(int* pcode, int* splabel);
    /// taskname and startdate receive NUL-terminated texts.
    static void crotaskidc(char (&taskname)[kTaskNameRoom], int* namelen, int* taskversion,
                           char (&startdate)[kDateRoom]);
    static int getinpintc(const char* dirname);
    static double getinprealc(const char* dirname);
    static void getinpstringc(const char* dirname, char (&value)[kParameterTextRoom], int* slen);
    static bool getinpswitchc(const char* dirname);

    // --- observing levels, depths and the profile fit ------------------

    static void olcoord(int* nobslev, double* olzv, double* groundz, double* injz, double* zenith,
                        double* azimuth, double* xaxis, double* yaxis, double* zaxis, double* tshift,
                        double* mx, double* my, int* irc);
    static void olcrossed(int* olkey, int* updown, int* firstol, int* lastol);
    static void olcrossedu(int* olkey, double* ux, double* uy, double* uz, int* firstol, int* lastol);
    static void olv2slant(int* nobslev, double* olxv, double* Xv0, int* zendis, double* zen1, double* zen2,
                          double* groundz, double* olxs);
    static double xslant(double* Xvert, double* Xv0, double* cozenith, double* zground);
    static void fitghf(int* bodata0, int* eodata0, double* depths, double* nallch, double* weights, int* ws,
                       double* minnmax, double* nminratio, int* bodataeff, int* eodataeff, double* nmax,
                       double* xmax, double* x0, double* lambda, double* sqsum, int* irc);

    // --- the special-primary interface of external modules ------------

    static void speistart(int* showerno, double* primener, double (&injpos)[3], double* xvinj, double* zground,
                          double* xvground, double* dgroundinj, double (&uprim)[3]);
    static void speiend(int* retcode);
    static void spnshowers(int* totsh, int* firstsh, int* lastsh);
    static void speimv(int* mvnew, int* mvold);
    /// The texts are NUL-terminated.
    static void speigetmodnamec(char (&mn)[kModuleTextRoom], int* mnlen, char (&mnfull)[kModuleFullNameRoom],
                                int* mnfullen);
    static void speigetparsc(char (&parstring)[kModuleTextRoom], int* pstrlen);
    static void speitaskc(char (&taskn)[kTaskNameRoom], int* tasklen, int* tver);
    static void sprimname(char (&pname)[kSpecialNameRoom], int* pnamelen);
    static void spinjpoint(int* csys, double* x0, double* y0, double* z0, int* tsw, double* t0beta, int* irc);
    static void sp1stint(int* csys, double* x1, double* y1, double* z1, int* irc);
    static void spaddp0(int* pcode, double* pener, int* csys, double* ux, double* uy, double* uz, double* pwt,
                        int* irc);
    /// uxyz is the address of the caller's table of n directions (ldu
    /// values apart), handed to the library as it is.
    static void spaddpn(int* n, int* pcode, double* pener, int* csys, int* ldu, double** uxyz, double* pwt,
                        int* irc);
    static void spaddnull(double* pener, double* pwt, int* irc);

    // --- particle codes and random numbers -----------------------------

    static int nuclcode(int* z, int* n, int* irc);
    static void nucldecode(int* ncode, int* z, int* n, int* a);
    static double urandom();
    static double grandom();
    static void raninit(double* seed);

  private:
    AiresWrapper() = delete;

    static bool fInitialised;
    static unsigned int fNumberOfOpenFiles;
  };

}

#endif
