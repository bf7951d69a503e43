#ifndef _tests_aires_AiresReaderFixture_h_
#define _tests_aires_AiresReaderFixture_h_

// AIRES files for the reader's tests: the test-side writer with the record
// layout of the program's ground-particle files (the end-of-shower record
// with the charged particles at the maximum, and an extra record type 3
// that may stand among a shower's particles), showers described by their
// values, a folder of the test's own that also takes the AIRES library's
// scratch files, and the library's printed reports kept out of the test's
// output.

#include <common/AiresCompressedFile.h>
#include <common/LogCapture.h>
#include <common/Raised.h>
#include <common/ScratchDir.h>
#include <common/SharedData.h>

#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresShowerFile.h>
#include <io/EventFile.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace testaires {

  using namespace testdata;

  const char kRealAiresFile[] = "aires/test.grdpcles";
  const double kDegree = 0.017453292519943295;
  const double kPi = 3.14159265358979323846;
  const double kGramPerSquareCentimeter = 6.241509744511525e37;

  const int kMarkerRecord = 3;


  /// The ground-particle layout with what the reader looks for: the end
  /// record also holds the charged particles at the maximum; type 3 is a
  /// marker (one integer, one real).
  inline AiresLayout
  ReaderLayout()
  {
    AiresLayout layout = GroundParticleLayout();
    AiresRecordType& end = layout.types.at(2);
    end.groups[5] = 4;
    end.fields.insert(end.fields.end() - 1, AiresFieldDef{ "Total charged particles at shower maximum" });
    AiresRecordType marker;
    marker.name = "Marker record";
    const int groups[kAiresKinds] = { 1, 0, 0, 0, 0, 1, 0 };
    std::copy(groups, groups + kAiresKinds, marker.groups);
    marker.intcount = 1;
    marker.fields = { { "RESERVED FOR CONTROL CODE" }, { "Marker number" }, { "Marker value" } };
    layout.types.push_back(marker);
    layout.Complete();
    return layout;
  }


  inline AiresHeader
  ReaderHeader(const AiresInputData& input = AiresInputData())
  {
    AiresHeader header;
    header.layout = ReaderLayout();
    header.input = input;
    return header;
  }


  /// The input data with its values that the reader takes over set.
  struct InputValues {
    double minRadius = 250;
    double maxRadius = 12000;
    double declination = 0;   // degrees
    double groundDepth = 1036.1;
  };

  inline AiresInputData
  MakeInputData(const InputValues& v = InputValues())
  {
    AiresInputData input;
    input.reals[10][0] = v.groundDepth;
    input.reals[15][0] = v.minRadius;
    input.reals[16][0] = v.maxRadius;
    input.reals[36][0] = v.declination;
    return input;
  }


  /// A shower as the reader sees it: the beginning record's values, the
  /// end record's, and the particle records between them (a marker record
  /// before the particle of each index in markers).
  struct Shower {
    int number = 1;
    int primary = 31;            // AIRES code
    double energy = 1e9;         // GeV
    double zenith = 80;          // degrees
    double azimuth = 0;          // degrees
    double firstInteraction = 7.6;   // g/cm2
    int fitCode = 0;
    double xmax = 750;           // g/cm2
    double nmax = 1.2e9;
    std::vector<AiresGroundParticle> particles;
    std::vector<size_t> markers;
  };

  inline void
  AddMarker(AiresFileWriter& w, const int n)
  {
    AiresRecord r;
    r.type = kMarkerRecord;
    r.ints = { n };
    r.reals = { 2.5 };
    w.Add(r);
  }

  inline void
  AddBeginning(AiresFileWriter& w, const Shower& s)
  {
    AiresRecord begin;
    begin.type = 1;
    begin.ints = { s.primary, s.number, w.Stored(1, 4, s.energy), w.Stored(1, 5, s.zenith),
                   w.Stored(1, 6, s.azimuth) };
    begin.reals = { w.StoredReal(1, 7, 1e5), w.StoredReal(1, 8, s.firstInteraction),
                    w.StoredReal(1, 9, 44939.8), w.StoredReal(1, 10, 8.6e-4) };
    begin.dates = { { 2023, 10, 23, 19, 30, 24 } };
    w.Add(begin);
  }

  inline void
  AddShower(AiresFileWriter& w, const Shower& s)
  {
    AddBeginning(w, s);
    for (size_t i = 0; i < s.particles.size(); ++i) {
      for (const size_t m : s.markers)
        if (m == i)
          AddMarker(w, int(i));
      AddGroundParticle(w, s.particles[i]);
    }
    AiresRecord end;
    end.type = 2;
    end.ints = { s.number, s.fitCode };
    end.reals = { 1e11, double(s.particles.size()), s.xmax, s.nmax };
    end.dates = { { 2023, 10, 23, 19, 31, 49 } };
    w.Add(end);
  }

  /// n particles of the writer's pseudo-random mix.
  inline std::vector<AiresGroundParticle>
  RandomParticles(const int n, unsigned seed = 1)
  {
    std::vector<AiresGroundParticle> particles;
    for (int i = 0; i < n; ++i)
      particles.push_back(RandomGroundParticle(seed));
    return particles;
  }

  /// A shower of n particles of the random mix.
  inline Shower
  ShowerOf(const int number, const int n, const unsigned seed = 1)
  {
    Shower s;
    s.number = number;
    s.particles = RandomParticles(n, seed);
    return s;
  }


  /// Every particle of a ground-particle list in the root system.
  inline std::vector<utl::Particle>
  Walk(utl::ShowerParticleList& list)
  {
    list.SetCoreLocalCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
    std::vector<utl::Particle> out;
    for (auto it = list.ParticlesBegin(); it != list.ParticlesEnd(); ++it)
      out.push_back(*it);
    return out;
  }

  /// Every particle of an iterator, walked in the root system.
  inline std::vector<utl::Particle>
  Walk(utl::VShowerFileParticleIterator& it)
  {
    it.SetExternalShowerCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
    it.Rewind();
    std::vector<utl::Particle> out;
    while (const utl::Particle* const p = it.GetOneParticle())
      out.push_back(*p);
    return out;
  }


  class AiresReaderTest : public ::testing::Test {
  protected:
    void
    SetUp() override
    {
      const char* const tmp = std::getenv("TMPDIR");
      fHadTmp = tmp != nullptr;
      fOldTmp = tmp ? tmp : "";
      setenv("TMPDIR", fScratch.GetPath().c_str(), 1);
      aires::AttachStream(aires::kStandardOutputStream, &fLibraryOutput);
    }

    void
    TearDown() override
    {
      aires::AttachStream(aires::kStandardOutputStream, nullptr);
      if (fHadTmp)
        setenv("TMPDIR", fOldTmp.c_str(), 1);
      else
        unsetenv("TMPDIR");
    }

    /// The bytes written into the test's folder under a name.
    std::string
    Put(const std::string& name, const std::string& bytes)
    {
      const std::string path = fScratch.File(name);
      WriteBytes(path, bytes);
      return path;
    }

    std::string Put(const std::string& name, const AiresFileWriter& w) { return Put(name, w.Bytes()); }

    /// A file whose opening the library ends with a fatal report: the
    /// remarks of its header need a scratch file, which cannot be made
    /// while TMPDIR names a missing folder (TMPDIR is set back at TearDown).
    std::string
    PutFileWithoutRoomForItsRemarks()
    {
      AiresInputData input = MakeInputData();
      input.remarksflag = true;
      input.remarks = { "a remark" };
      const std::string path = PutShowers("remarks.grdpcles", { ShowerOf(1, 2) }, input);
      setenv("TMPDIR", fScratch.File("no such folder").c_str(), 1);
      aires::RemoveScratchFiles();
      return path;
    }

    /// A file of these showers, in this order, with this input data.
    std::string
    PutShowers(const std::string& name, const std::vector<Shower>& showers,
               const AiresInputData& input = MakeInputData())
    {
      AiresFileWriter w(ReaderHeader(input));
      for (const Shower& s : showers)
        AddShower(w, s);
      return Put(name, w);
    }

    std::string RealFile() const { return SharedFile(kRealAiresFile); }

    // the reader's messages, which the tests that look at them capture
    // themselves
    LogCapture fQuiet;
    ScratchDir fScratch;
    std::ostringstream fLibraryOutput;

  private:
    bool fHadTmp = false;
    std::string fOldTmp;
  };


  /// The shower numbers a file delivers, read to its end.
  inline std::vector<int>
  ShowerNumbers(io::VEventFile& file)
  {
    std::vector<int> numbers;
    for (int guard = 0; guard < 1000; ++guard) {
      evt::Event event;
      const io::Status status = file.Read(event);
      if (status == io::eEOF)
        break;
      numbers.push_back(status == io::eSuccess ? event.GetSimShower().GetShowerNumber() : -1);
    }
    return numbers;
  }

}

#endif
