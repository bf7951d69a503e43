#ifndef _tests_roottree_TreeRecords_h_
#define _tests_roottree_TreeRecords_h_

// Registered record classes for the object-branch tests: basic members,
// arrays, strings, containers, pointer members and ROOT collections, as
// the persisted records of the native event file hold them.

#include <TClonesArray.h>
#include <TMap.h>
#include <TObjArray.h>
#include <TObjString.h>
#include <TObject.h>
#include <TString.h>

#include <map>
#include <string>
#include <vector>

namespace treetest {

  class Hit : public TObject {
  public:
    Hit() = default;
    Hit(const Int_t channel, const Double_t charge) : fChannel(channel), fCharge(charge) { }
    Int_t fChannel = 0;
    Double_t fCharge = 0;
    ClassDefOverride(Hit, 1)
  };

  class Part : public TObject {
  public:
    UInt_t fSec = 0;
    TString fId;
    std::vector<double> fTrace;
    ClassDefOverride(Part, 2)
  };

  class Record : public TObject {
  public:
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record() override;

    /// Drops every owned part (as the native file's records do before a
    /// new event is copied in).
    void Clear(Option_t* = "") override;
    /// Fills the record with the values of entry e; parts present or not
    /// as `withPart` says.
    void Make(int e, bool withPart);

    Int_t fRun = 0;
    Double_t fEnergy = 0;
    TString fName;
    std::string fTag;
    Float_t fXYZ[3] = { 0, 0, 0 };
    Int_t fN = 0;
    Double_t* fSamples = nullptr;   //[fN]
    std::vector<int> fCounts;
    std::map<int, double> fGains;
    Part* fPart = nullptr;
    TObjArray* fHits = nullptr;
    TClonesArray* fClones = nullptr;
    TMap* fMap = nullptr;
    ClassDefOverride(Record, 3)
  };

}

#endif
