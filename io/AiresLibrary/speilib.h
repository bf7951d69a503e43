#ifndef _aires_speilib_h_
#define _aires_speilib_h_

// The side of an external module that takes over the first stage of a
// shower whose primary is a special particle. The simulation program
// leaves the shower's parameters and its whole input state in the file
// "_AIRESSpecialParticle_.M2SFile" of the working directory; the module
// reads it (speistart), writes the particles leaving the first stage into
// "_AIRESSpecialParticle_.S2MFile" (spaddp0, spaddpn, spaddnull, with the
// injection point of spinjpoint), and hands changed state back in the
// first file (speiend). The files are laid out in SpecialInterchange.h.
//
// Frames: the simulation frame, in which the file gives the default
// injection point P0 and the primary direction u, and the shower frame of
// the special primary, with its origin at P0 and u as its third axis; a
// csys argument says in which one a routine's input is (0 simulation
// frame, 1 shower frame).
//
// These records, like all of the library's state, are process-wide, and
// the particle file is one file shared by all calls from speistart to
// speiend: the library must not be used from two threads at once.

#include <io/AiresLibrary/Field.h>

namespace aires {

  /// Set-up marker of spei_c0 once speistart has succeeded.
  const int kSpeiReady = 7438715;
  const int kSpeiTextLength = 1024;
  const int kSpecialIntVariables = 12;
  const int kSpecialRealVariables = 50;
  /// The largest module version a module may give itself.
  const int kMaxModuleVersion = 759375;

  struct spei_c0_t {
    int marker;                              // kSpeiReady once set up
    int check;                               // handed back unchanged
    int moduleversion;
    int simversion;                          // of the simulation program
    int modnameend;                          // positions in text, 0 = empty
    int fullnameend;
    int parsend;
    FixedText<16> primaryname;
    /// Module name, full module name, parameter string, one after another.
    FixedText<kSpeiTextLength> text;
  };

  struct spei_s0_t {
    double energy;                           // GeV
    double timeoffset;                       // in length units (c t, m)
    double p0[3];                            // default injection point
    double fourth;
    double u[3];                             // primary direction
    int unused;
  };

  /// The shower frame's axes in the simulation frame: e1 = (e1x, e1y, 0),
  /// e2, and e3 = u.
  struct spei_csc_t {
    double e1x, e1y;
    double e2x, e2y, e2z;
    double e3x, e3y, e3z;
  };

  struct spei_c1_t {
    double x, y, z, t;                       // current injection point, time
    double x1, y1, z1;                       // first interaction
    /// 0 none, 1 whole point, 2 or 3 the third coordinate only.
    int firstkind;
  };

  struct spei_c2_t {
    double etotal;                           // sum of energy x weight written
    double allowance;                        // 1.004 x primary energy
    int count;                               // particle records written
  };

  /// Variables exchanged with the simulation program; variable i at [i - 1].
  struct kernelspecial_c_t {
    double realvar[kSpecialRealVariables];
    int intvar[kSpecialIntVariables];
    int nint;                                // in use
    int nreal;
    int record;                              // logical: variables recorded
  };

  struct speimisc_c_t {
    int intcapacity;                         // at most kSpecialIntVariables
    int realcapacity;                        // at most kSpecialRealVariables
  };

  struct auxsh_c_t {
    int showercounter;
  };

  extern spei_c0_t spei_c0;
  extern spei_s0_t spei_s0;
  extern spei_csc_t spei_csc;
  extern spei_c1_t spei_c1;
  extern spei_c2_t spei_c2;
  extern kernelspecial_c_t kernelspecial_c;
  extern speimisc_c_t speimisc_c;
  extern auxsh_c_t auxsh_c;

  /// Reads the module's input file, opens the particle file with its head
  /// and the default injection point, and hands out the shower: its
  /// number, primary energy, P0, injection depth, ground altitude and
  /// depth, the distance from the ground point below P0 to P0, and u. A
  /// file that cannot be read whole and sound (its outputs then
  /// untouched) or a particle file that cannot be written is a fatal
  /// report.
  void speistart(int& showerno, double& primener, double (&injpos)[3], double& xvinj,
                 double& zground, double& xvground, double& dgroundinj, double (&uprim)[3]);

  /// Ends the particle file and hands the state back in the input file
  /// with retcode; a file that cannot be written whole is a fatal report.
  void speiend(const int& retcode);

  // Queries; before speistart has succeeded each reports so (severity 3)
  // and gives its zero outputs, leaving text fields untouched.
  void spnshowers(int& totsh, int& firstsh, int& lastsh);
  void sprimname(const Field& pname, int& pnamelen);
  void speigetpars(const Field& parstring, int& pstrlen);
  void speigetmodname(const Field& mn, int& mnlen, const Field& mnfull, int& mnfullen);
  void speitask(const Field& taskn, int& tasklen, int& tver);
  int spsimprogversion();
  /// mvold receives the module version; mvnew 1 to kMaxModuleVersion
  /// replaces it, 0 leaves it, anything else is refused with a report.
  void speimv(const int& mvnew, int& mvold);

  // Variables, index from 1: irc 0, or 3 (get: not in use, value 0) and 8
  // (set: beyond the capacity).
  void speigetintvar(const int& index, int& value, int& irc);
  void speisetintvar(const int& index, const int& value, int& irc);
  void speigetrealvar(const int& index, double& value, int& irc);
  void speisetrealvar(const int& index, const double& value, int& irc);
  void sprecordvars(const int& flag);
  bool sprecordvarenabled();

  /// The injection point (csys 0 or 1) and its time: tsw 0 t0beta a time
  /// in ns, tsw 1 a speed in units of c (0 < beta <= 1) over the distance
  /// from P0 along u. Written when it differs from the last one written.
  /// irc 0, 12 (bad speed), 14 (bad tsw), 16 (bad csys).
  void spinjpoint(const int& csys, const double& x0, const double& y0, const double& z0,
                  const int& tsw, const double& t0beta, int& irc);
  /// The first interaction point, kept until speiend: csys 0 or 1 the
  /// whole point, 11 or 12 its third coordinate only. irc 0 or 16.
  void sp1stint(const int& csys, const double& x1, const double& y1, const double& z1, int& irc);

  /// One particle of a direction (not necessarily of unit length) in the
  /// frame of csys. irc 0, 9 (weight below 1), 8 (energy not positive),
  /// 5 (no direction), 16 (bad csys): then nothing is written.
  void spaddp0(const int& pcode, const double& pener, const int& csys, const double& ux,
               const double& uy, const double& uz, const double& pwt, int& irc);
  /// n particles; particle i's direction is uxyz[(i - 1) * ldu ..] (three
  /// reals, a negative ldu counts as 0), normalised in place and, with
  /// csys 1, turned into the simulation frame in place. The first particle
  /// failing spaddp0's tests ends the call with its code, nothing written.
  void spaddpn(const int& n, const int* pcode, const double* pener, const int& csys,
               const int& ldu, double* uxyz, const double* pwt, int& irc);
  /// A null particle (code 0) along u. irc 0, 9 or 8.
  void spaddnull(const double& pener, const double& pwt, int& irc);

  /// Shower frame to simulation frame: X = P0 + x e1 + y e2 + z e3.
  void isas2as(const double& x, const double& y, const double& z, double& X, double& Y, double& Z);

}

#endif
