#ifndef _io_FillShowerSimData_h_
#define _io_FillShowerSimData_h_

namespace evt {
  class ShowerSimData;
}

namespace io {

  struct CONEXHeader;
  class CONEXShower;

  /**
    Fills a simulated shower from one CONEX header and shower entry:
    primary, energy, arrival direction, energy cut-offs, longitudinal
    profiles, calorimetric energy, depth of first interaction and the
    six-parameter Gaisser-Hillas description.

    conexFileVersion is the file's output version, which decides which
    entry members hold data. xShift, a slant depth in internal units, is
    added to every depth of the shower. Profiles and Gaisser-Hillas
    parameters the shower already has are kept; scalars are overwritten.

    An unknown primary code, or a shower whose bin count does not fit its
    arrays, raises io::CONEXIOException.
  */
  void FillShowerSimData(const CONEXHeader& conexHeader, const CONEXShower& conexShower,
                         float conexFileVersion, evt::ShowerSimData& shower,
                         double xShift);

}

#endif
