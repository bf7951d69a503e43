#ifndef _root_TTree_h_
#define _root_TTree_h_

#include <TNamed.h>
#include <TAttFill.h>
#include <TAttLine.h>
#include <TAttMarker.h>
#include <TArrayD.h>
#include <TArrayI.h>
#include <TObjArray.h>
#include <TreeValueBinding.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rootio { class BasketReadCache; }

class TBranch;
class TClass;
class TDirectory;
class TLeaf;
class TList;

/// A table of entries: each branch holds one column group, filled entry
/// by entry and stored in baskets.
///
/// Writing: `new TTree(name, title)` attaches the tree to the current
/// directory (a writable file); Branch() adds leaf-list or object branches;
/// Fill() appends one entry from the bound memory; Write() flushes the
/// baskets and writes the tree object as a new cycle.
///
/// Reading: TFile::Get gives the tree; bind branches with SetBranchAddress
/// and read with GetEntry, which reads the bound branches only.
///
/// Saving as it fills: every so often (SetAutoSave) Fill writes the baskets
/// and the tree as a new cycle, so that a file whose writer never closes it
/// holds the entries up to the last save (see TFile on recovery).
class TTree : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
public:
  enum { kMissingBranch = -5, kMismatch = -2, kMatch = 0 };

  TTree();
  TTree(const char* name, const char* title, Int_t splitlevel = 99);
  virtual ~TTree();

  // ---- structure
  /// A leaf-list branch bound to `address` ("x/D:n/I:a[n]/F").
  TBranch* Branch(const char* name, void* address, const char* leaflist, Int_t bufsize = 32000);
  /// An object branch of the registered class `classname`; `addobj` is the
  /// address of the record pointer (T**), as in ROOT. A null record pointer
  /// makes the tree create the record.
  TBranch* Branch(const char* name, const char* classname, void* addobj,
                  Int_t bufsize = 32000, Int_t splitlevel = 99);
  template<class T>
  TBranch*
  Branch(const char* name, T** addobj, Int_t bufsize = 32000, Int_t splitlevel = 99)
  {
    return Branch(name, T::Class_Name(), addobj, bufsize, splitlevel);
  }
  /// The branch `name` at any depth ("P3.Px" too), or null.
  TBranch* GetBranch(const char* name) const;
  /// The leaf `name` ("branch.leaf" or "leaf"), or null.
  TLeaf* GetLeaf(const char* name) const;
  TObjArray* GetListOfBranches() { return &fBranches; }
  TObjArray* GetListOfLeaves() { return &fLeaves; }
  const TObjArray* GetListOfBranches() const { return &fBranches; }
  const TObjArray* GetListOfLeaves() const { return &fLeaves; }

  // ---- entries
  Long64_t GetEntries() const { return fEntries; }
  Long64_t GetEntriesFast() const { return fEntries; }
  Long64_t GetReadEntry() const { return fReadEntry; }
  Long64_t GetTotBytes() const { return fTotBytes; }
  Long64_t GetZipBytes() const { return fZipBytes; }
  /// Appends one entry; returns the bytes filled. Saves the tree when the
  /// saving interval is reached (SetAutoSave).
  virtual Int_t Fill();
  /// The saving interval as ROOT has it: positive, every `autos` entries;
  /// negative, whenever -`autos` bytes (compressed, as written) were
  /// written since the last save; 0, never. ROOT's default is -300000000.
  void SetAutoSave(Long64_t autos = -300000000) { fAutoSave = autos; }
  Long64_t GetAutoSave() const { return fAutoSave; }
  /// Writes the baskets and the tree as a new cycle, then deletes the
  /// previous cycle of the tree (only once the new one is on disk) and
  /// writes the file's StreamerInfo record if classes were added; returns
  /// the bytes of the tree's record. The baskets are always flushed first
  /// (ROOT's "FlushBaskets"); the options are ROOT's, none changes more.
  Long64_t AutoSave(Option_t* option = "");
  /// Bytes written by the baskets (counted by the branches).
  void AddTotBytes(Long64_t n) { fTotBytes += n; }
  void AddZipBytes(Long64_t n) { fZipBytes += n; }
  /// Reads entry `entry` of the bound branches (of all when `getall`);
  /// returns the bytes read, 0 when the entry does not exist. Corrupt data
  /// throws rootio::RootIOException.
  virtual Int_t GetEntry(Long64_t entry = 0, Int_t getall = 0);
  /// Largest and smallest value of a leaf over all entries (reads them).
  Double_t GetMaximum(const char* columname);
  Double_t GetMinimum(const char* columname);

  // ---- binding
  /// Binds a branch: for leaf-list branches the memory of its leaves (a
  /// variable array must have room for the largest count the file records;
  /// see SetBranchArrayAddress for a stated bound), for object branches the
  /// address of the record pointer. Returns kMissingBranch when absent.
  Int_t SetBranchAddress(const char* bname, void* add, TBranch** ptr = nullptr);
  /// Binds an object branch to a record pointer of T; for a branch of a
  /// standard container (a top-level "vector<double>" branch) T is the
  /// container type.
  template<class T>
  Int_t
  SetBranchAddress(const char* bname, T** add, TBranch** ptr = nullptr)
  {
    return SetBranchAddressTyped(bname, add, ptr, rootio::ValueBinding::Of<T>());
  }
  /// Binds a leaf-list branch to an array of `nElements` elements of T: an
  /// entry with more elements is an error, never an overflow.
  template<class T>
  Int_t
  SetBranchArrayAddress(const char* bname, T* array, Long64_t nElements, TBranch** ptr = nullptr)
  {
    return SetBranchAddressBounded(bname, array, nElements * Long64_t(sizeof(T)), ptr);
  }
  Int_t SetBranchAddressBounded(const char* bname, void* add, Long64_t capacityBytes,
                                TBranch** ptr = nullptr);
  void ResetBranchAddresses();
  Int_t SetBranchAddressTyped(const char* bname, void* add, TBranch** ptr,
                              const rootio::ValueBinding& binding);

  // ---- file
  TDirectory* GetDirectory() const { return fDirectory; }
  void SetDirectory(TDirectory* dir);
  /// Writes the baskets being filled.
  void FlushBaskets();
  /// Flushes the baskets and writes the tree into its directory as a new
  /// cycle; returns the bytes written.
  Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const override;
  Int_t GetDefaultEntryOffsetLen() const { return fDefaultEntryOffsetLen; }
  /// Compression of new branches: the file's setting.
  Int_t GetDefaultCompression() const;
  Int_t GetSplitLevel() const { return fSplitLevel; }

  /// Completes a tree read from a file: links branches and leaves to it,
  /// checks the tables and attaches the tree to `dir`.
  void LoadedFrom(TDirectory* dir);
  /// Takes the objects read whole where a reference stood (see
  /// ReadBuffer::AdoptionScope): the tree deletes those no branch lists.
  void AdoptOrphans(std::vector<std::pair<void*, const TClass*>>& objects);
  /// Where the branches take their baskets from when the tree's file is
  /// open for reading (rootio::BasketReadCache); null otherwise.
  rootio::BasketReadCache* GetReadCache();

  ClassDefOverride(TTree, 19)

private:
  TBranch* FindBranchByName(const char* name) const;
  /// Writes the baskets and sums the branches' byte counts.
  void FlushAndCount();
  bool AutoSaveDue() const;
  void DropSharedSlots();

  // persistent, in ROOT's order
  Long64_t fEntries = 0;
  Long64_t fTotBytes = 0;
  Long64_t fZipBytes = 0;
  Long64_t fSavedBytes = 0;
  Long64_t fFlushedBytes = 0;
  Double_t fWeight = 1;
  Int_t fTimerInterval = 0;
  Int_t fScanField = 25;
  Int_t fUpdate = 0;
  Int_t fDefaultEntryOffsetLen = 1000;
  Int_t fNClusterRange = 0;
  Long64_t fMaxEntries = 1000000000000LL;
  Long64_t fMaxEntryLoop = 1000000000000LL;
  Long64_t fMaxVirtualSize = 0;
  Long64_t fAutoSave = -300000000;
  Long64_t fAutoFlush = -30000000;
  Long64_t fEstimate = 1000000;
  Long64_t* fClusterRangeEnd = nullptr;  //[fNClusterRange]
  Long64_t* fClusterSize = nullptr;      //[fNClusterRange]
  TObjArray fBranches;
  TObjArray fLeaves;
  TList* fAliases = nullptr;
  TArrayD fIndexValues;
  TArrayI fIndex;
  TObject* fTreeIndex = nullptr;         // a TVirtualIndex; never written
  TList* fFriends = nullptr;
  TList* fUserInfo = nullptr;
  TBranch* fBranchRef = nullptr;         // a TBranchRef; never written

  // transient
  TDirectory* fDirectory = nullptr;
  Long64_t fReadEntry = -1;
  Int_t fSplitLevel = 99;
  std::vector<std::pair<void*, const TClass*>> fOrphans;
  std::unique_ptr<rootio::BasketReadCache> fReadCache;
};

#endif
