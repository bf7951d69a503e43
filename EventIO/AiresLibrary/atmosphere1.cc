/*
 * Converts between altitude in metres and atmospheric depth with a layered model. atmosinit fills
 * atmosd_c from one of two built-in models and works out the inverse of each layer's formula in
 * advance. The conversion and slope functions read that record, find the layer and apply its
 * formula, so the record must be filled before they are called. Layers 1 to n - 1 are exponential;
 * layer 0 and the last one are linear.
 */
#include <io/AiresLibrary/atmosphere1.h>
#include <io/AiresLibrary/conversion.h>
#include <io/AiresLibrary/omsgmgr.h>

#include <cmath>
#include <string>

using namespace std;

namespace aires {

  atmosd_c_t atmosd_c;
  atmoslabel_c_t atmoslabel_c;

  namespace {

    // The depth at height h is A + B exp(-h / C) in an exponential layer and A - h / C in the last
    // one, whose B is unused and 0.
    struct Layer {
      double fTop;
      const char* fTopUnit;
      double fA;
      double fB;
      double fC;             // cm
    };

    struct Model {
      const char* fLabel;
      int fLayers;
      Layer fLayer[kMaxAtmosphereLayers];
    };

    const Model kModels[2] = {
      { "Extended Linsley's std. atmosphere.", 6, {
          { 4, "km", -186.5562, 1222.6562, 994186.38 },
          { 10, "km", -94.9199, 1144.9069, 878153.55 },
          { 40, "km", 0.61289, 1305.5948, 636143.04 },
          { 100, "km", 0, 540.1778, 772170.16 },
          { 250, "km", 1.0469564e-10, 540.17833, 772170.097 },
          { 429.8874788797, "km", 2.614186472e-10, 0, 1.64444076e17 } } },
      { "Linsley's atmosphere (South Pole)", 5, {
          { 3219.4633, "m", 354.2272, 819.8323, 318904.5 },
          { 4918.2742, "m", -76.9025, 1103.3958, 779084.29 },
          { 8237.087, "m", -83.0366, 1107.6716, 787227.02 },
          { 19.173767, "km", -2.5096, 1154.2522, 624278.25 },
          { 510019.1738, "km", 51.00191738, 0, 1e9 } } }
    };

    // At level 0 and below, depth grows by this much per metre, so 1 mm down adds 1000.
    const double kBelowGroundSlope = -1000000;


    // The record may hold anything a caller put there; the layer count
    // never reaches beyond the record.
    int
    Layers(const atmosd_c_t& t)
    {
      return t.nlayers < 0 ? 0 : (t.nlayers > kMaxAtmosphereLayers ? kMaxAtmosphereLayers : t.nlayers);
    }

  }


  void
  atmosinit(const int& model, const Field& label)
  {
    if (model != 1 && model != 2) {
      errprint(0, "*", 4, "atmosinit", "Invalid atmospheric model label.", 1, &model, 0, nullptr, " ");
      return;
    }
    const Model& m = kModels[model - 1];
    label.Assign(CField(string(m.fLabel)));
    atmosd_c_t& t = atmosd_c;
    // Clearing the record first keeps levels of an earlier model with more layers from remaining.
    t = atmosd_c_t();
    const int n = m.fLayers;
    int irc = 0;
    t.H[0] = l2meters(0, "km", irc);
    for (int i = 1; i <= n; ++i) {
      const Layer& l = m.fLayer[i - 1];
      t.H[i] = l2meters(l.fTop, CField(string(l.fTopUnit)), irc);
      t.a[i] = l.fA;
      t.b[i] = l.fB;
      // C is turned into metres first: 994186.38 cm is 9941.8638 m, so k is about -1.00585e-4 per
      // metre.
      t.k[i] = -1 / l2meters(l.fC, "cm", irc);
    }
    t.nlayers = n;
    t.nexponential = n - 1;
    t.abovetop = n + 1;

    // The exponential is 1 at height 0, so the first model starts at -186.5562 + 1222.6562 =
    // 1036.1.
    t.a[0] = t.X[0] = t.a[1] + t.b[1];
    t.k[0] = kBelowGroundSlope;
    t.f[0] = -1e-6;
    t.d[0] = t.X[0] * 1e-6;
    // Solving X = a + b exp(k h) for h gives f log(e X + d), with d, e and f as set here.
    for (int i = 1; i < n; ++i) {
      t.X[i] = t.a[i] + t.b[i] * exp(t.k[i] * t.H[i]);
      t.d[i] = -t.a[i] / t.b[i];
      t.e[i] = 1 / t.b[i];
      t.f[i] = 1 / t.k[i];
    }
    // Set to exactly 0, so that rounding in the linear formula cannot shift the top.
    t.X[n] = 0;
    t.f[n] = 1 / t.k[n];
    t.d[n] = -t.a[n] / t.k[n];
  }


  double
  depthfromz(const double& altitude, int& layer)
  {
    const atmosd_c_t& t = atmosd_c;
    const int n = Layers(t);
    // A boundary belongs to the layer below it: in the first model 4 km is still layer 1.
    if (altitude <= t.H[0]) {
      layer = 0;
      return t.a[0] + t.k[0] * altitude;
    }
    for (int i = 1; i < n; ++i)
      if (altitude <= t.H[i]) {
        layer = i;
        return t.a[i] + t.b[i] * exp(t.k[i] * altitude);
      }
    if (n >= 1 && altitude <= t.H[n]) {
      layer = n;
      return t.a[n] + t.k[n] * altitude;
    }
    layer = n + 1;
    // The tiny negative value marks a point above the top, and zfromdepth sends it back there.
    return -1e-34;
  }


  double
  zfromdepth(const double& depth, int& layer)
  {
    const atmosd_c_t& t = atmosd_c;
    const int n = Layers(t);
    if (depth >= t.X[0]) {
      layer = 0;
      return t.f[0] * depth + t.d[0];
    }
    for (int i = 1; i < n; ++i)
      if (depth >= t.X[i]) {
        layer = i;
        return t.f[i] * log(t.e[i] * depth + t.d[i]);
      }
    if (depth >= 0) {
      layer = n;
      return t.f[n] * depth + t.d[n];
    }
    layer = n + 1;
    // Just above the top, so that depthfromz again reports layer n + 1.
    return t.H[n] + 1e-5;
  }


  // Gives the depth lost per metre of climb, worked out from the depth alone, since b exp(k h)
  // equals depth - a. In the first model a depth of 1036 lies in layer 1 and gives about 0.123.
  double
  adstymdepth(const double& depth, int& layer)
  {
    const atmosd_c_t& t = atmosd_c;
    const int n = Layers(t);
    if (depth >= t.X[0]) {
      layer = 0;
      return -t.k[0];
    }
    for (int i = 1; i < n; ++i)
      if (depth >= t.X[i]) {
        layer = i;
        return (t.a[i] - depth) * t.k[i];
      }
    if (depth >= 0) {
      layer = n;
      return -t.k[n];
    }
    layer = n + 1;
    return 0;
  }


  double
  adstydepth(const double& depth, int& layer)
  {
    // From per metre to per centimetre.
    return adstymdepth(depth, layer) / 100;
  }

}
