#ifndef _tests_root_RecordClasses_h_
#define _tests_root_RecordClasses_h_

// Persisted classes of the tests: one member of every category the
// framework's records use.

#include <TClonesArray.h>
#include <TList.h>
#include <TMap.h>
#include <TNamed.h>
#include <TObjArray.h>

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rtest {

  enum EColour { eRed = 1, eGreen = 2, eBlue = 7 };

  /// Integer label, key of maps (hashes as its number).
  class Label : public TObject {
  public:
    Label(Int_t n = 0) : fNumber(n) { }
    ULong_t Hash() const override { return ULong_t(Long64_t(fNumber)); }
    Bool_t IsEqual(const TObject* o) const override;
    Int_t GetNumber() const { return fNumber; }
    Int_t fNumber;
    ClassDefOverride(Label, 4)
  };

  /// A record with a counted array.
  class Sample : public TObject {
  public:
    Sample() = default;
    Sample(Int_t n, Double_t start);
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;
    ~Sample();
    std::vector<double> Values() const { return fArray ? std::vector<double>(fArray, fArray + fSize) : std::vector<double>(); }
    Int_t fSize = 0;
    Double_t* fArray = nullptr;  //[fSize]
    Double_t fBinning = 0;
    ClassDefOverride(Sample, 4)
  };

  /// A registered class not derived from TObject.
  class Point {
  public:
    Point(double x = 0, double y = 0) : fX(x), fY(y) { }
    virtual ~Point();
    bool operator==(const Point& o) const { return fX == o.fX && fY == o.fY; }
    Double_t fX;
    Double_t fY;
    ClassDef(Point, 1)
  };

  class Everything : public TNamed {
  public:
    Everything() = default;
    Everything(const Everything&) = delete;
    Everything& operator=(const Everything&) = delete;
    ~Everything();
    /// Gives every member a value derived from `seed`.
    void Fill(int seed);

    Char_t fChar = 0;
    UChar_t fUChar = 0;
    Short_t fShort = 0;
    UShort_t fUShort = 0;
    Int_t fInt = 0;
    UInt_t fUInt = 0;
    Long_t fLong = 0;
    Long64_t fLong64 = 0;
    ULong64_t fULong64 = 0;
    Float_t fFloat = 0;
    Double_t fDouble = 0;
    Double32_t fDouble32 = 0;
    Bool_t fBool = false;
    EColour fColour = eRed;
    Int_t fFixed1[3] = { 0, 0, 0 };
    Double_t fFixed2[2][3] = { { 0, 0, 0 }, { 0, 0, 0 } };
    Short_t fFixed3[2][2][2] = { { { 0, 0 }, { 0, 0 } }, { { 0, 0 }, { 0, 0 } } };
    Int_t fN = 0;
    Double_t* fCounted = nullptr;  //[fN]
    TString fTString;
    std::string fStdString;
    Sample fEmbedded;
    Point fPoint;
    Sample* fPointer = nullptr;
    Sample* fNull = nullptr;
    Point* fPointPointer = nullptr;
    std::vector<double> fVecDouble;
    std::vector<int> fVecInt;
    std::vector<bool> fVecBool;
    std::vector<std::string> fVecString;
    std::vector<Point> fVecObject;
    std::vector<Sample*> fVecPointer;
    std::map<int, int> fMapIntInt;
    std::map<int, double> fMapIntDouble;
    std::map<int, Sample*>* fMapPointer = nullptr;
    std::list<std::pair<double, double>> fListPair;
    std::vector<std::vector<unsigned int>> fVecVec;
    TMap* fTMap = nullptr;
    TObjArray* fTObjArray = nullptr;
    TClonesArray* fClones = nullptr;
    TList* fTList = nullptr;
    TObjArray fEmbeddedArray;

    ClassDefOverride(Everything, 3)
  };

  /// Two versions of one record, to read a file of one into the other.
  class EvoA : public TObject {
  public:
    EvoA() = default;
    EvoA(const EvoA&) = delete;
    EvoA& operator=(const EvoA&) = delete;
    ~EvoA() override;
    Int_t fKept = 0;
    Double_t fDropped = 0;
    Short_t fWidened = 0;
    /// Owned, with what it holds; EvoB has no such member.
    TObjArray* fDroppedList = nullptr;
    std::vector<int> fList;
    ClassDefOverride(EvoA, 1)
  };

  class EvoB : public TObject {
  public:
    Double_t fAdded = -1;
    Int_t fKept = -1;
    Long64_t fWidened = -1;
    std::vector<int> fList;
    ClassDefOverride(EvoB, 2)
  };

}

#endif
