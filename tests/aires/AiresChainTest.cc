// AIRES files in a file chain beside files of other kinds: a chain of each
// kind over the same list reads every shower of its own kind once, in
// order, and passes over the others.

#include "AiresReaderFixture.h"

#include <io/EventFileChain.h>

#include <evt/Header.h>

#include <utility>

using namespace std;
using namespace testaires;

namespace {

  class AiresChain : public AiresReaderTest {
  protected:
    /// A native file of events with a simulated shower of each number.
    string
    PutNative(const string& name, const vector<int>& numbers)
    {
      const string path = fScratch.File(name);
      io::EventFile file(path, io::eNew, io::eVostrel);
      for (const int n : numbers) {
        evt::Event event;
        event.GetHeader().SetId("native" + to_string(n));
        event.MakeSimShower();
        event.GetSimShower().SetShowerNumber(n);
        file.Write(event);
      }
      file.Close();
      return path;
    }

    /// (shower number, ground particles) of every event of the chain.
    static vector<pair<int, int>>
    ReadAll(io::EventFileChain& chain)
    {
      vector<pair<int, int>> seen;
      evt::Event event;
      for (int i = 0; i < 100 && chain.Read(event) == io::eSuccess; ++i) {
        evt::ShowerSimData& shower = event.GetSimShower();
        int particles = -1;
        if (shower.HasGroundParticles() && shower.GetGroundParticles().HasFileInterface())
          particles = int(Walk(shower.GetGroundParticles()).size());
        seen.emplace_back(shower.GetShowerNumber(), particles);
      }
      EXPECT_EQ(chain.Read(event), io::eEOF);
      EXPECT_EQ(chain.Read(event), io::eEOF);
      return seen;
    }
  };


  TEST_F(AiresChain, EachKindReadsItsOwnShowersOnceInOrder)
  {
    SKIP_WITHOUT_SHARED("corsika/corsika76900_thin");
    const string a = PutShowers("a.grdpcles", { ShowerOf(2, 5), ShowerOf(1, 3) });
    const string b = PutShowers("b.grdpcles", { ShowerOf(7, 4) });
    const string corsika = SharedFile("corsika/corsika76900_thin");
    const string native = PutNative("native.root", { 101, 102 });
    const vector<string> list = { a, corsika, native, b };

    io::EventFileChain aires(list, io::eAires);
    EXPECT_EQ(ReadAll(aires), (vector<pair<int, int>>{ { 1, 3 }, { 2, 5 }, { 7, 4 } }));

    io::EventFileChain showers(list, io::eCorsika);
    const vector<pair<int, int>> fromCorsika = ReadAll(showers);
    const vector<pair<int, int>> corsikaExpected = {
      { 1, 2226 }, { 2, 783 }, { 3, 662 }, { 4, 431 }, { 5, 1658 }
    };
    EXPECT_EQ(fromCorsika, corsikaExpected);

    io::EventFileChain events(list, io::eVostrel);
    EXPECT_EQ(ReadAll(events), (vector<pair<int, int>>{ { 101, -1 }, { 102, -1 } }));
  }


  TEST_F(AiresChain, ShowerThatCannotBeReadLeavesItsFile)
  {
    // the chain leaves a file at its first failed read
    AiresFileWriter w(ReaderHeader(MakeInputData()));
    AddShower(w, ShowerOf(1, 2));
    AddBeginning(w, ShowerOf(2, 0));
    AddShower(w, ShowerOf(3, 2));
    const string cut = Put("cut.grdpcles", w);
    const string good = PutShowers("good.grdpcles", { ShowerOf(9, 1) });
    io::EventFileChain chain(vector<string>{ cut, good }, io::eAires);
    LogCapture log;
    EXPECT_EQ(ReadAll(chain), (vector<pair<int, int>>{ { 1, 2 }, { 9, 1 } }));
    EXPECT_TRUE(log.Contains("file '" + cut + "' is skipped due to IO problems"));
  }

}
