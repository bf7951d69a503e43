// Maps of a record read again and again into one object, as tree entries
// are: each read leaves exactly the map that was stored, whether its keys
// repeat, change, grow or shrink; and maps whose values are containers.

#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <TClass.h>
#include <TObject.h>
#include <TFile.h>
#include <TList.h>
#include <WriteBuffer.h>

#include "root/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rtest {

  class MapHolder : public TObject {
  public:
    std::map<int, double> fByInt;
    std::map<double, int> fByDouble;
    std::map<std::string, std::string> fByName;
    std::multimap<int, int> fMulti;
    std::unordered_map<int, float> fUnordered;
    std::map<int, std::vector<int>> fLists;
    ClassDefOverride(MapHolder, 1)
  };

}

ClassImp(rtest::MapHolder)

ClassDictionary(rtest::MapHolder)
{
  BaseClass(TObject);
  DataMember(fByInt, "by number");
  DataMember(fByDouble, "by a real key");
  DataMember(fByName, "by name");
  DataMember(fMulti, "keys repeated");
  DataMember(fUnordered, "hashed");
  DataMember(fLists, "values that own memory");
}


namespace {

  using rtest::MapHolder;

  const std::string kLong = "a name too long to be kept inside the string itself";

  /// The records, in the order they are read into one object.
  std::vector<MapHolder>
  Records()
  {
    std::vector<MapHolder> r(8);
    // 0: a start; 1: the same keys, new values
    r[0].fByInt = { { 1, 0.5 }, { 2, 1.5 }, { 3, 2.5 } };
    r[1].fByInt = { { 1, -1 }, { 2, -2 }, { 3, -3 } };
    // 2: a key changed in the middle; 3: fewer; 4: more; 5: none; 6: back
    r[2].fByInt = { { 1, 10 }, { 3, 30 }, { 5, 50 } };
    r[3].fByInt = { { 5, 5 } };
    r[4].fByInt = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 9, 9 } };
    r[6].fByInt = { { 0, 7 }, { 1, 8 }, { 2, 9 }, { 9, 10 } };
    r[7].fByInt = r[6].fByInt;

    r[0].fByDouble = { { 0.0, 1 }, { 2.5, 2 } };
    r[1].fByDouble = { { -0.0, 3 }, { 2.5, 4 } };  // equal to 0.0, but another key
    r[2].fByDouble = r[1].fByDouble;

    r[0].fByName = { { "a", "x" }, { kLong, "y" } };
    r[1].fByName = { { "a", kLong }, { kLong, "z" } };
    r[2].fByName = { { "b", "x" }, { kLong, "" } };
    r[3].fByName = { { "b", "w" }, { kLong, kLong } };

    r[0].fMulti = { { 1, 1 }, { 1, 2 }, { 2, 3 } };
    r[1].fMulti = { { 1, 5 }, { 1, 6 }, { 2, 7 } };
    r[2].fMulti = { { 1, 1 }, { 2, 2 }, { 2, 3 } };
    r[3].fMulti = { { 1, 1 }, { 1, 1 } };

    r[0].fUnordered = { { 4, 0.25f }, { 8, 0.5f }, { 15, 1.f } };
    r[1].fUnordered = { { 4, 2.f }, { 8, 3.f }, { 15, 4.f } };
    r[2].fUnordered = { { 4, 2.f }, { 16, 3.f } };

    r[0].fLists = { { 1, { 1, 2, 3 } }, { 2, {} } };
    r[1].fLists = { { 1, { 4 } }, { 2, { 5, 6, 7, 8 } } };
    r[2].fLists = { { 1, {} }, { 3, { 9 } } };
    return r;
  }

}


TEST(MapReread, EachReadLeavesTheStoredMap)
{
  const TClass* const cl = MapHolder::Class();
  const std::vector<MapHolder> records = Records();
  MapHolder into;
  for (std::size_t i = 0; i < records.size(); ++i) {
    rootio::WriteBuffer w;
    rootio::WriteObject(w, &records[i], cl);
    rootio::ReadBuffer r(w.Data(), w.Length());
    rootio::ReadObject(r, &into, cl);
    EXPECT_EQ(into.fByInt, records[i].fByInt) << "record " << i;
    EXPECT_EQ(into.fByDouble, records[i].fByDouble) << "record " << i;
    EXPECT_EQ(into.fByName, records[i].fByName) << "record " << i;
    EXPECT_EQ(into.fMulti, records[i].fMulti) << "record " << i;
    EXPECT_EQ(into.fUnordered, records[i].fUnordered) << "record " << i;
    EXPECT_EQ(into.fLists, records[i].fLists) << "record " << i;
    // Equal keys are not always the same key: the sign of zero is kept.
    if (!records[i].fByDouble.empty()) {
      EXPECT_EQ(std::signbit(into.fByDouble.begin()->first),
                std::signbit(records[i].fByDouble.begin()->first)) << "record " << i;
    }
  }
}


TEST(MapReread, MapsOfContainersReadBackFromAFile)
{
  // The pair's layout goes under ROOT's name, which is the one the map's
  // type names when it is read.
  roottest::ScratchFile name("map-of-vectors");
  {
    TFile f(name.c_str(), "recreate");
    MapHolder h;
    h.fLists = { { 1, { 1, 2, 3 } }, { 4, {} } };
    f.WriteObject(&h, "h");
  }
  TFile f(name.c_str());
  std::unique_ptr<TList> infos(f.GetStreamerInfoList());
  ASSERT_TRUE(infos);
  EXPECT_TRUE(infos->FindObject("pair<int,vector<int> >"));
  MapHolder* h = nullptr;
  f.GetObject("h", h);
  ASSERT_TRUE(h);
  const std::map<int, std::vector<int>> expected = { { 1, { 1, 2, 3 } }, { 4, {} } };
  EXPECT_EQ(h->fLists, expected);
  delete h;
}
