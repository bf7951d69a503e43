/*
 * Keeps a tree of branches, passes filling, reading and address binding on to them, and streams
 * the tree itself. A tree read from a file goes through TreeStreamer::Read, which hands the
 * objects created on the way to AdoptOrphans and then calls LoadedFrom to check and link the
 * branches and attach the directory. Branches own their leaves, fLeaves only refers to them, and
 * fOrphans holds objects that no branch has claimed. Before writing, FlushAndCount must run so
 * that the baskets are out and the byte totals agree with them.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TTree.h>
#include <BasketReadCache.h>
#include <TreeMemberTypes.h>
#include <TBranch.h>
#include <TBranchElement.h>
#include <TDirectory.h>
#include <TDirectoryFile.h>
#include <TKey.h>
#include <TFile.h>
#include <TLeaf.h>
#include <TList.h>

#include <ClassStreamer.h>
#include <RootIOException.h>
#include <RootMessages.h>
#include <StreamerEngine.h>

#include <cstring>
#include <unordered_set>
#include <limits>

namespace {

  /// The tree streams its members as ROOT's layout says; once read, it links
  /// its branches and leaves to itself and checks their tables.
  class TreeStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      if (TFile* const f = b.GetParent())
        f->TagStreamerInfo(TTree::Class());
      // Returns the position of the byte count, which SetByteCount can fill in only after the
      // members are written.
      const std::size_t count = b.WriteVersion(TTree::Class_Version());
      rootio::WriteMembersOnly(b, obj, TTree::Class());
      b.SetByteCount(count);
    }

    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      TTree& tree = *static_cast<TTree*>(obj);
      const rootio::ReadBuffer::Version v = b.ReadVersion();
      // The byte count is required because CheckEnd below compares the end of the object with it.
      if (!v.HasByteCount() || v.fVersion <= 4)
        b.Fail("TTree of version " + std::to_string(v.fVersion) + " is not supported");
      rootio::ReadBuffer::AdoptionScope adoption(b);
      try {
        rootio::ReadMembersOnly(b, obj, TTree::Class(), "TTree", v.fVersion, v.fCheckSum);
      } catch (...) {
        // After a failure halfway through, the objects created so far may be in no list; giving
        // them to the tree lets its destructor delete them.
        tree.AdoptOrphans(adoption.fObjects);
        throw;
      }
      // Done before CheckEnd and LoadedFrom, which may throw, so that the objects already have an
      // owner then.
      tree.AdoptOrphans(adoption.fObjects);
      b.CheckEnd(v, "TTree");
      tree.LoadedFrom(b.GetParent());
    }
  };

}


ClassImp(TTree)

ClassDictionary(TTree)
{
  BaseClass(TNamed);
  BaseClass(TAttLine);
  BaseClass(TAttFill);
  BaseClass(TAttMarker);
  DataMember(fEntries, "Number of entries");
  DataMember(fTotBytes, "Total number of bytes in all branches before compression");
  DataMember(fZipBytes, "Total number of bytes in all branches after compression");
  DataMember(fSavedBytes, "Number of autosaved bytes");
  DataMember(fFlushedBytes, "Number of auto-flushed bytes");
  DataMember(fWeight, "Tree weight (see TTree::SetWeight)");
  DataMember(fTimerInterval, "Timer interval in milliseconds");
  DataMember(fScanField, "Number of runs before prompting in Scan");
  DataMember(fUpdate, "Update frequency for EntryLoop");
  DataMember(fDefaultEntryOffsetLen, "Initial Length of fEntryOffset table in the basket buffers");
  DataMember(fNClusterRange, "Number of Cluster range in addition to the one defined by 'AutoFlush'");
  DataMember(fMaxEntries, "Maximum number of entries in case of circular buffers");
  DataMember(fMaxEntryLoop, "Maximum number of entries to process");
  DataMember(fMaxVirtualSize, "Maximum total size of buffers kept in memory");
  DataMember(fAutoSave, "Autosave tree when fAutoSave entries written or -fAutoSave (compressed) bytes produced");
  DataMember(fAutoFlush, "Auto-flush tree when fAutoFlush entries written or -fAutoFlush (compressed) bytes produced");
  DataMember(fEstimate, "Number of entries to estimate histogram limits");
  // The bracketed name in the title is the array's length, so fNClusterRange has to come before
  // both arrays in this list.
  DataMember(fClusterRangeEnd, "[fNClusterRange] Last entry of a cluster range.");
  DataMember(fClusterSize, "[fNClusterRange] Number of entries in each cluster for a given range.");
  DataMember(fBranches, "List of Branches");
  rootio::AddReferenceList(builder, &TTree::fLeaves, "fLeaves", "Direct pointers to individual branch leaves");
  DataMember(fAliases, "List of aliases for expressions based on the tree branches.");
  DataMember(fIndexValues, "Sorted index values");
  DataMember(fIndex, "Index of sorted values");
  rootio::AddRenamedPointer(builder, &TTree::fTreeIndex, "fTreeIndex", "TVirtualIndex*",
                            "Pointer to the tree Index (if any)");
  DataMember(fFriends, "pointer to list of friend elements");
  DataMember(fUserInfo, "pointer to a list of user objects associated to this Tree");
  rootio::AddRenamedPointer(builder, &TTree::fBranchRef, "fBranchRef", "TBranchRef*",
                            "Branch supporting the TRefTable (if any)");
  builder.CustomStreamer(std::make_shared<TreeStreamer>());
  builder.GetClass().SetDirectoryAutoAdd(
    [](void* const obj, TDirectory* const dir) { if (dir) static_cast<TTree*>(obj)->SetDirectory(dir); });
}


// Attaches to no directory, unlike the constructor with a name; for a tree read from a file,
// LoadedFrom does that.
TTree::TTree()
{
  SetBit(0x00000008);  // kMustCleanup, as ROOT's trees carry it
}


TTree::TTree(const char* const name, const char* const title, const Int_t splitlevel) :
  TNamed(name, title),
  fSplitLevel(splitlevel)
{
  SetBit(0x00000008);
  SetDirectory(TDirectory::CurrentDirectory());
}


TTree::~TTree()
{
  // Leaves the directory first, so that it keeps no pointer to a dead tree.
  if (fDirectory)
    fDirectory->Remove(this);
  // Has to run before anything is deleted: it reads the objects in order to find those listed
  // twice.
  DropSharedSlots();
  rootio::DeleteSlots(fBranches);
  // Orphans are kept as untyped pointers, so each is destroyed through the TClass stored with it.
  for (const auto& orphan : fOrphans)
    orphan.second->Destructor(orphan.first);
  // the leaves belong to their branches
  while (fLeaves.GetEntriesFast() > 0)
    fLeaves.RemoveAt(fLeaves.GetEntriesFast() - 1);
  delete[] fClusterRangeEnd;
  delete[] fClusterSize;
  delete fAliases;
  delete fTreeIndex;
  delete fFriends;
  delete fUserInfo;
  delete fBranchRef;
}


namespace {

  /// Empties every slot that names an object already met in the walk, and
  /// the slots of branches met twice are not walked again.
  void
  DropRepeated(TObjArray& a, std::unordered_set<const TObject*>& seen, const bool branches)
  {
    for (Int_t i = 0; i < a.GetEntriesFast(); ++i) {
      TObject* const o = a.At(i);
      if (!o)
        continue;
      // The first slot met keeps the object and later ones are emptied. As the object is recorded
      // before its lists are walked, a branch that lists itself does not cause endless recursion.
      if (!seen.insert(o).second) {
        a.RemoveAt(i);
        continue;
      }
      if (!branches)
        continue;
      if (TBranch* const b = dynamic_cast<TBranch*>(o)) {
        DropRepeated(*b->GetListOfLeaves(), seen, false);
        DropRepeated(*b->GetListOfBaskets(), seen, false);
        DropRepeated(*b->GetListOfBranches(), seen, true);
      }
    }
  }

}


void
TTree::DropSharedSlots()
{
  // A damaged file may list one object in two places (found by Init, but a
  // read can fail before it runs): each object is deleted once.
  std::unordered_set<const TObject*> seen;
  // The tree's own branches are walked first, so an object they list stays with them and is not
  // taken for an orphan.
  DropRepeated(fBranches, seen, true);
  // Objects adopted while reading belong to the branch that lists them;
  // the others are deleted here, each once, and what they list that has
  // another owner is dropped from their lists.
  std::vector<std::pair<void*, const TClass*>> unowned;
  for (const auto& orphan : fOrphans) {
    const TObject* const o = orphan.second->ToTObject(orphan.first);
    if (o && seen.insert(o).second)
      unowned.push_back(orphan);
  }
  // A second pass, because all unowned orphans must be in seen first. If an unowned branch lists
  // an unowned leaf, the branch's slot is emptied and the leaf is deleted once, through its own
  // entry in fOrphans.
  for (const auto& orphan : unowned)
    if (TBranch* const b = dynamic_cast<TBranch*>(orphan.second->ToTObject(orphan.first))) {
      DropRepeated(*b->GetListOfLeaves(), seen, false);
      DropRepeated(*b->GetListOfBaskets(), seen, false);
      DropRepeated(*b->GetListOfBranches(), seen, true);
    }
  fOrphans.swap(unowned);
}


void
TTree::AdoptOrphans(std::vector<std::pair<void*, const TClass*>>& objects)
{
  fOrphans.insert(fOrphans.end(), objects.begin(), objects.end());
  // Emptying the source completes the hand-over, so the caller no longer holds the pointers.
  objects.clear();
}


void
TTree::SetDirectory(TDirectory* const dir)
{
  // Prevents the tree from being removed and appended again when nothing changes.
  if (fDirectory == dir)
    return;
  if (fDirectory)
    fDirectory->Remove(this);
  fDirectory = dir;
  // The cache was built for the former directory's file; GetReadCache makes a new one on demand.
  fReadCache.reset();
  if (fDirectory)
    fDirectory->Append(this);
}


rootio::BasketReadCache*
TTree::GetReadCache()
{
  TFile* const file = fDirectory ? fDirectory->GetFile() : nullptr;
  // Only trees of files that are not writable get a cache. The tree owns it, so the pointer is
  // valid until the directory changes.
  if (!file || file->IsWritable())
    return nullptr;
  if (!fReadCache)
    fReadCache.reset(new rootio::BasketReadCache);
  return fReadCache.get();
}


Int_t
TTree::GetDefaultCompression()
  const
{
  TFile* const file = fDirectory ? fDirectory->GetFile() : nullptr;
  // A tree without a file uses setting 1.
  return file ? file->GetCompressionSettings() : 1;
}


// ---------------------------------------------------------------- structure

TBranch*
TTree::Branch(const char* const name, void* const address, const char* const leaflist,
              const Int_t bufsize)
{
  TBranch* const b = new TBranch(this, name, address, leaflist, bufsize);
  // Listed before Init, so that the tree already owns the branch if Init throws.
  fBranches.Add(b);
  b->Init(this, nullptr, nullptr);
  return b;
}


TBranch*
TTree::Branch(const char* const name, const char* const classname, void* const addobj,
              const Int_t bufsize, const Int_t splitlevel)
{
  TBranch* const b = TBranchElement::MakeTopBranch(this, name, classname, addobj, bufsize, splitlevel);
  fBranches.Add(b);
  return b;
}


TBranch*
TTree::FindBranchByName(const char* const name) const
{
  // Two passes let a top-level name win: if branch "a" has a sub-branch "b" and there is also a
  // top branch "b", the latter is returned.
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    TBranch* const b = static_cast<TBranch*>(fBranches.At(i));
    if (b && std::strcmp(b->GetName(), name) == 0)
      return b;
  }
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    TBranch* const b = static_cast<TBranch*>(fBranches.At(i));
    if (TBranch* const sub = b ? b->FindBranch(name) : nullptr)
      return sub;
  }
  return nullptr;
}


TBranch*
TTree::GetBranch(const char* const name) const
{
  if (!name)
    return nullptr;
  return FindBranchByName(name);
}


TLeaf*
TTree::GetLeaf(const char* const name) const
{
  if (!name)
    return nullptr;
  const std::string wanted(name);
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    TLeaf* const leaf = static_cast<TLeaf*>(fLeaves.At(i));
    if (leaf && wanted == leaf->GetName())
      return leaf;
  }
  // No leaf has the full name, so it is split at the last dot: "ev.hits.x" looks for leaf "x" in
  // branch "ev.hits".
  const std::string::size_type slash = wanted.rfind('.');
  if (slash != std::string::npos) {
    if (TBranch* const b = GetBranch(wanted.substr(0, slash).c_str()))
      return b->GetLeaf(wanted.substr(slash + 1).c_str());
  }
  return nullptr;
}


// ---------------------------------------------------------------- entries

Int_t
TTree::Fill()
{
  Int_t nbytes = 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    nbytes += static_cast<TBranch*>(fBranches.At(i))->Fill();
  // Counted only after all branches are filled, and before AutoSaveDue, which needs the new count.
  ++fEntries;
  if (AutoSaveDue())
    AutoSave();
  return nbytes;
}


bool
TTree::AutoSaveDue()
  const
{
  // A positive setting counts entries: 1000 saves at 1000, 2000 and so on. A negative one counts
  // compressed bytes since the last save, so -5000 is due once they reach 5000. Zero turns saving
  // off.
  if (fAutoSave > 0)
    return fEntries % fAutoSave == 0;
  return fAutoSave < 0 && fZipBytes - fSavedBytes >= -fAutoSave;
}


Long64_t
TTree::AutoSave(Option_t*)
{
  TDirectoryFile* const dir = dynamic_cast<TDirectoryFile*>(fDirectory);
  if (!dir || !dir->IsWritable())
    return 0;
  FlushAndCount();
  // Set before the tree is written, because fSavedBytes is itself one of the streamed members.
  fSavedBytes = fZipBytes;
  // Fetched before the write, which adds another key of the same name.
  TKey* const previous = dir->GetKey(GetName());
  const Int_t nbytes = dir->WriteTObject(this);
  // The former key goes only after a successful write, so a failure leaves the last saved tree in
  // place. A key of the same name but another class is kept.
  if (nbytes > 0 && previous && !std::strcmp(previous->GetClassName(), ClassName())) {
    previous->Delete();
    dir->RemoveKey(previous);
    delete previous;
  }
  if (TFile* const file = dir->GetFile())
    file->WriteStreamerInfo();
  return nbytes;
}


Int_t
TTree::GetEntry(const Long64_t entry, const Int_t getall)
{
  // An entry out of range reads nothing and leaves fReadEntry as it was.
  if (entry < 0 || entry >= fEntries)
    return 0;
  Int_t nbytes = 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    TBranch* const b = static_cast<TBranch*>(fBranches.At(i));
    // Without getall, branches that are not bound are skipped.
    if (getall || b->IsBound())
      nbytes += b->GetEntry(entry, getall);
  }
  fReadEntry = entry;
  return nbytes;
}


namespace {

  Double_t
  Extremum(TTree& tree, const char* const column, const bool maximum)
  {
    TLeaf* const leaf = tree.GetLeaf(column);
    if (!leaf)
      return 0;
    TBranch* const branch = leaf->GetBranch();
    Double_t best = maximum ? -std::numeric_limits<Double_t>::max() : std::numeric_limits<Double_t>::max();
    bool any = false;
    // Reads the whole branch, so the leaf ends up on the last entry while the tree's fReadEntry
    // stays unchanged.
    for (Long64_t i = 0; i < branch->GetEntries(); ++i) {
      branch->GetEntry(i);
      for (Int_t j = 0; j < leaf->GetNdata(); ++j) {
        const Double_t v = leaf->GetValue(j);
        if (maximum ? v > best : v < best)
          best = v;
        any = true;
      }
    }
    // Without any value the start limit would be returned; 0 is given instead, the same as for an
    // unknown column.
    return any ? best : 0;
  }

}


Double_t
TTree::GetMaximum(const char* const columname)
{
  return Extremum(*this, columname, true);
}


Double_t
TTree::GetMinimum(const char* const columname)
{
  return Extremum(*this, columname, false);
}


// ---------------------------------------------------------------- binding

Int_t
TTree::SetBranchAddress(const char* const bname, void* const add, TBranch** const ptr)
{
  TBranch* const b = GetBranch(bname);
  // Set even when the lookup fails, so the caller then gets a null pointer along with
  // kMissingBranch.
  if (ptr)
    *ptr = b;
  if (!b) {
    rootio::Error("TTree::SetBranchAddress", std::string("unknown branch -> ") + (bname ? bname : ""));
    return kMissingBranch;
  }
  b->SetAddress(add);
  return kMatch;
}


Int_t
TTree::SetBranchAddressTyped(const char* const bname, void* const add, TBranch** const ptr,
                             const rootio::ValueBinding& binding)
{
  TBranchElement* const element = dynamic_cast<TBranchElement*>(GetBranch(bname));
  // Only container branches with a known type take the typed path. Everything else, unknown names
  // included, goes to SetBranchAddress, which reports the error.
  if (element && binding.fType && element->IsContainerBranch()) {
    if (ptr)
      *ptr = element;
    element->SetAddressAs(add, binding);
    return kMatch;
  }
  return SetBranchAddress(bname, add, ptr);
}


Int_t
TTree::SetBranchAddressBounded(const char* const bname, void* const add, const Long64_t capacityBytes,
                               TBranch** const ptr)
{
  TBranch* const b = GetBranch(bname);
  if (ptr)
    *ptr = b;
  if (!b) {
    rootio::Error("TTree::SetBranchAddress", std::string("unknown branch -> ") + (bname ? bname : ""));
    return kMissingBranch;
  }
  // A negative capacity is passed on as 0.
  b->SetAddress(add, capacityBytes < 0 ? 0 : capacityBytes);
  return kMatch;
}


void
TTree::ResetBranchAddresses()
{
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    static_cast<TBranch*>(fBranches.At(i))->ResetAddress();
}


// ---------------------------------------------------------------- file

void
TTree::FlushBaskets()
{
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    static_cast<TBranch*>(fBranches.At(i))->FlushBaskets();
}


namespace {

  void
  SumBytes(TObjArray& branches, Long64_t& tot, Long64_t& zip)
  {
    for (Int_t i = 0; i < branches.GetEntriesFast(); ++i) {
      TBranch* const b = static_cast<TBranch*>(branches.At(i));
      if (!b)
        continue;
      tot += b->GetTotBytes();
      zip += b->GetZipBytes();
      // Sub-branches add to the same running totals, at any depth.
      SumBytes(*b->GetListOfBranches(), tot, zip);
    }
  }

}


Int_t
TTree::Write(const char* const name, const Int_t option, const Int_t bufsize)
  const
{
  if (!fDirectory || !fDirectory->IsWritable()) {
    rootio::Error("TTree::Write", std::string("tree ") + GetName() + " is not attached to a writable file");
    return 0;
  }
  // Writing is const for callers, yet flushing changes the baskets and totals; both must happen
  // before the tree is streamed with them.
  const_cast<TTree&>(*this).FlushAndCount();
  return fDirectory->WriteTObject(this, name, option & TObject::kOverwrite ? "overwrite" : "", bufsize);
}


void
TTree::FlushAndCount()
{
  FlushBaskets();
  // SumBytes only adds, so without the reset a second save would count the same bytes twice.
  fTotBytes = 0;
  fZipBytes = 0;
  SumBytes(fBranches, fTotBytes, fZipBytes);
}


void
TTree::LoadedFrom(TDirectory* const dir)
{
  if (fEntries < 0)
    throw rootio::RootIOException(std::string("tree ") + GetName() + ": negative entry count");
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    // Rejecting other objects and empty slots here is what lets Fill, GetEntry and FlushBaskets
    // cast the slots without a check.
    TBranch* const b = dynamic_cast<TBranch*>(fBranches.At(i));
    if (!b && fBranches.At(i)) {
      delete fBranches.RemoveAt(i);
      throw rootio::RootIOException(std::string("tree ") + GetName() + ": branch list holds something that is not a branch");
    }
    if (!b)
      throw rootio::RootIOException(std::string("tree ") + GetName() + ": empty slot in the branch list");
    // Init has already run on this branch from an earlier slot. The repeated slot is emptied so
    // that the branch is deleted only once.
    if (b->IsInitialised()) {
      fBranches.RemoveAt(i);
      throw rootio::RootIOException(std::string("tree ") + GetName() + ": a branch is listed twice");
    }
    b->Init(this, nullptr, nullptr);
  }
  // A separate pass, so that Init has run on every top branch before links are checked.
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    static_cast<TBranch*>(fBranches.At(i))->CheckLinks();
  // the objects adopted while reading are all listed by their branches now
  DropSharedSlots();
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    TLeaf* const leaf = dynamic_cast<TLeaf*>(fLeaves.At(i));
    if (!leaf || !leaf->GetBranch()) {
      // not one of the branches' leaves: the tree's list only refers to those
      fLeaves.RemoveAt(i);
      throw rootio::RootIOException(std::string("tree ") + GetName() + ": leaf list names a leaf of no branch");
    }
  }
  // What the file holds is saved: the saving interval counts from here.
  fSavedBytes = fZipBytes;
  // Cleared so that SetDirectory neither returns early nor calls Remove on a former directory.
  fDirectory = nullptr;
  SetDirectory(dir);
}
