/*
 * Implements the record classes that the tests store and read, then registers their members
 * through the dictionary macros. Everything::Fill turns one seed into a known set of values,
 * building heap objects and containers on the way. The destructor deletes what the pointers hold
 * at that time, contents before containers. Sample frees its own array, so deleting a Sample also
 * releases its numbers. EvoA and EvoB register overlapping member lists, so that data of one can
 * be matched by name with the other.
 */
#include "RecordClasses.h"

#include <TClass.h>
#include <TObjString.h>

namespace rtest {

  // Null or an object of another class makes the cast give null, so the result is false. Equality
  // must agree with Hash(), which also uses only fNumber, or TMap lookups would miss keys.
  Bool_t
  Label::IsEqual(const TObject* const o)
    const
  {
    const Label* const l = dynamic_cast<const Label*>(o);
    return l && l->fNumber == fNumber;
  }


  // A count of zero or less leaves fArray null and skips the loop, though fSize still keeps n.
  // Sample(3, 101) holds 101, 102, 103.
  Sample::Sample(const Int_t n, const Double_t start) :
    fSize(n),
    fArray(n > 0 ? new Double_t[n] : nullptr),
    fBinning(25)
  {
    for (Int_t i = 0; i < n; ++i)
      fArray[i] = start + i;
  }


  Sample::~Sample()
  {
    delete[] fArray;
  }


  Point::~Point() = default;


  Everything::~Everything()
  {
    delete[] fCounted;
    delete fPointer;
    delete fNull;
    delete fPointPointer;
    // Fill puts a null among these pointers; delete ignores it.
    for (Sample* const s : fVecPointer)
      delete s;
    // The map frees only its nodes, so the samples go first, while it can still be walked.
    if (fMapPointer)
      for (auto& e : *fMapPointer)
        delete e.second;
    delete fMapPointer;
    // DeleteAll frees keys and values; deleting the TMap alone would leave both behind.
    if (fTMap)
      fTMap->DeleteAll();
    delete fTMap;
    if (fTObjArray)
      fTObjArray->Delete();
    delete fTObjArray;
    // A TClonesArray owns the objects in its slots, so no Delete() comes first.
    delete fClones;
    if (fTList)
      fTList->Delete();
    delete fTList;
    fEmbeddedArray.Delete();
  }


  void
  Everything::Fill(const int seed)
  {
    SetNameTitle(("everything-" + std::to_string(seed)).c_str(), "all members");
    fChar = Char_t(-3 - seed);
    fUChar = UChar_t(250 + seed % 5);
    fShort = Short_t(-30000 + seed);
    fUShort = UShort_t(65000 + seed);
    fInt = -2000000000 + seed;
    fUInt = 4000000000u + UInt_t(seed);
    fLong = -9000000000000L - seed;
    fLong64 = -9000000000000000000LL + seed;
    fULong64 = 18000000000000000000ULL + ULong64_t(seed);
    fFloat = 1.25f + float(seed);
    fDouble = 3.141592653589793 + seed;
    fDouble32 = 0.5 + seed;
    fBool = seed % 2 == 0;
    fColour = seed % 2 ? eBlue : eGreen;
    for (int i = 0; i < 3; ++i)
      fFixed1[i] = seed * 10 + i;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j)
        fFixed2[i][j] = seed + i * 0.5 + j * 0.25;
    // Weights 4, 2 and 1 number the eight cells from seed to seed + 7, so swapped indices show.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k)
          fFixed3[i][j][k] = Short_t(seed + i * 4 + j * 2 + k);
    // fN is both the allocation size and the stored count, so it is set first. Seed 5 gives 6
    // elements, the last 5 + 5 * 1.5 = 12.5.
    fN = 4 + seed % 3;
    delete[] fCounted;
    fCounted = new Double_t[fN];
    for (int i = 0; i < fN; ++i)
      fCounted[i] = seed + i * 1.5;
    fTString = ("tstring-" + std::to_string(seed)).c_str();
    fStdString = std::string(300, char('a' + seed % 26));
    // fSize must match the array length, because Values() copies that many elements. The embedded
    // Sample frees the array.
    fEmbedded.fSize = 2;
    fEmbedded.fArray = new Double_t[2] { 1.0 * seed, 2.0 * seed };
    fEmbedded.fBinning = 10;
    fPoint = Point(seed, -seed);
    fPointer = new Sample(3, 100 + seed);
    fPointPointer = new Point(7, 8);
    fVecDouble = { 1.5, -2.5, 1e300, double(seed) };
    fVecInt = { seed, -seed, 0 };
    fVecBool = { true, false, true, seed % 2 == 1 };
    fVecString = { "one", "", std::string(260, 'x') };
    fVecObject = { Point(1, 2), Point(3, 4), Point(seed, seed) };
    fVecPointer = { new Sample(1, 5), nullptr, new Sample(2, 6) };
    // With seed 1 or -5 the last key repeats an earlier one, and the map has two entries instead
    // of three.
    fMapIntInt = { { 1, 10 }, { -5, 50 }, { seed, seed * 2 } };
    fMapIntDouble = { { 3, 0.25 }, { 4, -1e-9 } };
    fMapPointer = new std::map<int, Sample*> { { 2, new Sample(2, 20) }, { 9, new Sample(1, 90) } };
    fListPair = { { 1.0, 2.0 }, { -3.0, 4.5 } };
    fVecVec = { {}, { 1u, 2u }, { 4000000000u } };
    fTMap = new TMap(17, 0);
    for (const int label : { 0, 5, 23, -1 })
      fTMap->Add(new Label(label), new Sample(2, label));
    fTObjArray = new TObjArray(3);
    // Slot 1 stays empty, so the array has a null between two objects of different classes.
    fTObjArray->AddAt(new Label(11), 0);
    fTObjArray->AddAt(new TObjString("second"), 2);
    fClones = new TClonesArray("rtest::Label", 4);
    // Placement new builds each label in memory the TClonesArray manages. Seed 1 gives 1, 2, 5,
    // 10.
    for (int i = 0; i < 4; ++i)
      new ((*fClones)[i]) Label(i * i + seed);
    fTList = new TList();
    fTList->Add(new TObjString("first"));
    fTList->Add(new Label(42), "option");
    fEmbeddedArray.Add(new TObjString("embedded"));
  }

}

ClassImp(rtest::Label)
ClassDictionary(rtest::Label)
{
  BaseClass(TObject);
  DataMember(fNumber, "/< The integer number");
}

ClassImp(rtest::Sample)
ClassDictionary(rtest::Sample)
{
  BaseClass(TObject);
  DataMember(fSize, "number of samples");
  // The brackets name the member that holds the element count; it is registered before the array.
  DataMember(fArray, "[fSize]");
  DataMember(fBinning, "sample width");
}

ClassImp(rtest::Point)
ClassDictionary(rtest::Point)
{
  DataMember(fX, "");
  DataMember(fY, "");
}

ClassImp(rtest::Everything)
ClassDictionary(rtest::Everything)
{
  BaseClass(TNamed);
  DataMember(fChar, "");
  DataMember(fUChar, "");
  DataMember(fShort, "");
  DataMember(fUShort, "");
  DataMember(fInt, "");
  DataMember(fUInt, "");
  DataMember(fLong, "");
  DataMember(fLong64, "");
  DataMember(fULong64, "");
  DataMember(fFloat, "");
  DataMember(fDouble, "");
  // Double32_t is a typedef of double, so the C++ type alone cannot tell them apart and the name
  // is given explicitly.
  DataMemberAs(fDouble32, "Double32_t", "stored as float");
  DataMember(fBool, "");
  DataMember(fColour, "an enum");
  DataMember(fFixed1, "");
  DataMember(fFixed2, "");
  DataMember(fFixed3, "");
  DataMember(fN, "");
  DataMember(fCounted, "[fN] counted");
  DataMember(fTString, "");
  DataMember(fStdString, "");
  DataMember(fEmbedded, "");
  DataMember(fPoint, "");
  DataMember(fPointer, "");
  DataMember(fNull, "");
  DataMember(fPointPointer, "");
  DataMember(fVecDouble, "");
  DataMember(fVecInt, "");
  DataMember(fVecBool, "");
  DataMember(fVecString, "");
  DataMember(fVecObject, "");
  DataMember(fVecPointer, "");
  DataMember(fMapIntInt, "");
  DataMember(fMapIntDouble, "");
  DataMember(fMapPointer, "");
  DataMember(fListPair, "");
  DataMember(fVecVec, "");
  DataMember(fTMap, "");
  DataMember(fTObjArray, "");
  DataMember(fClones, "");
  DataMember(fTList, "");
  DataMember(fEmbeddedArray, "");
}

rtest::EvoA::~EvoA()
{
  if (fDroppedList)
    fDroppedList->Delete();
  delete fDroppedList;
}


ClassImp(rtest::EvoA)
ClassDictionary(rtest::EvoA)
{
  BaseClass(TObject);
  DataMember(fKept, "");
  DataMember(fDropped, "");
  DataMember(fWidened, "");
  DataMember(fDroppedList, "");
  DataMember(fList, "");
}

// fWidened is Short_t in EvoA and Long64_t here, and fAdded has no counterpart there.
ClassImp(rtest::EvoB)
ClassDictionary(rtest::EvoB)
{
  BaseClass(TObject);
  DataMember(fAdded, "");
  DataMember(fKept, "");
  DataMember(fWidened, "");
  DataMember(fList, "");
}
