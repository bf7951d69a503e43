/*
 * Walks the ground particles of a Seneca shower through a ShowerParticleList whose file interface
 * is a SenecaShowerFileParticleIterator, and checks what comes out in framework units and axes.
 * The fixture writes a file of two showers, opens the parser on it and connects list and iterator.
 * Each walking test then places the parser with GotoEvent before it binds it to the iterator. The
 * parser's stream position is shared state: a walk moves it, and beginning a new walk has to bring
 * it back to the shower's first particle. A separate table test covers the particle code
 * conversion by itself.
 */
#include <gtest/gtest.h>

#include "seneca/SenecaFileWriter.h"

#include <io/SenecaFileParser.h>
#include <io/SenecaShowerFileParticleIterator.h>

#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>

#include <cmath>
#include <vector>

using namespace io;
using testseneca::FileWriter;
using testseneca::ScratchDir;

namespace {

  const utl::CoordinateSystemPtr& Root() { return utl::CoordinateTransformer::GetRootCoordinateSystem(); }

  struct Seen {
    int fType;
    double fX;
    double fY;
    double fZ;
    double fTime;
    double fWeight;
    double fKineticEnergy;
  };

  // Copies the values out while the iterator stands on each particle, so that two walks can be
  // compared later. Positions and directions are taken in the root system.
  std::vector<Seen>
  Walk(const utl::ShowerParticleList& list)
  {
    std::vector<Seen> seen;
    for (auto it = list.ParticlesBegin(); it != list.ParticlesEnd(); ++it)
      seen.push_back({ it->GetType(), it->GetPosition().GetX(Root()), it->GetPosition().GetY(Root()),
                       it->GetDirection().GetZ(Root()), it->GetTime().GetInterval(), it->GetWeight(),
                       it->GetKineticEnergy() });
    return seen;
  }


  class SenecaIterator : public ::testing::Test {
  protected:
    void
    SetUp()
      override
    {
      FileWriter w;
      // 100.5 and -20.25 fit the sixteen fraction bits of a float word exactly. A time word of 299
      // stands for 299 / 0.299 = 1000 ns. The second time, 1.196, is cut to a multiple of 2^-16,
      // an error of up to about 5e-5 ns after division by 0.299, which the tolerance of 1e-4
      // allows.
      w.Event(100, 14)
        .Particle(14, 2, 100.5f, -20.25f, 299, 0, 0, 1)
        .Particle(-12, 1.5f, 1, 2, 0.299f * 4, 3, 4, 0)
        .Particle(1120, 1, 0, 0, 0, 0, 0, 0.5f);
      // Code 230 has no conversion and sits between two photons: skipping it instead of stopping
      // would deliver two particles, not one.
      w.Event(200, 1120).Particle(10, 1, 7, 8, 0, 0, 0, 2).Particle(230, 1, 1, 1, 1, 1, 1, 1).Particle(10, 1, 1, 1, 1, 1, 1, 1);
      fName = fDir.File("walk.sen");
      w.Write(fName);
      ASSERT_EQ(eSuccess, fParser.OpenSenecaFile(fName, eRead));
      fList.SetFileInterface(&fIterator);
      fList.SetCoreLocalCoordinateSystem(Root());
    }

    // Members are destroyed in reverse order, so the list goes before the iterator it points to,
    // and the parser before the folder that holds its file.
    ScratchDir fDir;
    std::string fName;
    SenecaFileParser fParser;
    SenecaShowerFileParticleIterator fIterator;
    utl::ShowerParticleList fList;
  };

}


TEST(SenecaParticleCodes, Conversion)
{
  // Pairs of file code and expected code, where 0 means no conversion. The sign cannot simply be
  // carried over: 20 gives 310 but -20 gives 130, and 110 converts while -110 does not.
  const int table[][2] = {
    { 10, 22 }, { 11, 12 }, { 12, 11 }, { 13, 14 }, { 14, 13 }, { 15, 16 }, { 20, 310 }, { 110, 111 },
    { 120, 211 }, { 130, 321 }, { 220, 221 }, { 1120, 2212 }, { 1220, 2112 }, { 2130, 3122 },
    { -2130, -3122 }, { -1220, -2112 }, { -1120, -2212 }, { -130, -321 }, { -120, -211 }, { -20, 130 },
    { -15, -16 }, { -14, -13 }, { -13, -14 }, { -12, -11 }, { -11, -12 },
    { 230, 0 }, { -230, 0 }, { 330, 0 }, { 1130, 0 }, { 1230, 0 }, { 0, 0 }, { -110, 0 }, { 16, 0 },
    { -990, 0 }, { 5626, 0 },
  };
  for (const auto& c : table)
    EXPECT_EQ(c[1], SenecaShowerFileParticleIterator::SenecaToDPAParticle(c[0])) << c[0];
}


TEST_F(SenecaIterator, WalksTheCurrentShowerInTheTurnedSystem)
{
  // A null parser is refused and the iterator stays unbound, so it has no particle to give.
  EXPECT_EQ(eFail, fIterator.SetSenecaFileParser(nullptr));
  EXPECT_FALSE(fIterator.GetOneParticle());

  // Events count from 1, and the parser must stand on the shower before it is bound.
  ASSERT_EQ(eSuccess, fParser.GotoEvent(1));
  ASSERT_EQ(eSuccess, fIterator.SetSenecaFileParser(&fParser));
  const std::vector<Seen> seen = Walk(fList);
  ASSERT_EQ(3u, seen.size());

  // the file's x and y axes point opposite to the framework's
  EXPECT_EQ(utl::Particle::eMuon, seen[0].fType);
  EXPECT_NEAR(-100.5, seen[0].fX, 1e-9);
  EXPECT_NEAR(20.25, seen[0].fY, 1e-9);
  EXPECT_NEAR(-1, seen[0].fZ, 1e-12) << "the file's z momentum points down";
  EXPECT_NEAR(1000, seen[0].fTime, 1e-9) << "times are light-travel lengths at 0.299 m/ns";
  EXPECT_EQ(2, seen[0].fWeight);
  // Built just to ask for the framework's muon mass, so that the expected energy uses the same
  // mass as the code under test.
  utl::Particle muon(utl::Particle::eMuon, utl::Particle::eShower, utl::Point(0, 0, 0, Root()),
                     utl::Vector(0, 0, 1, Root()), utl::TimeInterval(0), 1, 0);
  const double m = muon.GetMass();
  // A momentum word of 1 GeV is 1e9 eV, hence the 1e18 for its square; the kinetic energy is
  // sqrt(p^2 + m^2) - m, compared to within 1 eV.
  EXPECT_NEAR(std::sqrt(1e18 + m * m) - m, seen[0].fKineticEnergy, 1);

  EXPECT_EQ(utl::Particle::ePositron, seen[1].fType);
  // the time word keeps 16 fraction bits
  EXPECT_NEAR(4, seen[1].fTime, 1e-4);
  // Momentum (3, 4, 0) is horizontal.
  EXPECT_NEAR(0, seen[1].fZ, 1e-12);
  EXPECT_EQ(utl::Particle::eProton, seen[2].fType);

  // a second walk starts again at the shower's first particle
  const std::vector<Seen> again = Walk(fList);
  ASSERT_EQ(seen.size(), again.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].fType, again[i].fType);
    // Exact comparison is right here: both walks decode the same bytes.
    EXPECT_EQ(seen[i].fX, again[i].fX);
    EXPECT_EQ(seen[i].fKineticEnergy, again[i].fKineticEnergy);
  }
}


TEST_F(SenecaIterator, CodeWithoutConversionEndsTheWalk)
{
  ASSERT_EQ(eSuccess, fParser.GotoEvent(2));
  ASSERT_EQ(eSuccess, fIterator.SetSenecaFileParser(&fParser));
  const std::vector<Seen> seen = Walk(fList);
  ASSERT_EQ(1u, seen.size()) << "the particle after the unknown code is not delivered";
  EXPECT_EQ(utl::Particle::ePhoton, seen[0].fType);
  EXPECT_NEAR(-7, seen[0].fX, 1e-9);
  // rewinding returns to the shower's first particle also after the walk
  // stopped in the middle
  EXPECT_EQ(1u, Walk(fList).size());
}


TEST_F(SenecaIterator, LastShowerEndsWithTheFileAndCanBeWalkedAgain)
{
  FileWriter w;
  // No shower header follows these particles, so the walk has to end at the end of the file
  // instead of at the next shower.
  w.Event(1, 14).Particle(14, 1, 1, 1, 1, 0, 0, 1).Particle(13, 1, 1, 1, 1, 0, 0, 1);
  const std::string name = fDir.File("last.sen");
  w.Write(name);
  SenecaFileParser parser(name, eRead);
  ASSERT_EQ(eSuccess, parser.GotoEvent(1));
  ASSERT_EQ(eSuccess, fIterator.SetSenecaFileParser(&parser));
  EXPECT_EQ(2u, Walk(fList).size());
  // The first walk leaves the parser at end of file; the next one must clear that state before it
  // can go back.
  EXPECT_EQ(eEOF, parser.FileStatus());
  EXPECT_EQ(2u, Walk(fList).size());

  // a closed parser cannot be bound, and an iterator left bound to it ends
  parser.CloseSenecaFile();
  EXPECT_FALSE(fIterator.GetOneParticle());
  EXPECT_EQ(eFail, fIterator.SetSenecaFileParser(&parser));
  EXPECT_TRUE(Walk(fList).empty());
}
