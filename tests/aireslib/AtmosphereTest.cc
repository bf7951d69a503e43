// The built-in atmosphere models, against published values and the
// summary of a real AIRES run.

#include "AiresLibraryFixture.h"

#include <io/AiresLibrary/atmosphere1.h>

#include <cmath>
#include <fstream>
#include <regex>

using namespace aires;
using std::string;

namespace {

  // Init loads a model into the library's process-wide tables (atmosd_c), and the free helpers
  // Depth and Altitude then evaluate whichever model was loaded last. A test therefore calls Init
  // before it asks for depths or altitudes, and calling it again switches the model.
  class AiresAtmosphere : public testdata::AiresLibraryTest {
  protected:
    string
    Init(const int model)
    {
      char label[42];
      atmosinit(model, Field(label));
      return CField(label, 42).Trimmed();
    }
  };


  // The layer is optional for the caller, but depthfromz always needs a variable to write to.
  // Starting it at -1, which is no layer number expected here, makes a layer left unset show up in
  // a comparison.
  double
  Depth(const double z, int* layer = nullptr)
  {
    int l = -1;
    const double x = depthfromz(z, l);
    if (layer)
      *layer = l;
    return x;
  }


  double
  Altitude(const double x, int* layer = nullptr)
  {
    int l = -1;
    const double z = zfromdepth(x, l);
    if (layer)
      *layer = l;
    return z;
  }

}


TEST_F(AiresAtmosphere, SeaLevelDepths)
{
  EXPECT_EQ("Extended Linsley's std. atmosphere.", Init(1));
  int layer = -1;
  EXPECT_NEAR(1036.1, Depth(0, &layer), 1e-9);
  EXPECT_EQ(0, layer);
  // One nanometre up leaves the depth unchanged within the tolerance but moves the layer from 0 to
  // 1, so altitude 0 itself still counts as below the first layer.
  EXPECT_NEAR(1036.1, Depth(1e-9, &layer), 1e-6);
  EXPECT_EQ(1, layer);
  EXPECT_EQ("Linsley's atmosphere (South Pole)", Init(2));
  EXPECT_NEAR(1174.0595, Depth(0), 1e-9);
}


TEST_F(AiresAtmosphere, StandardAtmosphereAgainstPublishedDepths)
{
  Init(1);
  // The US standard atmosphere (1976): its pressures (Pa) over standard
  // gravity. The Linsley layers follow it to 1 % up to 30 km, and to 4 %
  // higher up, where little of a shower happens.
  struct Case { double fAltitude; double fPressure; double fTolerance; };
  const Case cases[] = {
    { 0, 101325, 0.01 }, { 1000, 89874.6, 0.01 }, { 5000, 54048.3, 0.01 }, { 10000, 26499.9, 0.01 },
    { 20000, 5529.3, 0.01 }, { 30000, 1197.0, 0.01 }, { 40000, 287.14, 0.04 }
  };
  for (const Case& c : cases) {
    // Pressure over gravity gives kg/m2, and a tenth of that is g/cm2: 101325 / 9.80665 / 10 =
    // 1033.2, against the model's 1036.1, a difference of 0.3 %.
    const double depth = c.fPressure / 9.80665 / 10;
    EXPECT_NEAR(depth, Depth(c.fAltitude), c.fTolerance * depth) << c.fAltitude;
  }
}


TEST_F(AiresAtmosphere, RealRunDepthsAndAltitudes)
{
  Init(1);
  // ../shared/aires/test.sry: injection at 50 km, observing levels given by
  // depth with their altitudes printed rounded.
  EXPECT_NEAR(0.8324698, Depth(50000), 5e-8);
  struct Level { double fDepth; const char* fAltitude; };
  const Level levels[] = { { 52.59585, "20.506 km" }, { 984.3366, "430.08 m " }, { 1036.100, "0.0000 m " } };
  for (const Level& l : levels) {
    char text[30];
    int len = 0;
    // lnice rounds to five significant digits, so this compares altitudes at the precision of the
    // summary. The length it returns includes the blank after a one-letter unit, hence "430.08 m
    // ".
    lnice(Altitude(l.fDepth), 0, Field(text), len);
    EXPECT_EQ(l.fAltitude, string(text, len)) << l.fDepth;
  }
}


TEST_F(AiresAtmosphere, RealRunSummaryHoldsTheseValues)
{
  SKIP_WITHOUT_SHARED("aires/test.sry");
  std::ifstream in(testdata::SharedFile("aires/test.sry"));
  const string summary((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* const line : { "Injection altitude: 50.000 km (0.8324698 g/cm2)",
                                  "Ground altitude: 0.0000 m  (1036.100 g/cm2)",
                                  "First obs. level altitude: 20.506 km (52.59585 g/cm2)",
                                  "Last obs. level altitude: 430.08 m  (984.3366 g/cm2)",
                                  "Atmospheric model: Extended Linsley's std. atmosphere." })
    EXPECT_NE(string::npos, summary.find(line)) << line;
}


TEST_F(AiresAtmosphere, DepthAndAltitudeBothWaysInEveryLayer)
{
  for (const int model : { 1, 2 }) {
    Init(model);
    const atmosd_c_t& t = atmosd_c;
    const int n = t.nlayers;
    EXPECT_EQ(model == 1 ? 6 : 5, n);
    EXPECT_EQ(n - 1, t.nexponential);
    EXPECT_EQ(n + 1, t.abovetop);
    // Layer i lies between H[i - 1] and H[i]. The fractions stay away from both ends because at a
    // boundary the neighbouring layer could be picked on the way back.
    for (int layer = 1; layer <= n; ++layer)
      for (const double f : { 0.1, 0.5, 0.9 }) {
        const double z = t.H[layer - 1] + f * (t.H[layer] - t.H[layer - 1]);
        int l1 = -1, l2 = -1;
        const double x = Depth(z, &l1);
        EXPECT_EQ(layer, l1) << model << " " << z;
        const double back = Altitude(x, &l2);
        EXPECT_EQ(layer, l2) << model << " " << z;
        EXPECT_NEAR(z, back, 1e-6 * std::max(1.0, z)) << model << " " << z;
        // The density is the slope of the depth.
        int l3 = -1;
        const double h = 1;
        // Depth falls with height, so the lower point comes first to give a positive slope; the
        // two points are 2 m apart.
        const double slope = (Depth(z - h) - Depth(z + h)) / (2 * h);
        EXPECT_NEAR(slope, adstymdepth(x, l3), 1e-5 * slope) << model << " " << z;
        // The first density is per metre and the second per centimetre, hence the 100. The
        // comparison is exact, without a rounding allowance.
        EXPECT_EQ(adstymdepth(x, l3) / 100, adstydepth(x, l3));
      }
  }
}


TEST_F(AiresAtmosphere, OutsideTheModel)
{
  Init(1);
  int layer = -1;
  // Below the ground of the model the depth grows by 1e6 g/cm2 per metre.
  EXPECT_NEAR(1036.1 + 2e6, Depth(-2, &layer), 1e-6);
  EXPECT_EQ(0, layer);
  EXPECT_NEAR(-2, Altitude(1036.1 + 2e6, &layer), 1e-9);
  EXPECT_EQ(0, layer);
  EXPECT_EQ(1000000, adstymdepth(2000, layer));
  // Depth 0 is the top of the linear top layer; above it nothing.
  const double top = atmosd_c.H[6];
  EXPECT_NEAR(429887.4788797, top, 1e-6);
  EXPECT_NEAR(top, Altitude(0, &layer), 1e-6);
  EXPECT_EQ(6, layer);
  // A negative depth is pinned just above the top and reported as layer 7, the abovetop value of
  // this six-layer model.
  EXPECT_EQ(top + 1e-5, Altitude(-1, &layer));
  EXPECT_EQ(7, layer);
  // The tiny negative value keeps "above the atmosphere" distinct from depth 0, which still
  // belongs to layer 6.
  EXPECT_EQ(-1e-34, Depth(top + 1, &layer));
  EXPECT_EQ(7, layer);
  EXPECT_EQ(0, adstymdepth(-1, layer));
  EXPECT_EQ(7, layer);
  EXPECT_NEAR(1 / 1.64444076e15, adstymdepth(1e-12, layer), 1e-25);
}


TEST_F(AiresAtmosphere, LayerBoundariesOfTheSouthPoleModel)
{
  Init(2);
  const double boundary = 3219.4633;
  int layer = -1;
  const double lower = Depth(boundary, &layer);
  EXPECT_EQ(1, layer);
  // The formula of layer 2 is evaluated by hand at the height that Depth assigned to layer 1. k
  // carries its own sign, so none is added in the exponent.
  const double upper = atmosd_c.a[2] + atmosd_c.b[2] * std::exp(atmosd_c.k[2] * boundary);
  EXPECT_NEAR(0.04, std::fabs(lower - upper), 0.01);
  // A depth in the gap between the two formulas goes with the first layer
  // found.
  const double between = 0.5 * (lower + upper);
  Altitude(between, &layer);
  // The depth at its upper boundary is the smallest that layer 1 reaches. If the midpoint is
  // larger it still falls in layer 1, otherwise the search moves on to layer 2.
  EXPECT_EQ(lower < upper ? 1 : 2, layer);
}


TEST_F(AiresAtmosphere, LabelsAreCutToTheirField)
{
  char shortLabel[20];
  atmosinit(1, Field(shortLabel));
  EXPECT_EQ("Extended Linsley's s", string(shortLabel, 20));
  char longLabel[42];
  atmosinit(2, Field(longLabel));
  EXPECT_EQ(string("Linsley's atmosphere (South Pole)") + string(9, ' '), string(longLabel, 42));
}


TEST_F(AiresAtmosphere, UnknownModelIsFatalButReturns)
{
  // Model 2 is loaded first so that its sea-level depth, checked after the failure, shows that the
  // rejected call left the tables alone.
  Init(2);
  basicstart0();
  // The name is taken before the failing call, because the test then checks that the fatal stop
  // has removed this file.
  const string scratch = auxfi_c2.tmpfile.Trimmed();
  char label[42];
  Field field(label);
  field.Assign("kept");
  const string text = testdata::FatalText([&] { atmosinit(7, field); });
  EXPECT_EQ("FATAL message from atmosinit\nInvalid atmospheric model label.\n>          7<", text);
  EXPECT_EQ("kept", CField(label, 42).Trimmed());
  EXPECT_NEAR(1174.0595, Depth(0), 1e-9);
  EXPECT_FALSE(testdata::Exists(scratch));
  const std::vector<string> lines = TakeOutput();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("FFFF  Invalid atmospheric model label.", lines[2]);
  // The process goes on: the library can be used again.
  EXPECT_EQ("Extended Linsley's std. atmosphere.", Init(1));
}
