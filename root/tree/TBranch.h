#ifndef _root_TBranch_h_
#define _root_TBranch_h_

#include <TNamed.h>
#include <TAttFill.h>
#include <TObjArray.h>
#include <ReadBuffer.h>
#include <WriteBuffer.h>

#include <memory>
#include <string>
#include <vector>

class TBasket;
class TBranchElement;
class TDirectory;
namespace rootio { class BasketReadCache; }
class TFile;
class TLeaf;
class TTree;

/// One column group of a tree: its leaves, its baskets on disk and the
/// bookkeeping of where each basket is (fBasketSeek, fBasketBytes) and which
/// entries it holds (fBasketEntry).
///
/// A leaf-list branch ("x/D:n/I:a[n]/F") streams its leaves one after the
/// other, with no header; object branches are TBranchElement.
class TBranch : public TNamed, public TAttFill {
public:
  TBranch();
  /// A leaf-list branch of `tree` bound to `address` (leaves laid out one
  /// after the other, no padding).
  TBranch(TTree* tree, const char* name, void* address, const char* leaflist,
          Int_t basketsize = 32000, Int_t compress = -1);
  virtual ~TBranch();

  /// This branch as an object branch, or null (the walks up a split
  /// object's branches ask every parent for every entry).
  virtual TBranchElement* AsBranchElement() { return nullptr; }
  TTree* GetTree() const { return fTree; }
  TBranch* GetMother() const { return fMother; }
  TBranch* GetParentBranch() const { return fParent; }
  TObjArray* GetListOfBranches() { return &fBranches; }
  TObjArray* GetListOfLeaves() { return &fLeaves; }
  TObjArray* GetListOfBaskets() { return &fBaskets; }
  /// The leaf `name` of this branch (also "branch.leaf"), or null.
  TLeaf* GetLeaf(const char* name) const;
  /// The sub-branch `name`, searched recursively, or null.
  TBranch* FindBranch(const char* name) const;
  Long64_t GetEntries() const { return fEntries; }
  Long64_t GetTotBytes() const { return fTotBytes; }
  Long64_t GetZipBytes() const { return fZipBytes; }
  Int_t GetWriteBasket() const { return fWriteBasket; }
  Int_t GetMaxBaskets() const { return fMaxBaskets; }
  Int_t GetBasketSize() const { return fBasketSize; }
  Int_t GetEntryOffsetLen() const { return fEntryOffsetLen; }
  Int_t GetCompressionSettings() const { return fCompress; }
  Int_t GetSplitLevel() const { return fSplitLevel; }
  const Int_t* GetBasketBytes() const { return fBasketBytes; }
  const Long64_t* GetBasketEntry() const { return fBasketEntry; }
  const Long64_t* GetBasketSeek() const { return fBasketSeek; }
  Long64_t GetReadEntry() const { return fReadEntry; }
  void SetCompressionLevel(Int_t level);
  void SetCompressionSettings(Int_t settings) { fCompress = settings; }
  void SetBasketSize(Int_t size);

  // ---- reading
  /// Reads entry `entry` of this branch (and of its sub-branches when
  /// `getall` or when they are bound); returns the bytes read, 0 when the
  /// entry does not exist. Corrupt data throws rootio::RootIOException.
  virtual Int_t GetEntry(Long64_t entry, Int_t getall = 0);
  /// Binds the branch's memory: the first leaf at `address`, the others
  /// after it at their offsets. Null unbinds (reading goes to the leaves).
  virtual void SetAddress(void* address);
  /// Binds memory of known size: an entry that does not fit is an error.
  virtual void SetAddress(void* address, Long64_t capacityBytes);
  virtual void ResetAddress();
  void* GetAddress() const { return fAddress; }
  /// Whether the user bound this branch (TTree::GetEntry reads only those,
  /// unless asked for all).
  bool IsBound() const { return fBound; }

  // ---- writing
  /// Appends one entry from the bound memory; returns its size in bytes.
  virtual Int_t Fill();
  /// Writes the basket being filled (if it holds entries) to the file.
  virtual void FlushBaskets();
  /// Drops the basket kept for reading.
  void DropBaskets();

  // ---- set-up after reading from a file
  /// Sets the tree, mother and parent links of this branch and its
  /// sub-branches, and readies the leaves.
  virtual void Init(TTree* tree, TBranch* mother, TBranch* parent);
  /// Whether the leaves this branch needs (count leaves) are readable.
  virtual void CheckConsistency() const;
  /// Once the whole tree is set up: whether the count leaves (and count
  /// branches) this branch refers to belong to branches of its tree.
  virtual void CheckLinks() const;

  bool IsInitialised() const { return fInitialised; }
  /// Basket index holding entry `entry`, or -1.
  Int_t FindBasket(Long64_t entry) const;
  /// Basket i when the tree's record holds it rather than a record of its
  /// own (ROOT keeps there the basket it was filling), or null.
  TBasket* GetResidentBasket(Int_t i) const;

  ClassDefOverride(TBranch, 12)

protected:
  // reads the baskets of the branches ahead (and skips the one held)
  friend class rootio::BasketReadCache;

  /// Sets a flag for the time of a scope: guards against count leaves
  /// that refer to each other across branches.
  struct FlagScope {
    explicit FlagScope(bool& f) : fFlag(f) { fFlag = true; }
    ~FlagScope() { fFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    bool& fFlag;
  };

  /// Reads one entry's bytes into the leaves (leaf-list form).
  virtual void ReadLeaves(rootio::ReadBuffer& b);
  /// Writes one entry's bytes from the leaves (leaf-list form).
  virtual void FillLeaves(rootio::WriteBuffer& b);
  /// Whether the branch stores entries of its own (nodes of split objects
  /// only count them).
  virtual bool HasData() const;
  /// Whether the leaves are bound at their offsets (leaf-list branches).
  virtual bool UsesLeafOffsets() const { return true; }
  /// Whether entries of this branch need an offset table.
  virtual bool NeedsOffsets() const;
  /// Basket i ready for reading: the resident one, or read (and cached).
  TBasket& LoadBasket(Int_t i);
  /// The entry after the last of basket i, by the branch's tables.
  Long64_t GetBasketEnd(Int_t i) const;
  /// Checks the resident baskets against the branch's entry tables.
  void CheckResidentBaskets();
  /// Writes the resident baskets as records of their own; the basket being
  /// filled becomes the fill basket, so that appending continues after it.
  void StoreResidentBaskets();
  /// A new fill basket for this branch.
  std::unique_ptr<TBasket> MakeFillBasket() const;
  /// Rebuilds the entry offsets of basket i that the writer left out.
  void RebuildOffsets(TBasket& basket, Int_t i);
  /// The value of the count leaf `count` (of this branch) at `entry`,
  /// read from the basket without touching the leaf's memory.
  Long64_t PeekCount(const TLeaf& count, Long64_t entry);
  /// Makes the branch's entries readable in `b` for entry `entry`.
  void ReadEntryBytes(Long64_t entry, std::size_t& start, std::size_t& end, TBasket*& basket);
  void WriteBasket();
  /// Writes `basket` as basket i of the branch and books it.
  void WriteBasketAt(TBasket& basket, Int_t i);
  TFile& GetWritableFile() const;
  /// Grows the three basket arrays to hold at least n slots.
  void ExpandBasketArrays(Int_t n);
  /// Creates the leaves of a leaf list.
  void MakeLeaves(const char* leaflist);
  std::string Context() const;
  /// Appends "tree T, branch B" (a basket names its branch every time it
  /// loads).
  void AppendContext(std::string& s) const;

  // persistent, in ROOT's order
  Int_t fCompress = 1;
  Int_t fBasketSize = 32000;
  Int_t fEntryOffsetLen = 0;
  Int_t fWriteBasket = 0;
  Long64_t fEntryNumber = 0;
  Int_t fOffset = 0;
  Int_t fMaxBaskets = 10;
  Int_t fSplitLevel = 0;
  Long64_t fEntries = 0;
  Long64_t fFirstEntry = 0;
  Long64_t fTotBytes = 0;
  Long64_t fZipBytes = 0;
  TObjArray fBranches;
  TObjArray fLeaves;
  TObjArray fBaskets;
  Int_t* fBasketBytes = nullptr;     //[fMaxBaskets]
  Long64_t* fBasketEntry = nullptr;  //[fMaxBaskets]
  Long64_t* fBasketSeek = nullptr;   //[fMaxBaskets]
  TString fFileName;

  // transient
  TTree* fTree = nullptr;
  TBranch* fMother = nullptr;
  TBranch* fParent = nullptr;
  char* fAddress = nullptr;
  bool fBound = false;
  Long64_t fReadEntry = -1;
  bool fInGetEntry = false;
  bool fInitialised = false;
  std::unique_ptr<TBasket> fReadBasket;
  Int_t fReadBasketIndex = -1;
  std::string fBasketContext;        ///< names the basket being read
  std::unique_ptr<TBasket> fFillBasket;
  bool fRebuildingOffsets = false;
  /// Leaves whose count leaf sits in another branch (read that one first).
  std::vector<TBranch*> fCountBranches;
};

namespace rootio {

  /// Deletes the objects of an array whose elements its holder owns, slot
  /// by slot from the end, each slot emptied before its object goes.
  inline void
  DeleteSlots(TObjArray& a)
  {
    for (Int_t i = a.GetEntriesFast() - 1; i >= 0; --i)
      delete a.RemoveAt(i);
  }

}

#endif
