// Observing levels: crossing keys, the shower axis at the levels, slant
// depths, and longitudinal particle records handed out level by level.

#include "CompressedFileFixture.h"

#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/cioh1info.h>
#include <io/AiresLibrary/libutils.h>
#include <io/AiresLibrary/particles.h>
#include <io/AiresLibrary/xutils.h>

#include <cmath>

using namespace aires;
using namespace testdata;
using namespace std;

namespace {

  // Radius in metres of the sphere at altitude zero. Its centre lies at z = -kRadius, so a level
  // at altitude a is the sphere of radius kRadius + a about that point.
  const double kRadius = 6370949;
  // The inverse of the speed of light, 1e9 / 299792458.
  const double kNsPerMetre = 3.3356409519815204;

  double
  Cos(const double degrees)
  {
    return cos(degrees * M_PI / 180);
  }


  /// A longitudinal particle file: particles with their crossing key,
  /// position, time and direction; the ground layout's shower records.
  AiresHeader
  Longitudinal(const vector<bool>& marks)
  {
    AiresHeader header;
    header.extension = ".lgtpcles";
    // The number of levels follows from the marks; marks[i] tells whether level i + 1 is saved.
    header.input.nlevels = int(marks.size());
    header.input.marks = marks;
    AiresRecordType& p = header.layout.types[0];
    p.name = "Longitudinal particle record";
    const int groups[kAiresKinds] = { 1, 1, 1, 2, 0, 0, 0 };
    copy(groups, groups + kAiresKinds, p.groups);
    // The code and the crossing key are the two integer fields; the scaled and the real fields
    // follow them.
    p.intcount = 2;
    p.fields = { { "Particle code" }, { "Observing levels" }, { "Energy (GeV) (log)", 1e-4, -10, true },
                 { "Direction of motion (x component)", 1e-4, -1 }, { "Direction of motion (y component)", 1e-4, -1 },
                 { "X coordinate (m)" }, { "Y coordinate (m)" }, { "Crossing time (ns)" }, { "Particle weight" } };
    header.layout.Complete();
    return header;
  }


  struct Crossing {
    int code = 1;
    // 512 times the last level plus the first, with 262144 added for a particle going up. The
    // default 0 means downward and no level.
    int key = 0;
    double energy = 1;
    double ux = 0;
    double uy = 0;
    double x = 0;
    double y = 0;
    double t = 0;
  };


  void
  AddCrossing(AiresFileWriter& w, const Crossing& c)
  {
    // Stored() takes the field number counted from 1, so energy is 3 and the directions are 4 and
    // 5. These are kept as scaled integers and come back rounded, which is why tests compare with
    // the values read and not with those given here.
    w.AddParticle(c.code, { c.key, w.Stored(0, 3, c.energy), w.Stored(0, 4, c.ux), w.Stored(0, 5, c.uy) },
                  { c.x, c.y, c.t, 1 });
  }


  /// The beginning of a shower of a zenith and an azimuth.
  void
  AddBeginning(AiresFileWriter& w, const double zenith, const double azimuth)
  {
    AiresRecord begin;
    begin.type = 1;
    begin.ints = { 31, 1, w.Stored(1, 4, 1e9), w.Stored(1, 5, zenith), w.Stored(1, 6, azimuth) };
    begin.reals = { 1, 1, 1, 1 };
    begin.dates = { { 2023, 1, 1, 0, 0, 0 } };
    w.Add(begin);
  }


  class ObservingLevels : public CompressedFileTest {
  protected:
    bool
    Next(const int channel)
    {
      // False means no record was handed out, and fIrc then tells the end of the file from a
      // problem.
      return getlgtrecord(channel, fLevel, fDirection, fInts, fReals, fAltrec, 0, fIrc, kFieldRoom, kFieldRoom);
    }

    // Starts at -1, so that a level of 0 in a test must come from the reader.
    int fLevel = -1;
    int fDirection = 0;
  };


  TEST_F(ObservingLevels, CrossingKeys)
  {
    int updown = 0;
    int first = -1;
    int last = -1;
    olcrossed(0, updown, first, last);
    EXPECT_EQ(updown, -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    // The key is 265731: taking off 262144 leaves 3587, which is 7 * 512 + 3.
    olcrossed(262144 + 512 * 7 + 3, updown, first, last);
    EXPECT_EQ(updown, 1);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 7);
    // The largest levels give 262142, still below 262144, so the direction stays downward.
    olcrossed(512 * 511 + 510, updown, first, last);
    EXPECT_EQ(updown, -1);
    EXPECT_EQ(first, 510);
    EXPECT_EQ(last, 511);
    double uz = 0;
    // The third component comes from the unit length, sqrt(1 - 0.36) = 0.8, and takes its sign
    // from the direction in the key.
    olcrossedu(512 * 2 + 1, 0.6, 0, uz, first, last);
    EXPECT_DOUBLE_EQ(uz, -0.8);
    olcrossedu(262144 + 512 * 2 + 1, 0, 0.6, uz, first, last);
    EXPECT_DOUBLE_EQ(uz, 0.8);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
  }


  TEST_F(ObservingLevels, AxisAtTheLevels)
  {
    const double altitudes[3] = { 20000, 5000, 100 };
    double x[3], y[3], z[3], t[3], mx[3], my[3];
    int irc = -1;
    // Code 5 stands for altitudes that do not fit: here a ground that is too low, below a start
    // that is not above the ground.
    olcoord(3, altitudes, -201, 50000, 30, 0, x, y, z, t, mx, my, irc);
    EXPECT_EQ(irc, 5);
    olcoord(3, altitudes, 50000, 50000, 30, 0, x, y, z, t, mx, my, irc);
    EXPECT_EQ(irc, 5);

    // a vertical axis: straight up, a front at the speed of light
    olcoord(3, altitudes, 0, 50000, 0, 0, x, y, z, t, mx, my, irc);
    EXPECT_EQ(irc, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(x[i], 0, 1e-9);
      EXPECT_NEAR(z[i], altitudes[i], 1e-6);
      // Times count from the start of the axis at 50000 m: the level at 20000 m is reached after
      // 30000 m, about 100069 ns.
      EXPECT_NEAR(t[i], kNsPerMetre * (50000 - altitudes[i]), 1e-6);
      EXPECT_NEAR(mx[i], 0, 1e-15);
    }

    // inclined: every crossing lies on its level's sphere, along the axis
    const double zenith = 70;
    const double azimuth = 90;
    const double ground = 50;
    olcoord(3, altitudes, ground, 50000, zenith, azimuth, x, y, z, t, mx, my, irc);
    EXPECT_EQ(irc, 0);
    for (int i = 0; i < 3; ++i) {
      // The distance from the centre of the sphere, so the curvature is tested and not just the
      // altitude above a plane.
      EXPECT_NEAR(hypot(hypot(x[i], y[i]), z[i] + kRadius), kRadius + altitudes[i], 1e-6);
      // An azimuth of 90 degrees puts the axis in the y-z plane, which lets the next checks use y
      // and z only.
      EXPECT_NEAR(x[i], 0, 1e-6);
      // The axis meets the ground at z = ground, so lengths along it are measured from there and
      // not from altitude zero.
      const double along = hypot(y[i], z[i] - ground);
      EXPECT_NEAR(y[i] / along, sin(zenith * M_PI / 180), 1e-12);
      // the tangent plane's slope is the sphere's
      EXPECT_NEAR(my[i], -y[i] / (z[i] + kRadius), 1e-15);
    }
    // the front reaches the lower levels later
    EXPECT_LT(t[0], t[1]);
    EXPECT_LT(t[1], t[2]);
  }


  TEST_F(ObservingLevels, SlantDepths)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    OpenOk(RealFile());
    // the run's first interaction: 7.631 g/cm2 vertical, 37.087 slant
    EXPECT_NEAR(xslant(7.631, 0, Cos(80), 0), 37.087, 0.01);
    // At cosines this near to 1 the plane formula is used, hence the exact comparison: 400 /
    // 0.996. At 0.995 below the curved path is computed, and the result must be close to the plane
    // value but not equal to it.
    EXPECT_EQ(xslant(500, 100, 0.996, 0), 400 / 0.996);
    EXPECT_EQ(xslant(500, 100, 1.0, 0), 400);
    // A horizontal or upward axis, with a cosine of zero or less, gives 0 and not an infinite
    // depth.
    EXPECT_EQ(xslant(500, 100, 0, 0), 0);
    EXPECT_EQ(xslant(500, 100, -0.5, 0), 0);
    const double curved = xslant(500, 100, 0.995, 0);
    EXPECT_NEAR(curved, 400 / 0.995, 0.5);
    EXPECT_NE(curved, 400 / 0.995);
    // Exchanging the two depths only changes the sign.
    EXPECT_EQ(xslant(100, 500, 0.6, 0), -xslant(500, 100, 0.6, 0));
    EXPECT_TRUE(std::isnan(xslant(HUGE_VAL, 100, 0.5, 0)));

    // back from slant to vertical
    for (const double v : { 7.631, 300.0, 1000.0 }) {
      const double s = xslant(v, 0, Cos(75), 1400);
      EXPECT_NEAR(xvfromxs(s, 0, Cos(75), 1400), v, 1e-6 * v);
    }
    // Here the slant path is given in two parts: 30 + 7.087 = 37.087, the slant depth from the
    // first check, which must lead back to 7.631.
    EXPECT_NEAR(xvfromxs(30, 7.087, Cos(80), 0), 7.631, 0.01);
    EXPECT_EQ(xvfromxs(-1, 0, 0.5, 0), 0);
    EXPECT_EQ(xvfromxs(10, 0, 0, 0), 0);
  }


  TEST_F(ObservingLevels, SlantDepthsOfTheLevels)
  {
    SKIP_WITHOUT_SHARED(kRealAiresFile);
    OpenOk(RealFile());
    const double vertical[3] = { 100, 500, 1000 };
    double fixed[3];
    double distributed[3];
    for (const int zendis : { 0, 1, 2 }) {
      // With equal limits of the zenith angle there is nothing to average, so the three kinds of
      // distribution must agree.
      olv2slant(3, vertical, 10, zendis, 40, 40, 0, fixed);
      EXPECT_NEAR(fixed[0], xslant(100, 10, Cos(40), 0), 1e-9);
      // The starting depth of 10 drops out of the difference of two levels.
      EXPECT_NEAR(fixed[2] - fixed[1], xslant(1000, 500, Cos(40), 0), 1e-9);
    }
    // between 20 and 60 degrees: the effective cosines of the distributions
    const double c1 = Cos(20);
    const double c2 = Cos(60);
    // The effective cosine is the inverse of the mean of 1/cos. For angles distributed like the
    // sine this is (c1 - c2) / log(c1 / c2), here about 0.697.
    olv2slant(3, vertical, 0, 1, 20, 60, 0, distributed);
    EXPECT_NEAR(distributed[0], xslant(100, 0, (c1 - c2) / log(c1 / c2), 0), 1e-9);
    // With a sine times cosine distribution the same mean reduces to (c1 + c2) / 2, about 0.720;
    // the expression below is this value written with doubled angles.
    olv2slant(3, vertical, 0, 2, 20, 60, 0, distributed);
    EXPECT_NEAR(distributed[0], xslant(100, 0, (Cos(40) - Cos(120)) / (4 * (c1 - c2)), 0), 1e-9);
  }


  TEST_F(ObservingLevels, RecordsHandedOutAtTheirSavedLevels)
  {
    vector<bool> marks(10, false);
    marks[4 - 1] = marks[7 - 1] = true;
    AiresFileWriter w(Longitudinal(marks));
    AddBeginning(w, 0, 0);
    Crossing photon;
    // Downward from level 3 to level 7. Of the levels crossed only 4 and 7 are saved, so this one
    // record must be handed out twice.
    photon.key = 512 * 7 + 3;
    photon.x = 12;
    photon.y = -5;
    photon.t = 40;
    AddCrossing(w, photon);
    Crossing muon = photon;
    muon.code = 3;
    muon.energy = 0.5;
    AddCrossing(w, muon);
    Crossing once = photon;
    // Level 2 is not saved, but a crossing of a single level is handed out all the same.
    once.key = 512 * 2 + 2;
    AddCrossing(w, once);
    Crossing unsaved = photon;
    // Crosses levels 1 and 2, neither of them saved, so there is no level to hand it out at.
    unsaved.key = 512 * 2 + 1;
    AddCrossing(w, unsaved);
    const int channel = OpenOk(Put("lgt", w), 0, 0);
    int irc = -1;
    // Must follow the opening and precede the first record: it sets up the level tables and the
    // field flags checked below.
    getlgtinit(channel, 0, irc);
    ASSERT_EQ(irc, 0);
    EXPECT_EQ(getlgt_c3.nlevels, 10);
    EXPECT_EQ(getlgt_c2.hasdirection, 1);
    EXPECT_EQ(getlgt_c2.energyusable, 1);

    ASSERT_TRUE(Next(channel));
    // For a record other than a particle fIrc is its type, here 1 for the beginning of the shower,
    // and the level is 0.
    EXPECT_EQ(fIrc, 1);
    EXPECT_EQ(fLevel, 0);

    // the photon: at level 4 carried along its way, then at 7 as it is
    ASSERT_TRUE(Next(channel));
    EXPECT_EQ(fLevel, 4);
    EXPECT_EQ(fDirection, -1);
    EXPECT_NEAR(fReals[3], 12, 1e-6);
    EXPECT_NEAR(fReals[4], -5, 1e-6);
    // at the speed of the front, a vertical photon keeps its delay
    EXPECT_NEAR(fReals[5], 40, 1e-6);
    ASSERT_TRUE(Next(channel));
    EXPECT_EQ(fLevel, 7);
    // At the last level crossed the values are the record's own, without any calculation, so they
    // must be equal and not just near.
    EXPECT_EQ(fReals[3], getlgt_c1.reals[3]);
    EXPECT_EQ(fReals[5], getlgt_c1.reals[5]);

    // a muon is slower: it crossed level 4 earlier than the front's delay
    ASSERT_TRUE(Next(channel));
    EXPECT_EQ(fLevel, 4);
    const double z4 = getlgt_c3.zaxis[3];
    const double z7 = getlgt_c3.zaxis[6];
    // The energy is kept as a natural logarithm and is kinetic, so gamma is 1 plus its ratio to
    // the mass. For 0.5 GeV beta is about 0.985.
    const double gamma = 1 + exp(fReals[0]) / pcledata_c.mass[3 + 31];
    const double beta = sqrt(1 - 1 / (gamma * gamma));
    // The difference in brackets is how many nanoseconds per metre the muon loses to the front.
    // The record holds the time at level 7, so going back up to level 4 takes that loss off.
    EXPECT_NEAR(fReals[5], 40 - (kNsPerMetre / beta - kNsPerMetre) * (z4 - z7), 1e-3);
    ASSERT_TRUE(Next(channel));
    EXPECT_EQ(fLevel, 7);

    // one level, whether saved or not
    ASSERT_TRUE(Next(channel));
    EXPECT_EQ(fLevel, 2);
    EXPECT_NEAR(fReals[5], 40, 1e-9);
    // A record without a saved level returns false but does not end the reading: the next call
    // goes on and finds the end of the file, with -1.
    EXPECT_FALSE(Next(channel));
    EXPECT_EQ(fIrc, kNoSavedLevel);
    EXPECT_FALSE(Next(channel));
    EXPECT_EQ(fIrc, -1);
    EXPECT_EQ(fLevel, 0);
  }


  TEST_F(ObservingLevels, InclinedShowerCrossingsLieOnTheirPlanes)
  {
    vector<bool> marks(10, true);
    AiresFileWriter w(Longitudinal(marks));
    AddBeginning(w, 60, 30);
    Crossing c;
    // Upward between levels 2 and 8. All levels are marked, so seven records are expected from
    // this one, in the order 2 to 8.
    c.key = 262144 + 512 * 8 + 2;
    c.ux = 0.3;
    c.uy = -0.2;
    c.x = 100;
    c.y = 50;
    c.t = 10;
    AddCrossing(w, c);
    const int channel = OpenOk(Put("inclined", w), 0, 0);
    int irc = -1;
    getlgtinit(channel, 0, irc);
    ASSERT_TRUE(Next(channel));
    ASSERT_EQ(fIrc, 1);
    ASSERT_TRUE(Next(channel));
    const getlgt_c3_t& g = getlgt_c3;
    // the record's own point, on level 8's tangent plane
    const double ux = getlgt_c1.reals[1];
    const double uy = getlgt_c1.reals[2];
    // Positive because the key says upward.
    const double uz = sqrt(1 - ux * ux - uy * uy);
    const double X8 = g.xaxis[7] + getlgt_c1.reals[3];
    const double Y8 = g.yaxis[7] + getlgt_c1.reals[4];
    // Positions in a record are offsets from the point where the axis meets the level; the slopes
    // mx and my give the height of the tangent plane at that offset.
    const double Z8 = g.zaxis[7] + g.mx[7] * getlgt_c1.reals[3] + g.my[7] * getlgt_c1.reals[4];
    for (int level = 2; level <= 8; ++level) {
      // The record for level 2 was read before the loop, because getlgt_c1 is filled only by
      // reading.
      if (level > 2) {
        ASSERT_TRUE(Next(channel));
      }
      ASSERT_EQ(fLevel, level);
      EXPECT_EQ(fDirection, 1);
      const int k = level - 1;
      const double X = g.xaxis[k] + fReals[3];
      const double Y = g.yaxis[k] + fReals[4];
      const double Z = g.zaxis[k] + g.mx[k] * fReals[3] + g.my[k] * fReals[4];
      // on the line of the particle's way
      const double s = (X - X8) / ux;
      EXPECT_NEAR(Y - Y8, s * uy, 1e-6);
      EXPECT_NEAR(Z - Z8, s * uz, 1e-6);
      // the time of a photon: the path at light speed and the fronts
      EXPECT_NEAR(fReals[5] + g.tshift[k], getlgt_c1.reals[5] + g.tshift[7] + s * kNsPerMetre, 1e-6);
    }
  }


  TEST_F(ObservingLevels, FilesWithoutTheReadersFields)
  {
    // a ground file has no crossing keys
    const int channel = OpenOk(Put("ground", AiresFileWriter()));
    int irc = -1;
    getlgtinit(channel, 1, irc);
    const vector<string> out = TakeOutput();
    ASSERT_GE(out.size(), 3u);
    EXPECT_NE(out[2].find("Field not found"), string::npos);
    AiresFileWriter w;
    AddGroundShower(w, 1, 2);
    const int other = OpenOk(Put("shower", w));
    // The beginning of the shower needs no crossing key and is still handed out. The following
    // particle does need one, and reading stops there with 8.
    getlgtinit(other, 0, irc);
    ASSERT_TRUE(Next(other));
    EXPECT_FALSE(Next(other));
    EXPECT_EQ(fIrc, 8);

    // more fields than the reader keeps
    AiresHeader header = Longitudinal(vector<bool>(3, true));
    // Only the declared number of integer fields grows; the reader must refuse the layout at the
    // start, before any record is read.
    header.layout.types[0].intcount = 49;
    const int wide = OpenOk(Put("wide", AiresFileWriter(header)));
    getlgtinit(wide, 1, irc);
    EXPECT_EQ(irc, kNoSavingRoom);
  }

}
