/*
 * Describes three TObject-derived record classes to ROOT's dictionary member by member, and fills
 * or empties the largest of them with values computed from an entry number. Make starts with
 * Clear, so one Record can be refilled entry after entry, and the destructor runs the same Clear.
 * Each pointer member is null or owned by the record.
 */
#include <roottree/TreeRecords.h>

#include <TClass.h>
#include <MemberTypes.h>

ClassImp(treetest::Hit)

ClassDictionary(treetest::Hit)
{
  BaseClass(TObject);
  DataMember(fChannel, "channel number");
  DataMember(fCharge, "collected charge");
}


ClassImp(treetest::Part)

ClassDictionary(treetest::Part)
{
  BaseClass(TObject);
  DataMember(fSec, "GPS second");
  DataMember(fId, "identifier");
  DataMember(fTrace, "samples");
}


ClassImp(treetest::Record)

ClassDictionary(treetest::Record)
{
  BaseClass(TObject);
  DataMember(fRun, "run number");
  DataMember(fEnergy, "energy");
  DataMember(fName, "name");
  DataMember(fTag, "tag");
  DataMember(fXYZ, "position");
  DataMember(fN, "number of samples");
  // The [fN] at the front of the title names the length member, which ROOT must read before the
  // array itself.
  DataMember(fSamples, "[fN] samples");
  DataMember(fCounts, "counts");
  DataMember(fGains, "gain per channel");
  DataMember(fPart, "optional part");
  DataMember(fHits, "hits, owned");
  DataMember(fClones, "hits in a clones array");
  DataMember(fMap, "hits by name, owned");
}


namespace treetest {

  Record::~Record()
  {
    Clear();
  }


  void
  Record::Clear(Option_t*)
  {
    delete[] fSamples;
    fSamples = nullptr;
    fN = 0;
    delete fPart;
    fPart = nullptr;
    if (fHits)
      fHits->Delete();
    delete fHits;
    fHits = nullptr;
    delete fClones;
    fClones = nullptr;
    // A TMap owns neither keys nor values by default, so both are freed here before the map.
    if (fMap)
      fMap->DeleteAll();
    delete fMap;
    fMap = nullptr;
    fCounts.clear();
    fGains.clear();
  }


  void
  Record::Make(const int e, const bool withPart)
  {
    Clear();
    fRun = 100 + e;
    fEnergy = 1e18 * (e + 1);
    fName = ("record-" + std::to_string(e)).c_str();
    fTag = std::string(std::size_t(e), 't');
    for (int k = 0; k < 3; ++k)
      fXYZ[k] = 0.5f * float(k + e);
    // Entry 2 gets three samples: -2, -1.75 and -1.5.
    fN = e + 1;
    fSamples = new Double_t[std::size_t(fN)];
    for (int k = 0; k < fN; ++k)
      fSamples[k] = 0.25 * k - e;
    for (int k = 0; k <= e; ++k)
      fCounts.push_back(k * k);
    // Runs e times, so entry 0 leaves the gains empty; entry 2 gives 1: 0 and 2: 1.5.
    for (int k = 0; k < e; ++k)
      fGains[k + 1] = 1.5 * k;
    if (withPart) {
      fPart = new Part;
      fPart->fSec = 1000u + unsigned(e);
      fPart->fId = ("part-" + std::to_string(e)).c_str();
      fPart->fTrace.assign(std::size_t(2 + e), 0.125 * e);
    }
    fHits = new TObjArray(e + 1);
    fHits->SetOwner(kTRUE);
    for (int k = 0; k <= e; ++k)
      fHits->Add(new Hit(k, 2.0 * k + e));
    // Four is only the starting size: entry 4 puts in five hits and makes the array grow.
    fClones = new TClonesArray("treetest::Hit", 4);
    for (int k = 0; k < e + 1; ++k) {
      Hit* const h = static_cast<Hit*>(fClones->ConstructedAt(k));
      h->fChannel = 10 + k;
      h->fCharge = 0.5 * k;
    }
    fMap = new TMap(17, 0);
    for (int k = 0; k < e; ++k)
      fMap->Add(new TObjString(("hit-" + std::to_string(k)).c_str()), new Hit(k, -1.0 * k));
  }

}
