/*
 * Reads particle records from a compressed file and hands a record out once for each saved
 * observing level it crossed, with position and time moved to that level. getlgtinit must run
 * first; it finds the field positions and the level altitudes. getlgtrecord then gets the record
 * and its next level from getlgtrecord0 and does the geometry. The position in this sequence lives
 * in the global getlgt records, so only one file can be read this way at a time. The level
 * geometry is rebuilt when a record with return code 1 brings new primary angles, and the particle
 * records after it depend on that.
 */
#include <io/AiresLibrary/libutils.h>
#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciomgr0.h>
#include <io/AiresLibrary/cioh1info.h>
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/particles.h>

#include <algorithm>
#include <cmath>

using namespace std;

namespace aires {

  // State kept between calls: c0 the progress through the crossed levels, c1 the saved copy of the
  // record, c2 the field positions, c3 the geometry per level, c4 the shower axis and its end
  // heights, c5 the point and direction being carried.
  getlgt_c0_t getlgt_c0;
  getlgt_c1_t getlgt_c1;
  getlgt_c2_t getlgt_c2;
  getlgt_c3_t getlgt_c3;
  getlgt_c4_t getlgt_c4;
  getlgt_c5_t getlgt_c5;

  namespace {

    const double kEarthRadius = 6370949;
    // The inverse of the speed of light: a path in metres times this is the travel time of light
    // in nanoseconds.
    const double kNanosecondsPerMetre = 3.3356409519815204;
    const double kDegree = M_PI / 180;
    // 512 * 512, the place just above the two base-512 level numbers in a crossing key.
    const int kUpward = 262144;
    const int kLevelBase = 512;
    const int kFirstSpecialCode = 80;
    const int kFieldMissing = 8;
    const int kPhoton = 1;


    /// The mass of a particle code in GeV; 0 when the code has none.
    double
    Mass(const int code)
    {
      // The table starts at code -31, so code -31 reads entry 0 and code 31 reads entry 62.
      if (code >= -31 && code <= 31)
        return pcledata_c.mass[code + 31];
      // A negative table entry comes back as 0, which PlaceRecord treats as having no mass.
      if (code >= kFirstNucleusCode && code <= kLastNucleusCode)
        return max(0.0, nucdata0.mass[code - kFirstNucleusCode]);
      return 0;
    }


    /// A position of a returned list that a read of the caller's room holds.
    bool
    Within(const int position, const int room)
    {
      // Positions count from 1, so the 0 that FieldIndex gives for an absent field fails here.
      return position >= 1 && position <= room;
    }


    /// A level of the level geometry.
    bool
    IsLevel(const int level)
    {
      // Guards the per-level arrays, which are indexed with level - 1.
      return level >= 1 && level <= min(getlgt_c3.nlevels, kMaxCrossedLevels);
    }


    // The position of a named field, counted from 1, or 0 when the lookup returns any nonzero
    // code.
    int
    FieldIndex(const int channel, const int rectype, const CField& name, const int vrb)
    {
      int datype = 0;
      int irc = 0;
      const int index = crofieldindex(channel, rectype, name, vrb, datype, irc);
      return irc == 0 ? index : 0;
    }


    /// The particle's direction and speed and the record's point, at the
    /// first crossing of a record handed out at other levels.
    void
    PlaceRecord(const int channel, const int* const intfields, const double* const realfields)
    {
      // Cleared so that the later levels of the same record reuse getlgt_c5 instead of computing
      // it again.
      getlgt_c0.firstcrossing = 0;
      const getlgt_c2_t& at = getlgt_c2;
      double* const u = getlgt_c5.direction;
      const double d = getlgt_c0.direction;
      if (at.hasdirection) {
        const double dx = realfields[at.dirx - 1];
        const double dy = realfields[at.diry - 1];
        u[0] = dx;
        u[1] = dy;
        // The third component follows from unit length and the sign of d. The clamp keeps the root
        // real when rounding in the stored components lifts their squares above 1.
        u[2] = d * sqrt(max(0.0, 1 - dx * dx - dy * dy));
      } else
        for (int i = 0; i < 3; ++i)
          u[i] = d * getlgt_c4.axis[i];

      // The speed of light stays in force for photons, for codes without a mass and when the
      // energy cannot be used.
      getlgt_c5.timepermetre = kNanosecondsPerMetre;
      const int code = intfields[at.pcode - 1];
      const double mass = Mass(code);
      if (at.energyusable && code != kPhoton && mass > 0) {
        // The field holds a logarithm, so multiplying by the log of its base and taking exp
        // recovers the energy. It counts as kinetic: an energy equal to the mass gives gamma 2,
        // beta 0.866 and about 3.85 ns per metre.
        const double energy = exp(cio2_lbc.lnlogbase[channel - 1] * realfields[at.energy - 1]);
        const double gamma = 1 + energy / mass;
        const double beta = sqrt(1 - 1 / (gamma * gamma));
        // An energy tiny against the mass rounds gamma to 1 and beta to 0, which must not be
        // divided by.
        if (beta > 0)
          getlgt_c5.timepermetre = kNanosecondsPerMetre / beta;
      }

      const getlgt_c3_t& g = getlgt_c3;
      // The stored coordinates are relative to the axis at the last crossed level. Adding that
      // level's axis point and time shift gives values common to all levels, and z comes from its
      // tangent plane.
      const int L = getlgt_c0.lastlevel - 1;
      const double x = realfields[at.x - 1];
      const double y = realfields[at.y - 1];
      getlgt_c5.x = x + g.xaxis[L];
      getlgt_c5.y = y + g.yaxis[L];
      getlgt_c5.t = realfields[at.time - 1] + g.tshift[L];
      getlgt_c5.z = g.zaxis[L] + g.mx[L] * x + g.my[L] * y;
    }


    /// Position and time of the record carried along its direction to the
    /// tangent plane of level level.
    void
    CarryToLevel(const int level, double* const realfields)
    {
      const getlgt_c3_t& g = getlgt_c3;
      const getlgt_c5_t& p = getlgt_c5;
      const double* const u = p.direction;
      const int K = level - 1;
      const double x = p.x - g.xaxis[K];
      const double y = p.y - g.yaxis[K];
      // The signed path s puts the point p + s * u on the plane z = zaxis + mx * x + my * y, with
      // x and y measured from the axis of the target level. For a flat plane at 1000 m and a
      // record at 400 m going straight down, s is -600: the record is carried backwards and its
      // time gets earlier.
      const double s = (g.zaxis[K] - p.z + g.mx[K] * x + g.my[K] * y) / (u[2] - g.mx[K] * u[0] - g.my[K] * u[1]);
      realfields[getlgt_c2.x - 1] = u[0] * s + x;
      realfields[getlgt_c2.y - 1] = u[1] * s + y;
      realfields[getlgt_c2.time - 1] = s * p.timepermetre + p.t - g.tshift[K];
    }

  }


  void
  olcrossed(const int& olkey, int& updown, int& firstol, int& lastol)
  {
    // The key is firstol + 512 * lastol, plus 262144 for upward motion. For example 263685 =
    // 262144 + 512 * 3 + 5 gives firstol 5, lastol 3 and updown 1.
    firstol = olkey % kLevelBase;
    lastol = (olkey / kLevelBase) % kLevelBase;
    updown = olkey >= kUpward ? 1 : -1;
  }


  void
  olcrossedu(const int& olkey, const double& ux, const double& uy, double& uz, int& firstol, int& lastol)
  {
    int updown = 0;
    olcrossed(olkey, updown, firstol, lastol);
    // ux and uy fix only the size of uz; the sign comes from the key. fabs keeps the root real if
    // rounding makes the difference slightly negative.
    uz = updown * sqrt(fabs(1 - ux * ux - uy * uy));
  }


  void
  olcoord(const int& nobslev, const double* const olzv, const double& groundz, const double& injz,
          const double& zenith, const double& azimuth, double* const xaxis, double* const yaxis,
          double* const zaxis, double* const tshift, double* const mx, double* const my, int& irc)
  {
    // The ground must not lie below -200 m and must lie below the injection height. Otherwise irc
    // is 5 and the output arrays keep their old contents.
    if (groundz < -200 || groundz >= injz) {
      irc = 5;
      return;
    }
    const double sinz = sin(zenith * kDegree);
    const double cosz = cos(zenith * kDegree);
    const double cosa = cos(azimuth * kDegree);
    const double sina = sin(azimuth * kDegree);
    const double G = kEarthRadius + groundz;
    // Distance along the axis from the ground point to altitude h above a spherical Earth, from
    // the triangle with the Earth's centre. It is 0 for h = groundz, and for a vertical axis it is
    // simply h - groundz.
    const auto along = [&](const double h) {
      const double r = (kEarthRadius + h) / G;
      return G * (sqrt(r * r - sinz * sinz) - cosz);
    };
    const double zinj = groundz + along(injz) * cosz;
    for (int i = 0; i < nobslev; ++i) {
      const double l = along(olzv[i]);
      const double rho = l * sinz;
      xaxis[i] = rho * cosa;
      yaxis[i] = rho * sina;
      zaxis[i] = l * cosz + groundz;
      // Time light needs along the axis from injection to this level. Dividing by cosz turns the
      // height difference into path length: at 60 degrees, 1000 m of height are 2000 m of path,
      // about 6671 ns.
      tshift[i] = kNanosecondsPerMetre * (zinj - zaxis[i]) / cosz;
      // Slopes of the plane that touches the sphere at the axis point. It is perpendicular to the
      // radius, whose vertical part is measured from the Earth's centre.
      mx[i] = -xaxis[i] / (zaxis[i] + kEarthRadius);
      my[i] = -yaxis[i] / (zaxis[i] + kEarthRadius);
    }
    irc = 0;
  }


  // Tells whether pcode is a special particle and gives its label, counted from 1, or 0 if it is
  // not.
  bool
  crospcode(const int& pcode, int& splabel)
  {
    const int highest = kFirstSpecialCode - 1 + escpcles_c0.count;
    const bool ready = cio0_c.readymarker >= kSystemReady;
    if (ready && cio2_pdc.system > 1) {
      // With 3 special particles highest is 82, so here codes -99999 to -99997 become labels 1 to
      // 3; in the other branch codes 80 to 82 do. With none defined both ranges are empty.
      if (pcode >= -99999 && pcode <= highest - 100079) {
        splabel = pcode + 100000;
        return true;
      }
    } else if (pcode >= kFirstSpecialCode && pcode <= highest) {
      splabel = pcode - (kFirstSpecialCode - 1);
      return true;
    }
    splabel = 0;
    return false;
  }


  void
  getlgtinit(const int& channel, const int& vrb, int& irc)
  {
    // Forces the first call of getlgtrecord0 to read from the file.
    getlgt_c0.fetch = 1;
    getlgt_c0.extrapolate = 0;
    getlgt_c0.firstcrossing = 0;
    getlgt_c2_t& at = getlgt_c2;
    // A missing field does not fail here; its position stays 0 and is tested when records are
    // read.
    at.obslevels = FieldIndex(channel, 0, "Observing levels", vrb);
    at.time = FieldIndex(channel, 0, "Crossing time", vrb);
    at.x = FieldIndex(channel, 0, "X coordinate", vrb);
    at.y = FieldIndex(channel, 0, "Y coordinate", vrb);
    at.pcode = FieldIndex(channel, 0, "Particle code", vrb);
    at.primzenith = FieldIndex(channel, 1, "Primary zenith", vrb);
    at.primazimuth = FieldIndex(channel, 1, "Primary azimuth", vrb);
    // Direction and energy are optional. Without both components the shower axis serves as
    // direction, and without a usable energy the particle moves at the speed of light.
    at.dirx = FieldIndex(channel, 0, "Direction of motion (x component)", 0);
    at.hasdirection = at.dirx > 0;
    at.diry = FieldIndex(channel, 0, "Direction of motion (y component)", 0);
    at.hasdirection = at.hasdirection && at.diry > 0;
    at.energy = FieldIndex(channel, 0, "Energy", 0);
    // the speed needs the library's own particle codes
    at.energyusable = at.energy > 0 && cio2_pdc.system == 0;

    int nrtype = 0;
    int nints[kRecordTypes] = { };
    int nreals[kRecordTypes] = { };
    crorecstruct(channel, nrtype, nints, nreals, irc);
    if (irc != 0)
      return;
    // One count serves both saved arrays, so it is the larger of the integer and real field counts
    // of record type 0.
    const int fields = max(nints[0], nreals[0]);
    if (fields > kSavedFields) {
      irc = kNoSavingRoom;
      // The severity is at least 3. A vrb of 4 or more makes errprint stop the run with an
      // exception, so irc then never reaches the caller.
      if (vrb > 0)
        errprint(0, "*", max(vrb, 3), "getlgtinit", "Not enough space to save particle data.", 0, nullptr, 0,
                 nullptr, " ");
      return;
    }
    getlgt_c1.nfields = max(0, fields);
    irc = 0;
    // Kept for olcoord, which runs again whenever new primary angles arrive.
    getlgt_c4.groundz = initd1_c.realrecord[9][0];
    getlgt_c4.injz = initd1_c.realrecord[7][0];
    double depths[kMaxObservingLevels];
    double altitudes[kMaxObservingLevels];
    int n = 0;
    crooldata(vrb, n, altitudes, depths, irc);
    if (irc != 0)
      return;
    // Levels beyond the capacity of the arrays are dropped here, and IsLevel later refuses them.
    getlgt_c3.nlevels = min(n, kMaxCrossedLevels);
    copy(altitudes, altitudes + getlgt_c3.nlevels, getlgt_c3.altitude);
  }


  bool
  getlgtrecord0(const int& channel, int& level, int& direction, int* const intfields, double* const realfields,
                int& altrec, const int& vrb, int& irc, const int& introom, const int& realroom)
  {
    getlgt_c0_t& state = getlgt_c0;
    getlgt_c1_t& saved = getlgt_c1;
    const int nfields = min(saved.nfields, min(introom, realroom));
    // Replays the saved record at its next level without touching the file. Only level and the
    // fields are written; direction, altrec and irc keep the caller's values.
    if (!state.fetch) {
      level = state.savedlevel[state.index++];
      state.extrapolate = level != state.lastlevel;
      // With three saved levels the read itself returns the first and sets index to 1. The next
      // two calls raise it to 2 and 3, and the last one asks for a new read.
      state.fetch = state.index >= state.nsaved;
      copy(saved.ints, saved.ints + nfields, intfields);
      copy(saved.reals, saved.reals + nfields, realfields);
      return true;
    }

    const bool read = getcrorecord(channel, intfields, realfields, altrec, vrb, irc, introom, realroom);
    // Covers the code 1 that getlgtrecord looks for as well as real failures: there is no crossing
    // to report, so nothing may be extrapolated.
    if (irc != 0) {
      direction = -1;
      level = 0;
      state.extrapolate = 0;
      return read;
    }
    // a file without the fields the reader needs is not read through them
    const getlgt_c2_t& at = getlgt_c2;
    if (!Within(at.obslevels, introom) || saved.nfields > min(introom, realroom)) {
      irc = kFieldMissing;
      return false;
    }
    olcrossed(intfields[at.obslevels - 1], state.direction, state.firstlevel, state.lastlevel);
    direction = state.direction;
    // A single crossed level is handed out as read, without asking olsavemarked, and fetch stays
    // set.
    if (state.firstlevel == state.lastlevel) {
      state.extrapolate = 0;
      level = state.firstlevel;
      return read;
    }

    const int step = state.lastlevel > state.firstlevel ? 1 : -1;
    state.nsaved = 0;
    // The end test sits at the bottom so that the last level is examined too, whichever way the
    // levels run. The list keeps the order of crossing.
    for (int k = state.firstlevel; ; k += step) {
      if (olsavemarked(k, vrb, irc) && state.nsaved < kMaxCrossedLevels)
        state.savedlevel[state.nsaved++] = k;
      if (k == state.lastlevel)
        break;
    }
    if (state.nsaved == 0) {
      irc = kNoSavedLevel;
      if (vrb > 0)
        errprint(0, "*", max(vrb, 3), "getlgtrecord0", "No saved level associated with particle record.", 0,
                 nullptr, 0, nullptr, " ");
      return false;
    }
    // Saved before getlgtrecord changes the caller's fields, so every level starts from the values
    // as read. The room check above and the one in getlgtinit cover these copies.
    copy(intfields, intfields + saved.nfields, saved.ints);
    copy(realfields, realfields + saved.nfields, saved.reals);
    level = state.savedlevel[0];
    state.index = 1;
    state.firstcrossing = 1;
    // At the last crossed level the stored position already applies.
    state.extrapolate = level != state.lastlevel;
    state.fetch = state.nsaved <= 1;
    return read;
  }


  bool
  getlgtrecord(const int& channel, int& level, int& direction, int* const intfields, double* const realfields,
               int& altrec, const int& vrb, int& irc, const int& introom, const int& realroom)
  {
    const bool read = getlgtrecord0(channel, level, direction, intfields, realfields, altrec, vrb, irc, introom,
                                    realroom);
    const getlgt_c2_t& at = getlgt_c2;
    if (getlgt_c0.extrapolate) {
      // PlaceRecord and CarryToLevel index with these positions and levels without checks of their
      // own, so all of them are tested here.
      const bool placeable = IsLevel(getlgt_c0.lastlevel) && IsLevel(level) && Within(at.x, realroom) &&
        Within(at.y, realroom) && Within(at.time, realroom) && Within(at.pcode, introom) &&
        (!at.hasdirection || (Within(at.dirx, realroom) && Within(at.diry, realroom))) &&
        (!at.energyusable || Within(at.energy, realroom));
      if (!placeable) {
        irc = kNoSavedLevel;
        return false;
      }
      // Must come before CarryToLevel, which overwrites the x, y and time that PlaceRecord reads.
      if (getlgt_c0.firstcrossing)
        PlaceRecord(channel, intfields, realfields);
      CarryToLevel(level, realfields);
    } else if (read && irc == 1 && Within(at.primzenith, realroom) && Within(at.primazimuth, realroom)) {
      getlgt_c3_t& g = getlgt_c3;
      const double zenith = realfields[at.primzenith - 1];
      const double azimuth = realfields[at.primazimuth - 1];
      int rc = 0;
      olcoord(g.nlevels, g.altitude, getlgt_c4.groundz, getlgt_c4.injz, zenith, azimuth, g.xaxis, g.yaxis,
              g.zaxis, g.tshift, g.mx, g.my, rc);
      // Unit vector along the axis, pointing up from the ground. PlaceRecord multiplies it by the
      // direction of motion, -1 for downward.
      getlgt_c4.axis[0] = sin(zenith * kDegree) * cos(azimuth * kDegree);
      getlgt_c4.axis[1] = sin(zenith * kDegree) * sin(azimuth * kDegree);
      getlgt_c4.axis[2] = cos(zenith * kDegree);
    }
    return read;
  }

}
