#ifndef _aires_SpecialInterchange_h_
#define _aires_SpecialInterchange_h_

// The two files through which an external module and the simulation
// program exchange a special primary (speilib.h), as record sequences of
// unformatted files (RecordReader.h). Their names are the simulation
// program's and they lie in the working directory:
//
// - the module's input file, written by the simulation program with the
//   shower and the program's input state (head "--- AIRES spii ---"),
//   and rewritten at the end with the state handed back (head
//   "--- AIRES spio ---");
// - the particle file, written by the module: its head, the shower
//   counter, then injection-point and particle records and an end record.

namespace aires {

  extern const char kModuleInputFile[];      // "_AIRESSpecialParticle_.M2SFile"
  extern const char kParticleFile[];         // "_AIRESSpecialParticle_.S2MFile"

  const int kModuleInputStream = 90;
  const int kParticleStream = 91;

  /// The integer that opens the particle file's injection-point and end
  /// records (a particle record opens with its particle code).
  const int kInjectionRecord = -900000;
  const int kEndRecord = -999999;

  enum ModuleInputOutcome {
    eModuleInputRead,
    eModuleInputFailed,        // cannot be opened or read, or a count beyond its room
    eModuleInputBadHead        // not a module input file
  };

  /// What the input file gives besides the records it fills.
  struct ModuleShower {
    double xvinj;              // injection depth
    double zground;            // ground altitude
    double xvground;           // ground depth
  };

  /// Reads the module's input file whole. Only a file read to its end and
  /// sound replaces the records it carries (the special-primary records,
  /// task and user, run control, variables, global variables, atmosphere,
  /// random generator, primaries, input parameters, sites); otherwise every
  /// record stays as it was.
  ModuleInputOutcome ReadModuleInput(ModuleShower& shower);

  /// Creates (or replaces) the particle file on kParticleStream and writes
  /// its head, the shower counter and an injection-point record of the
  /// current point; the file stays open. 0, or the system's error number
  /// (the stream then closed).
  int StartParticleFile();

  /// One record of the particle file: an integer and five reals. 0, or the
  /// system's error number.
  int WriteParticleRecord(int key, double a, double b, double c, double d, double e);

  /// Writes the end record and closes the particle file. 0, or the
  /// system's error number.
  int EndParticleFile();

  /// Replaces the module's input file with the state handed back, written
  /// whole under a private name beside it first, so that the file is
  /// either the old one or the complete new one. 0, or the system's error
  /// number.
  int WriteReturnedState(int retcode);

}

#endif
