#include <io/FillShowerSimData.h>
#include <io/CONEXHeader.h>
#include <io/CONEXShower.h>

#include <EventIO/CONEX/CONEXFailure.h>

#include <evt/GaisserHillas6Parameter.h>
#include <evt/ShowerSimData.h>
#include <utl/NucleusProperties.h>
#include <utl/TabulatedFunction.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

using namespace std;

namespace io {

  namespace {

    const double kGeV = 1e9;
    const double kDegree = 0.017453292519943295;
    const double kGramPerSquareCm = 6.241509744511525e33 / 1e-4;
    const double kGeVPerGramPerSquareCm = kGeV / kGramPerSquareCm;
    // share of the second ground energy (hadrons) that ends up as heat
    const double kGround = 0.61;
    // a fit whose chi-square per degree of freedom is this or more failed
    const float kMaxChi2 = 1e13f;

    // Outputs from 1.1 on store photons, electrons and muon production,
    // from 1.2 on the azimuth; these gates compare the stored single
    // precision version against double constants, so that a file stating
    // 1.1 passes.
    bool HasSplitProfiles(const float version) { return double(version) >= 1.1; }
    // From 2 on each shower has its own depth axis; from 2.5 on the header
    // has cut-offs of its own for the profiles.
    bool HasDepthAxis(const float version) { return version >= 2.0f; }
    bool HasProfileCuts(const float version) { return version >= 2.5f; }

    // y where it is positive, else 0 (also for values that are no number)
    double Positive(const double y) { return y > 0 ? y : 0; }


    // CONEX names a nucleus by its mass number alone (code 100 A). The
    // charge is that of the stable nucleus of this mass, where two are
    // stable the one more abundant in the solar system (argon-36, calcium-40,
    // titanium-46 and -48, chromium-50, iron-54); mass numbers 5 and 8
    // have no stable nucleus (0).
    const unsigned int kStableCharge[] = {
      0, 0, 1, 2, 2, 0, 3, 3, 0, 4,                // A = 0 .. 9
      5, 5, 6, 6, 7, 7, 8, 8, 8, 9,                // 10 .. 19
      10, 10, 10, 11, 12, 12, 12, 13, 14, 14,      // 20 .. 29
      14, 15, 16, 16, 16, 17, 18, 17, 18, 19,      // 30 .. 39
      20, 19, 20, 20, 20, 21, 22, 22, 22, 22,      // 40 .. 49
      24, 23, 24, 24, 26, 25, 26                   // 50 .. 56
    };
    const unsigned int kMaxNucleusMass = sizeof(kStableCharge) / sizeof(kStableCharge[0]) - 1;


    int
    PrimaryCode(const int conexCode)
    {
      if (conexCode == 0)
        return 22;
      if (conexCode == 100)
        return 2212;
      if (conexCode > 100 && conexCode % 100 == 0) {
        const unsigned int a = conexCode / 100;
        if (a <= kMaxNucleusMass && kStableCharge[a] > 0)
          return utl::NucleusProperties::TypeCode(kStableCharge[a], a);
      }
      CONEX_FAIL("Unkown primary particle type !");
    }


    void
    CheckArrays(const CONEXShower& s, const bool needsDepthAxis)
    {
      size_t room = s.fN.size();
      for (const vector<float>* const a : { &s.fdEdX, &s.fNmu, &s.fNgam, &s.fNele, &s.fMuProd })
        room = min(room, a->size());
      if (needsDepthAxis)
        room = min(room, s.fX.size());
      if (s.fNX < 0 || size_t(s.fNX) > room)
        CONEX_FAIL("CONEX shower with " + to_string(s.fNX) + " depth bins but room for " +
                   to_string(room));
    }


    evt::GaisserHillas6Parameter
    MakeGaisserHillas(const CONEXShower& s, const double xShift)
    {
      evt::GaisserHillas6Parameter gh;
      gh.SetXMax(s.fXmax * kGramPerSquareCm + xShift, 0);
      gh.SetNMax(s.fNmax, 0, false);
      gh.SetXZero(s.fX0 * kGramPerSquareCm + xShift, 0);
      // lambda(X) = a + b X + c X^2 written in the shifted depth X + xShift
      const double a = s.fP1 * kGramPerSquareCm;
      const double b = s.fP2;
      const double c = s.fP3 / kGramPerSquareCm;
      gh.SetA(c * xShift * xShift + (a - b * xShift), 0);
      gh.SetB(b - 2 * c * xShift, 0);
      gh.SetC(c, 0);
      // five parameters and the normalisation; a shorter profile has no
      // degree of freedom left rather than a negative count
      const int ndof = s.fNX > 6 ? s.fNX - 6 : 0;
      const float chi2 = float(ndof) * s.fChi2;
      gh.SetChiSquare(chi2, ndof);
      return gh;
    }


    struct Profiles {
      utl::TabulatedFunction fCharged{1, 0.001};
      utl::TabulatedFunction fMuons{1, 0.001};
      utl::TabulatedFunction fPhotons{1, 0.001};
      utl::TabulatedFunction fElectrons{1, 0.001};
      utl::TabulatedFunction fEnergyDeposit{1, 0.001};
      utl::TabulatedFunction fMuonProduction{1, 0.001};
      double fDepositedEnergy = 0;
    };


    // A shower moved deeper gets empty bins in front, so that its profiles
    // start near the top of the atmosphere as unshifted ones do.
    void
    AddShiftedStart(Profiles& p, const double xShift)
    {
      for (double d = 5; d < xShift; d += 50 * kGramPerSquareCm) {
        p.fCharged.PushBack(d, 0);
        p.fMuons.PushBack(d, 0);
        p.fPhotons.PushBack(d, 0);
        p.fElectrons.PushBack(d, 0);
        p.fEnergyDeposit.PushBack(d, 0);
      }
    }


    // start of bin i in internal units, before the shift
    double
    BinStart(const CONEXHeader& h, const CONEXShower& s, const float version, const int i)
    {
      if (HasDepthAxis(version))
        return s.fX[i] * kGramPerSquareCm;
      return (i * h.fDelX + h.fFirstDepth) * kGramPerSquareCm;
    }


    double
    BinWidth(const CONEXHeader& h, const CONEXShower& s, const float version, const int i)
    {
      if (HasDepthAxis(version) && i + 1 >= s.fNX)
        return 0;
      return BinStart(h, s, version, i + 1) - BinStart(h, s, version, i);
    }


    void
    AddBins(Profiles& p, const CONEXHeader& h, const CONEXShower& s, const float version,
            const double xShift)
    {
      const bool split = HasSplitProfiles(version);
      for (int i = 0; i < s.fNX; ++i) {
        double x = BinStart(h, s, version, i);
        const double w = BinWidth(h, s, version, i);
        if (x + xShift < 0)
          continue;
        x += xShift;

        const double nCharged = Positive(s.fN[i]);
        const double nMuons = Positive(s.fNmu[i]);
        const double nElectrons = split ? Positive(s.fNele[i]) : Positive(nCharged - nMuons);
        const double nPhotons = split ? Positive(s.fNgam[i]) : 0;
        p.fCharged.PushBack(x, nCharged);
        p.fMuons.PushBack(x, nMuons);
        p.fPhotons.PushBack(x, nPhotons);
        p.fElectrons.PushBack(x, nElectrons);

        const double deposit = s.fdEdX[i] * kGeVPerGramPerSquareCm;
        p.fEnergyDeposit.PushBack(x + w / 2, Positive(deposit));
        p.fDepositedEnergy += Positive(deposit * w);
        if (split)
          p.fMuonProduction.PushBack(x + w / 2, s.fMuProd[i]);
      }
    }


    void
    StoreProfile(evt::ShowerSimData& shower, const utl::TabulatedFunction& table,
                 const evt::ShowerSimData::ProfileType type)
    {
      if (!shower.HasLongitudinalProfile(type))
        shower.MakeLongitudinalProfile(table, type);
    }


    void
    StoreGaisserHillas(evt::ShowerSimData& shower, const evt::GaisserHillas6Parameter& gh,
                       const float chi2PerDegree)
    {
      if (shower.HasGHParameters())
        return;
      if (chi2PerDegree > 0 && chi2PerDegree < kMaxChi2) {
        shower.MakeGHParameters(gh);
        return;
      }
      ostringstream msg;
      msg << "CONEX shower with invalid GH fit: Xmax=" << gh.GetXMax() / kGramPerSquareCm
          << " Nmax=" << gh.GetNMax() << " X0=" << gh.GetXZero() / kGramPerSquareCm
          << " chi2/ndf=" << chi2PerDegree;
      LOG_ERROR(msg);
    }

  }


  void
  FillShowerSimData(const CONEXHeader& conexHeader, const CONEXShower& conexShower,
                    const float conexFileVersion, evt::ShowerSimData& shower,
                    const double xShift)
  {
    const float version = conexFileVersion;
    const bool profileCuts = HasProfileCuts(version);
    shower.SetEnergyCutoff((profileCuts ? conexHeader.fECutLongProfElectrons : conexHeader.fECutEM) * kGeV,
                           evt::ShowerSimData::eElectron);
    shower.SetEnergyCutoff((profileCuts ? conexHeader.fECutLongProfMuons : conexHeader.fECutHadrons) * kGeV,
                           evt::ShowerSimData::eMuon);

    shower.SetPrimaryParticle(PrimaryCode(conexHeader.fParticleID));
    CheckArrays(conexShower, HasDepthAxis(version));

    shower.SetEnergy(pow(10., double(conexShower.fLogE)));
    shower.SetZenith(conexShower.fZenith * kDegree);
    shower.SetAzimuth(conexShower.fAzimuth * kDegree);

    const evt::GaisserHillas6Parameter gh = MakeGaisserHillas(conexShower, xShift);

    Profiles profiles;
    AddShiftedStart(profiles, xShift);
    AddBins(profiles, conexHeader, conexShower, version, xShift);

    const float* const ground = conexShower.fGroundEnergy;
    shower.SetCalorimetricEnergy((ground[0] + kGround * ground[1]) * kGeV +
                                 profiles.fDepositedEnergy);

    StoreProfile(shower, profiles.fCharged, evt::ShowerSimData::eCharged);
    StoreProfile(shower, profiles.fMuons, evt::ShowerSimData::eMuon);
    StoreProfile(shower, profiles.fElectrons, evt::ShowerSimData::eElectron);
    StoreProfile(shower, profiles.fEnergyDeposit, evt::ShowerSimData::eEnergyDeposit);
    if (HasSplitProfiles(version)) {
      StoreProfile(shower, profiles.fPhotons, evt::ShowerSimData::ePhoton);
      StoreProfile(shower, profiles.fMuonProduction, evt::ShowerSimData::eMuonProduction);
    }

    StoreGaisserHillas(shower, gh, conexShower.fChi2);

    shower.SetXFirst(conexShower.fXfirst * kGramPerSquareCm + xShift);
  }

}
