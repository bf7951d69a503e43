/*
 * Treats evt::ShowerSimData as a container of optional parts: the tests fill a shower through its
 * Make, Add and Set calls and read it back through Has and Get. They start from an empty shower,
 * go on to single values, profiles and fits, and end with copying and with the coordinate systems
 * that follow from core and direction. Two helpers supply curves that can be recomputed at will
 * and compare them point by point, so a stored profile is checked against a fresh one. No state is
 * shared between the tests.
 */
#include <evt/GaisserHillas4Parameter.h>
#include <evt/GaisserHillas6Parameter.h>
#include <evt/LaserData.h>
#include <evt/ShowerSimData.h>
#include <utl/CoordinateTransformer.h>
#include <utl/NonExistentComponentException.h>
#include <utl/Particle.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace evt;

namespace {

  // Builds a five-point arch at x = 0, 100, ..., 400 whose height is set by the scale. Scale 2
  // gives y = 0, 8, 12, 12, 8. Different scales give different curves, so a profile that landed in
  // the wrong slot shows up as a mismatch.
  utl::TabulatedFunction
  Profile(const double scale)
  {
    // The first argument is the interpolation order, which a later test reads back as 1 from the
    // stored dE/dX.
    utl::TabulatedFunction f(1, 0.001);
    for (int i = 0; i < 5; ++i)
      f.PushBack(100 * i, scale * i * (5 - i));
    return f;
  }

  // Exact equality is right here, since both sides come from the same arithmetic or from a copy. A
  // fatal failure leaves this helper but not the test that called it.
  void
  ExpectSameFunction(const utl::TabulatedFunction& a, const utl::TabulatedFunction& b)
  {
    // The lengths must agree before the loop, because it indexes b with the point count of a.
    ASSERT_EQ(a.GetNPoints(), b.GetNPoints());
    for (unsigned int i = 0; i < a.GetNPoints(); ++i) {
      EXPECT_EQ(a[i].X(), b[i].X());
      EXPECT_EQ(a[i].Y(), b[i].Y());
    }
  }

}


TEST(ShowerSimData, NewShowerHasNoOptionalParts)
{
  // The shower is const, so the reads below go through the const members.
  const ShowerSimData shower;
  EXPECT_FALSE(shower.HasPosition());
  EXPECT_FALSE(shower.HasDirection());
  EXPECT_FALSE(shower.HasTimeStamp());
  EXPECT_FALSE(shower.HasGHParameters());
  EXPECT_FALSE(shower.HasAtmosphereParameters());
  EXPECT_FALSE(shower.HasLaserData());
  EXPECT_FALSE(shower.HasGroundParticles());
  EXPECT_FALSE(shower.HasdEdX());
  // Wavelength tables have no plain presence test for the whole set; an empty range is how absence
  // shows.
  EXPECT_EQ(shower.FirstFluorescenceWavelength(), shower.LastFluorescenceWavelength());
  EXPECT_EQ(shower.FirstCherenkovBeamProductionWavelength(), shower.LastCherenkovBeamProductionWavelength());
  // Without a position the systems come back as null handles, whereas reading an absent part
  // throws.
  EXPECT_FALSE(shower.GetLocalCoordinateSystem());
  EXPECT_FALSE(shower.GetShowerCoordinateSystem());

  // a shower whose primary was never set answers "undefined"
  EXPECT_EQ(utl::Particle::eUndefined, shower.GetPrimaryParticle());

  // Written as try and catch because the message is checked as well as the type. It names the base
  // class of the fits, not one of the concrete four or six parameter forms.
  try {
    shower.GetGHParameters();
    FAIL() << "an absent fit was read";
  } catch (const utl::NonExistentComponentException& e) {
    EXPECT_EQ("Dereferencing zero pointer to evt::VGaisserHillasParameter", std::string(e.what()));
  }
  EXPECT_THROW(shower.GetPosition(), utl::NonExistentComponentException);
  EXPECT_THROW(shower.GetLaserData(), utl::NonExistentComponentException);
  EXPECT_THROW(shower.GetGroundParticles(), utl::NonExistentComponentException);
}


TEST(ShowerSimData, PrimaryAndEnergyCuts)
{
  ShowerSimData shower;
  shower.SetPrimaryParticle(utl::Particle::eProton);
  EXPECT_EQ(utl::Particle::eProton, shower.GetPrimaryParticle());
  // A second call replaces the primary set before.
  shower.SetPrimaryParticle(utl::Particle::eIron);
  EXPECT_EQ(utl::Particle::eIron, shower.GetPrimaryParticle());

  // Cutoffs are kept per particle kind, so setting the muon value must leave the electron value as
  // it was.
  shower.SetEnergyCutoff(2.5e5, ShowerSimData::eElectron);
  shower.SetEnergyCutoff(3e8, ShowerSimData::eMuon);
  EXPECT_EQ(2.5e5, shower.GetEnergyCutoff(ShowerSimData::eElectron));
  EXPECT_EQ(3e8, shower.GetEnergyCutoff(ShowerSimData::eMuon));
}


TEST(ShowerSimData, ProfilesByTypeAndPhotonsByWavelength)
{
  ShowerSimData shower;
  const utl::TabulatedFunction dEdX = Profile(2);
  // The energy deposit has two ways in and out: what MakedEdX stores is read back below as the
  // longitudinal profile of type eEnergyDeposit.
  shower.MakedEdX(dEdX);
  // Without a type the profile is filed as eCharged, as the presence checks below show.
  shower.MakeLongitudinalProfile(Profile(3));
  shower.MakeLongitudinalProfile(Profile(4), ShowerSimData::eMuon);
  EXPECT_TRUE(shower.HasLongitudinalProfile(ShowerSimData::eEnergyDeposit));
  EXPECT_TRUE(shower.HasLongitudinalProfile(ShowerSimData::eCharged));
  EXPECT_FALSE(shower.HasLongitudinalProfile(ShowerSimData::eHadron));
  ExpectSameFunction(dEdX, shower.GetLongitudinalProfile(ShowerSimData::eEnergyDeposit));
  ExpectSameFunction(Profile(4), shower.GetLongitudinalProfile(ShowerSimData::eMuon));
  EXPECT_EQ(1u, shower.GetdEdX().GetInterpolationOrder());

  // Wavelengths go in unsorted and must come out ascending. Each one also serves as the scale of
  // its curve, so label and content can be matched: the second point at 300 is 300 * 1 * 4 = 1200.
  for (const int wavelength : { 400, 300, 350 })
    shower.AddFluorescencePhotons(Profile(wavelength), wavelength);
  std::vector<int> order;
  for (auto it = shower.FirstFluorescenceWavelength(); it != shower.LastFluorescenceWavelength(); ++it) {
    order.push_back(it->GetLabel());
    ExpectSameFunction(Profile(it->GetLabel()), it->GetTabulatedFunction());
  }
  EXPECT_EQ((std::vector<int>{ 300, 350, 400 }), order);
  EXPECT_TRUE(shower.HasFluorescencePhotons(350));
  // Fluorescence and Cherenkov photons are separate tables, so the entry at 350 in one must not
  // appear in the other.
  EXPECT_FALSE(shower.HasCherenkovPhotons(350));
  EXPECT_EQ(shower.FirstCherenkovWavelength(), shower.LastCherenkovWavelength());
}


TEST(ShowerSimData, FitIsACopyOfItsForm)
{
  ShowerSimData shower;
  {
    // The fit lives in an inner scope and is gone before the shower is read, so the values below
    // can come only from a copy owned by the shower.
    GaisserHillas6Parameter local;
    local.SetXMax(720, 12);
    local.SetA(61, 1);
    local.SetC(1e-5, 1e-6);
    shower.MakeGHParameters(local);
  }
  // The getter returns the base type. The pointer cast gives null if the copy lost its six
  // parameter form, and the assertion stops the test before that null is used.
  const auto* const six = dynamic_cast<const GaisserHillas6Parameter*>(&shower.GetGHParameters());
  ASSERT_TRUE(six);
  EXPECT_EQ(720, six->GetXMax());
  EXPECT_EQ(12, six->GetXMaxError());
  EXPECT_EQ(61, six->GetA());
  EXPECT_EQ(1e-5, six->GetC());

  // Making a fit where one exists replaces it, even with another form. The pointer taken above
  // refers to the earlier fit and is not used after this.
  GaisserHillas4Parameter replacement;
  shower.MakeGHParameters(replacement);
  EXPECT_TRUE(dynamic_cast<const GaisserHillas4Parameter*>(&shower.GetGHParameters()));
}


TEST(ShowerSimData, CopiesAreDeepAndIndependent)
{
  const utl::CoordinateSystemPtr root = utl::CoordinateTransformer::GetRootCoordinateSystem();
  ShowerSimData shower;
  shower.SetPrimaryParticle(utl::Particle::eProton);
  shower.SetShowerRunId("DAT000031");
  shower.MakeLongitudinalProfile(Profile(1));
  shower.AddCherenkovPhotons(Profile(5), 450);
  GaisserHillas4Parameter fit;
  // Lambda is read back through the derived class, so it shows whether the copy kept the whole
  // object and not just its base part.
  fit.SetLambda(60, 1);
  shower.MakeGHParameters(fit);
  // Two entries in each list describe two layers, the count expected of the copy.
  shower.MakeAtmosphereParameters(AtmosphereParameters({ 0, 4e3 }, { -186, -94 }, { 1222, 1144 }, { 994186, 878153 }));
  shower.MakeLaserData();
  shower.GetLaserData().SetLaserWavelength(355);
  shower.MakePosition(utl::Point(1, 2, 3, root));
  shower.MakeTimeStamp(utl::TimeStamp(12, 999));
  shower.MakeGroundParticles();

  ShowerSimData copy(shower);
  // The new point at 1000 lies beyond the last one at 400. The copy then has six points while the
  // source must still have five.
  copy.GetLongitudinalProfile().PushBack(1000, 1);
  copy.GetGHParameters().SetXMax(1, 1);
  copy.GetLaserData().SetLaserWavelength(1);
  copy.MakeLongitudinalProfile(Profile(7), ShowerSimData::eHadron);

  EXPECT_EQ(utl::Particle::eProton, copy.GetPrimaryParticle());
  EXPECT_EQ("DAT000031", copy.GetShowerRunId());
  EXPECT_TRUE(copy.HasCherenkovPhotons(450));
  EXPECT_TRUE(dynamic_cast<const GaisserHillas4Parameter*>(&copy.GetGHParameters()));
  EXPECT_EQ(60, static_cast<const GaisserHillas4Parameter&>(copy.GetGHParameters()).GetLambda());
  EXPECT_EQ(2u, copy.GetAtmosphereParameters().GetNLayers());
  EXPECT_EQ(2, copy.GetPosition().GetY(root));
  EXPECT_EQ(12u, copy.GetTimeStamp().GetGPSSecond());
  EXPECT_TRUE(copy.HasGroundParticles());
  // Presence alone would also hold for a shared object; different addresses show that the copy has
  // its own.
  EXPECT_NE(&shower.GetGroundParticles(), &copy.GetGroundParticles());

  EXPECT_EQ(5u, shower.GetLongitudinalProfile().GetNPoints());
  // The fit was made without an XMax, so the source still reads 0 although the copy was set to 1.
  EXPECT_EQ(0, shower.GetGHParameters().GetXMax());
  EXPECT_EQ(355, shower.GetLaserData().GetLaserWavelength());
  EXPECT_FALSE(shower.HasLongitudinalProfile(ShowerSimData::eHadron));

  ShowerSimData assigned;
  assigned = shower;
  // Assigning an empty shower must drop the parts held so far, and must not reach into the one
  // assigned from it just before.
  shower = ShowerSimData();
  EXPECT_FALSE(shower.HasLaserData());
  ASSERT_TRUE(assigned.HasLaserData());
  EXPECT_EQ(355, assigned.GetLaserData().GetLaserWavelength());
}


TEST(ShowerSimData, CoordinateSystemsFollowCoreAndAxis)
{
  const utl::CoordinateSystemPtr root = utl::CoordinateTransformer::GetRootCoordinateSystem();
  ShowerSimData shower;
  const double zenith = 0.5;
  const double azimuth = 1.2;
  // the shower travels down, against the axis pointing to the sky
  shower.MakeDirection(utl::Vector(-std::sin(zenith) * std::cos(azimuth), -std::sin(zenith) * std::sin(azimuth),
                                   -std::cos(zenith), root));
  // A direction alone is not enough: the core position gives the origin, so there is no shower
  // system until it is set.
  EXPECT_FALSE(shower.GetShowerCoordinateSystem());
  shower.MakePosition(utl::Point(100, 200, 10, root));

  const utl::CoordinateSystemPtr local = shower.GetLocalCoordinateSystem();
  ASSERT_TRUE(local);
  const utl::Point core(100, 200, 10, root);
  // The core is the origin of the local system. The tolerance covers rounding when shifts of some
  // hundred units are undone.
  EXPECT_NEAR(0, core.GetX(local), 1e-9);
  EXPECT_NEAR(0, core.GetY(local), 1e-9);
  EXPECT_NEAR(0, core.GetZ(local), 1e-9);

  const utl::CoordinateSystemPtr showerCS = shower.GetShowerCoordinateSystem();
  ASSERT_TRUE(showerCS);
  // The direction has unit length, so its reverse must read (0, 0, 1) in the shower system.
  const utl::Vector axis = -1 * shower.GetDirection();
  EXPECT_NEAR(0, axis.GetX(showerCS), 1e-12);
  EXPECT_NEAR(0, axis.GetY(showerCS), 1e-12);
  EXPECT_NEAR(1, axis.GetZ(showerCS), 1e-12);
}
