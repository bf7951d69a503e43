/*
 * Stores and reads one column group of a tree as entries packed into baskets. Reading goes from
 * GetEntry through FindBasket and LoadBasket to ReadLeaves, while Fill gathers entries in
 * fFillBasket until WriteBasket puts them on file. Both directions share fEntries, fWriteBasket
 * and the three tables indexed by basket number. A branch that comes from a file needs Init, which
 * links and checks it and its sub-branches, before entries are read, and CheckLinks once all
 * branches of the tree are linked. Sub-branches, leaves and resident baskets are owned by the
 * branch and deleted with it.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TBranch.h>
#include <BasketReadCache.h>
#include <TBasket.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TLeaf.h>
#include <TLeafB.h>
#include <TLeafC.h>
#include <TLeafD.h>
#include <TLeafD32.h>
#include <TLeafF.h>
#include <TLeafF16.h>
#include <TLeafG.h>
#include <TLeafI.h>
#include <TLeafL.h>
#include <TLeafList.h>
#include <TLeafO.h>
#include <TLeafS.h>
#include <TTree.h>

#include <RootIOException.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

  // Case matters for F/f and D/d, which choose different leaf classes. For B, S, I, L and G both
  // cases give the same class, and MakeLeaves sets the unsigned flag separately. A code not listed
  // gives null.
  TLeaf*
  NewLeaf(const char code, TBranch* const b, const char* const name, const char* const title)
  {
    switch (code) {
    case 'B': case 'b': return new TLeafB(b, name, title);
    case 'S': case 's': return new TLeafS(b, name, title);
    case 'I': case 'i': return new TLeafI(b, name, title);
    case 'L': case 'l': return new TLeafL(b, name, title);
    case 'G': case 'g': return new TLeafG(b, name, title);
    case 'F': return new TLeafF(b, name, title);
    case 'D': return new TLeafD(b, name, title);
    case 'O': return new TLeafO(b, name, title);
    case 'C': return new TLeafC(b, name, title);
    case 'f': return new TLeafF16(b, name, title);
    case 'd': return new TLeafD32(b, name, title);
    }
    return nullptr;
  }

  // A count leaf must hold a single value per entry: static length 1 and no count leaf of its own.
  // The class name is compared exactly, so only the four classes listed pass, and a class derived
  // from one of them does not.
  bool
  IsCountLeaf(const TLeaf& leaf)
  {
    if (leaf.GetLenStatic() != 1 || leaf.GetLeafCount())
      return false;
    for (const char* cls : { "TLeafI", "TLeafS", "TLeafB", "TLeafL" })
      if (std::strcmp(leaf.ClassName(), cls) == 0)
        return true;
    return false;
  }

}


ClassImp(TBranch)

ClassDictionary(TBranch)
{
  BaseClass(TNamed);
  BaseClass(TAttFill);
  DataMember(fCompress, "Compression level and algorithm");
  DataMember(fBasketSize, "Initial Size of  Basket Buffer");
  DataMember(fEntryOffsetLen, "Initial Length of fEntryOffset table in the basket buffers");
  DataMember(fWriteBasket, "Last basket number written");
  DataMember(fEntryNumber, "Current entry number (last one filled in this branch)");
  DataMember(fOffset, "Offset of this branch");
  DataMember(fMaxBaskets, "Maximum number of Baskets so far");
  DataMember(fSplitLevel, "Branch split level");
  DataMember(fEntries, "Number of entries");
  DataMember(fFirstEntry, "Number of the first entry in this branch");
  DataMember(fTotBytes, "Total number of bytes in all leaves before compression");
  DataMember(fZipBytes, "Total number of bytes in all leaves after compression");
  DataMember(fBranches, "-> List of Branches of this branch");
  DataMember(fLeaves, "-> List of leaves of this branch");
  DataMember(fBaskets, "-> List of baskets of this branch");
  // The bracketed name is ROOT's notation for the member that gives the array length. fMaxBaskets
  // must therefore equal the allocated length of all three tables, which ExpandBasketArrays
  // ensures by setting it together with the pointers.
  DataMember(fBasketBytes, "[fMaxBaskets] Length of baskets on file");
  DataMember(fBasketEntry, "[fMaxBaskets] Table of first entry in each basket");
  DataMember(fBasketSeek, "[fMaxBaskets] Addresses of baskets on file");
  DataMember(fFileName, "Name of file where buffers are stored (\"\" if in same file as Tree header)");
}


// The three basket tables stay null here although fMaxBaskets starts at 10, which is why code that
// uses them tests the pointers as well as the count.
TBranch::TBranch()
{
  SetBit(0x00400000);  // kDoNotUseBufferMap, as ROOT writes plain branches
}


TBranch::TBranch(TTree* const tree, const char* const name, void* const address,
                 const char* const leaflist, const Int_t basketsize, const Int_t compress) :
  TNamed(name, leaflist),
  fCompress(compress),
  fBasketSize(basketsize < 16 ? 16 : basketsize),
  fTree(tree)
{
  SetBit(0x00400000);
  // A negative setting asks for the tree's default, or for 1 when there is no tree.
  if (fCompress < 0)
    fCompress = tree ? tree->GetDefaultCompression() : 1;
  // the leaves first: a malformed list throws before anything is allocated
  MakeLeaves(leaflist);
  // fMaxBaskets is already 10 but the tables are null, so this call does allocate. It takes the
  // larger of 10 and 1.5 * 10, and a new branch starts with 15 slots.
  ExpandBasketArrays(10);
  // NeedsOffsets looks at the leaves, so this has to come after MakeLeaves. Zero means that no
  // offset table is kept, and a positive value is also what tells the baskets to expect one.
  fEntryOffsetLen = NeedsOffsets() ? (tree ? tree->GetDefaultEntryOffsetLen() : 1000) : 0;
  SetAddress(address);
}


TBranch::~TBranch()
{
  rootio::DeleteSlots(fBranches);
  rootio::DeleteSlots(fLeaves);
  rootio::DeleteSlots(fBaskets);
  delete[] fBasketBytes;
  delete[] fBasketEntry;
  delete[] fBasketSeek;
}


std::string
TBranch::Context()
  const
{
  std::string s;
  AppendContext(s);
  return s;
}


void
TBranch::AppendContext(std::string& s)
  const
{
  s += "tree ";
  s += fTree ? fTree->GetName() : "?";
  s += ", branch ";
  s += GetName();
}


// Only the last two digits change, limited to 0..9, and the hundreds are kept: with fCompress at
// 207, level 5 gives 205 and level 12 gives 209.
void
TBranch::SetCompressionLevel(const Int_t level)
{
  const Int_t algorithm = fCompress / 100;
  fCompress = 100 * algorithm + (level < 0 ? 0 : (level > 9 ? 9 : level));
}


void
TBranch::SetBasketSize(const Int_t size)
{
  fBasketSize = size < 16 ? 16 : size;
}


// Turns the leaf list into leaves with consecutive offsets and no padding. For "x/D:n/I:a[n]/F"
// the offsets are 0, 8 and 12. CheckConsistency demands the same layout from branches read back.
void
TBranch::MakeLeaves(const char* const leaflist)
{
  std::vector<rootio::LeafSpec> specs;
  try {
    // A null list is parsed like an empty one. Parser errors are rethrown with the tree and branch
    // name in front.
    specs = rootio::ParseLeafList(leaflist ? leaflist : "");
  } catch (const std::exception& e) {
    throw rootio::RootIOException(Context() + ": " + e.what());
  }
  // all leaves are made and checked before any joins the branch or tree
  std::vector<std::unique_ptr<TLeaf>> made;
  Int_t offset = 0;
  for (const rootio::LeafSpec& spec : specs) {
    const std::string title = spec.fTitle + spec.fRange;
    std::unique_ptr<TLeaf> leaf(NewLeaf(spec.fType->fCode, this, spec.fName.c_str(), title.c_str()));
    leaf->SetLen(spec.fLen);
    if (spec.fType->fIsUnsigned)
      leaf->SetUnsigned();
    leaf->SetOffset(offset);
    if (!spec.fCountName.empty()) {
      TLeaf* count = nullptr;
      // Only leaves earlier in the list are in `made`, so a count leaf must precede the arrays
      // that use it. A leaf of this list takes precedence over one of the same name elsewhere in
      // the tree.
      for (const auto& m : made)
        if (spec.fCountName == m->GetName())
          count = m.get();
      if (!count && fTree)
        count = fTree->GetLeaf(spec.fCountName.c_str());
      if (!count || !IsCountLeaf(*count))
        throw rootio::RootIOException(Context() + ": count leaf \"" + spec.fCountName +
                                      "\" not found or not an integer scalar");
      leaf->SetLeafCount(count);
    }
    offset += spec.fLen * spec.fType->fSize;
    made.push_back(std::move(leaf));
  }
  for (auto& leaf : made) {
    // SetRange changes a leaf that may belong to another branch, so it waits until the whole list
    // has been accepted.
    if (TLeaf* const count = leaf->GetLeafCount())
      count->SetRange();
    fLeaves.Add(leaf.get());
    if (fTree)
      fTree->GetListOfLeaves()->Add(leaf.get());
    // fLeaves owns the leaf from here on and the destructor deletes it through that list, so the
    // unique_ptr has to let go.
    leaf.release();
  }
}


bool
TBranch::HasData()
  const
{
  return fLeaves.GetEntriesFast() > 0;
}


// Entries vary in size only if a leaf is counted or is a character string. Otherwise an entry's
// position follows from its index, and no offset table is needed.
bool
TBranch::NeedsOffsets()
  const
{
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    const TLeaf* const leaf = static_cast<const TLeaf*>(fLeaves.At(i));
    if (leaf->GetLeafCount() || leaf->InheritsFrom("TLeafC"))
      return true;
  }
  return false;
}


TLeaf*
TBranch::GetLeaf(const char* const name)
  const
{
  const std::string wanted(name ? name : "");
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    TLeaf* const leaf = static_cast<TLeaf*>(fLeaves.At(i));
    if (!leaf)
      continue;
    if (wanted == leaf->GetName() || wanted == std::string(GetName()) + "." + leaf->GetName())
      return leaf;
  }
  return nullptr;
}


// The search goes depth first: a match inside an earlier sub-branch is returned before a later
// direct child of the same name. A null name is treated as an empty one.
TBranch*
TBranch::FindBranch(const char* const name)
  const
{
  const std::string wanted(name ? name : "");
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    TBranch* const b = static_cast<TBranch*>(fBranches.At(i));
    if (!b)
      continue;
    if (wanted == b->GetName())
      return b;
    if (TBranch* const sub = b->FindBranch(name))
      return sub;
  }
  return nullptr;
}


// Grows by half at least, so that adding baskets one by one does not copy the tables each time:
// from 15 slots, a request for 16 gives 22. New slots are zero, and LoadBasket refuses a zero
// position or size. Old contents are copied only if all three tables exist.
void
TBranch::ExpandBasketArrays(const Int_t n)
{
  if (n <= fMaxBaskets && fBasketBytes && fBasketEntry && fBasketSeek)
    return;
  Int_t size = std::max(10, Int_t(1.5 * fMaxBaskets));
  size = std::max(size, n);
  Int_t* const bytes = new Int_t[std::size_t(size)]();
  Long64_t* const entry = new Long64_t[std::size_t(size)]();
  Long64_t* const seek = new Long64_t[std::size_t(size)]();
  const Int_t keep = fBasketBytes && fBasketEntry && fBasketSeek ? std::min(fMaxBaskets, size) : 0;
  for (Int_t i = 0; i < keep; ++i) {
    bytes[i] = fBasketBytes[i];
    entry[i] = fBasketEntry[i];
    seek[i] = fBasketSeek[i];
  }
  delete[] fBasketBytes;
  delete[] fBasketEntry;
  delete[] fBasketSeek;
  fBasketBytes = bytes;
  fBasketEntry = entry;
  fBasketSeek = seek;
  fMaxBaskets = size;
}


// ---------------------------------------------------------------- addresses

void
TBranch::SetAddress(void* const address)
{
  SetAddress(address, -1);
}


// A negative capacity means that the size of the memory is unknown and no limit is passed on.
// Otherwise each leaf gets what remains after its offset, never less than 0: of 16 bytes, a leaf
// at offset 12 gets 4 and one at offset 20 gets 0.
void
TBranch::SetAddress(void* const address, const Long64_t capacityBytes)
{
  fAddress = static_cast<char*>(address);
  fBound = address != nullptr;
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    TLeaf* const leaf = static_cast<TLeaf*>(fLeaves.At(i));
    if (!address) {
      leaf->SetAddress(nullptr);
      continue;
    }
    Long64_t capacity = -1;
    if (capacityBytes >= 0)
      capacity = std::max<Long64_t>(0, capacityBytes - leaf->GetOffset());
    leaf->SetAddress(fAddress + leaf->GetOffset(), capacity);
  }
}


// Unbinds this branch and, unlike SetAddress, the whole tree of sub-branches below it.
void
TBranch::ResetAddress()
{
  SetAddress(nullptr);
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    if (TBranch* const b = static_cast<TBranch*>(fBranches.At(i)))
      b->ResetAddress();
}


// ---------------------------------------------------------------- reading

void
TBranch::Init(TTree* const tree, TBranch* const mother, TBranch* const parent)
{
  fTree = tree;
  // A top-level branch is its own mother. Sub-branches are handed fMother, so at any depth it
  // points to the top branch, while fParent is the branch directly above.
  fMother = mother ? mother : this;
  fParent = parent;
  // Set before the sub-branches are visited, so that a branch found again inside itself is caught
  // by the fInitialised test below instead of recursing without end.
  fInitialised = true;
  // Every leaf, sub-branch and basket belongs to exactly one branch; a file
  // that lists one twice (or a branch inside itself) is refused, and the
  // second listing is dropped so that nothing is deleted twice.
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    TLeaf* const leaf = dynamic_cast<TLeaf*>(fLeaves.At(i));
    if (!leaf && fLeaves.At(i)) {
      delete fLeaves.RemoveAt(i);
      throw rootio::RootIOException(Context() + ": leaf list holds something that is not a leaf");
    }
    if (!leaf)
      throw rootio::RootIOException(Context() + ": empty slot in the leaf list");
    if (leaf->GetBranch() && leaf->GetBranch() != this) {
      // The slot is emptied without deleting the leaf, because the other branch owns it. An object
      // of the wrong type, by contrast, is deleted as it leaves the list.
      fLeaves.RemoveAt(i);
      throw rootio::RootIOException(Context() + ": a leaf is listed by two branches");
    }
    leaf->SetBranch(this);
  }
  // Empty slots are accepted here, unlike in the leaf and sub-branch lists: GetResidentBasket
  // gives null for them and LoadBasket then goes to the file.
  for (Int_t i = 0; i < fBaskets.GetEntriesFast(); ++i) {
    TObject* const o = fBaskets.At(i);
    TBasket* const basket = dynamic_cast<TBasket*>(o);
    if (o && !basket) {
      delete fBaskets.RemoveAt(i);
      throw rootio::RootIOException(Context() + ": basket list holds something that is not a basket");
    }
    if (basket && !basket->ClaimFor(this)) {
      fBaskets.RemoveAt(i);
      throw rootio::RootIOException(Context() + ": a basket is listed by two branches");
    }
  }
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    TBranch* const b = dynamic_cast<TBranch*>(fBranches.At(i));
    if (!b && fBranches.At(i)) {
      delete fBranches.RemoveAt(i);
      throw rootio::RootIOException(Context() + ": sub-branch list holds something that is not a branch");
    }
    if (!b)
      throw rootio::RootIOException(Context() + ": empty slot in the sub-branch list");
    if (b->fInitialised) {
      fBranches.RemoveAt(i);
      throw rootio::RootIOException(Context() + ": a branch is listed twice");
    }
    b->Init(tree, fMother, this);
  }
  // The tables are checked first because CheckResidentBaskets indexes fBasketEntry and compares
  // basket sizes with it.
  CheckConsistency();

  CheckResidentBaskets();
}


void
TBranch::CheckConsistency()
  const
{
  if (fEntries < 0 || fWriteBasket < 0 || fMaxBaskets < 0)
    throw rootio::RootIOException(Context() + ": negative entry or basket count");
  // The tables may be missing as long as no basket has been written. Once some have, first entries
  // must not decrease, since FindBasket does a binary search on them. Equal neighbours are allowed
  // and stand for a basket without entries.
  if (fWriteBasket > 0) {
    if (fWriteBasket > fMaxBaskets || !fBasketBytes || !fBasketEntry || !fBasketSeek)
      throw rootio::RootIOException(Context() + ": basket tables shorter than the basket count");
    for (Int_t i = 0; i < fWriteBasket; ++i) {
      if (fBasketEntry[i] < 0 || (i > 0 && fBasketEntry[i] < fBasketEntry[i - 1]))
        throw rootio::RootIOException(Context() + ": basket entry table out of order");
      if (fBasketBytes[i] < 0 || fBasketSeek[i] < 0)
        throw rootio::RootIOException(Context() + ": negative basket size or position");
    }
  }
  // Leaf-list memory is laid out leaf after leaf: the offsets the file
  // gives must be those, or bound memory would be written at random.
  Long64_t expected = 0;
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    const TLeaf* const leaf = static_cast<const TLeaf*>(fLeaves.At(i));
    if (leaf->GetLenStatic() < 0 || leaf->GetLenStatic() > 100000000)
      throw rootio::RootIOException(Context() + ": leaf length out of range");
    // Branches that do not bind their leaves by offset skip the layout test but still have their
    // leaf lengths checked.
    if (!UsesLeafOffsets())
      continue;
    if (leaf->GetOffset() != expected)
      throw rootio::RootIOException(Context() + ": leaf offsets do not follow the leaf sizes");
    // Computed in 64 bits, because a length near the limit above times the element size can exceed
    // an Int_t.
    expected += Long64_t(leaf->GetLenStatic()) * leaf->GetElementSize();
  }
}


// A basket object without entries counts as absent. The cast relies on Init having checked the
// type of each slot.
TBasket*
TBranch::GetResidentBasket(const Int_t i)
  const
{
  if (i < 0 || i >= fBaskets.GetEntriesFast())
    return nullptr;
  TBasket* const basket = static_cast<TBasket*>(fBaskets.At(i));
  return basket && basket->GetNevBuf() > 0 ? basket : nullptr;
}


// A written basket ends where the next one starts, and the basket being filled ends at fEntries.
// With first entries 0, 100, 250, fWriteBasket 2 and fEntries 300, basket 1 ends at 250 and basket
// 2 at 300.
Long64_t
TBranch::GetBasketEnd(const Int_t i)
  const
{
  return i < fWriteBasket && i + 1 < fMaxBaskets ? fBasketEntry[i + 1] : fEntries;
}


// A resident basket may sit at any written index or at fWriteBasket, the one being filled, but not
// beyond. Its entry count must match the tables, or an entry number would be turned into a wrong
// index within the basket.
void
TBranch::CheckResidentBaskets()
{
  for (Int_t i = 0; i < fBaskets.GetEntriesFast(); ++i) {
    TBasket* const basket = GetResidentBasket(i);
    if (!basket)
      continue;
    const std::string ctx = Context() + ", basket " + std::to_string(i) + " kept in the tree";
    if (i > fWriteBasket || i >= fMaxBaskets || !fBasketEntry)
      throw rootio::RootIOException(ctx + ": lies beyond the branch's basket tables");
    basket->CheckEmbedded(ctx);
    const Long64_t counted = GetBasketEnd(i) - fBasketEntry[i];
    if (basket->GetNevBuf() != counted) {
      std::ostringstream msg;
      msg << ctx << ": holds " << basket->GetNevBuf() << " entries where the branch counts "
          << counted;
      throw rootio::RootIOException(msg.str());
    }
  }
}


// Kept apart from Init because a count leaf may sit in a branch whose tree and leaf links are set
// later than this one's.
void
TBranch::CheckLinks()
  const
{
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    const TLeaf* const leaf = static_cast<const TLeaf*>(fLeaves.At(i));
    const TLeaf* const count = leaf->GetLeafCount();
    if (!count)
      continue;
    const TBranch* const counts = count->GetBranch();
    if (!counts || counts->GetTree() != fTree)
      throw rootio::RootIOException(Context() + ": the count leaf of leaf " + leaf->GetName() +
                                    " belongs to no branch of the tree");
    // an entry past the counts would be read with a stale count
    if (counts->GetEntries() < fEntries) {
      std::ostringstream msg;
      msg << Context() << ": holds " << fEntries << " entries where the branch " << counts->GetName()
          << " of its count leaf holds " << counts->GetEntries();
      throw rootio::RootIOException(msg.str());
    }
  }
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    static_cast<const TBranch*>(fBranches.At(i))->CheckLinks();
}


// Gives the basket whose range should hold the entry, without checking that it reaches that far:
// an entry past the end still yields the last basket. ReadEntryBytes makes that check against the
// basket's own count.
Int_t
TBranch::FindBasket(const Long64_t entry)
  const
{
  // the baskets written, and the one being filled when the tree keeps it
  const Int_t n = fWriteBasket + (GetResidentBasket(fWriteBasket) ? 1 : 0);
  if (n <= 0)
    return -1;
  // Entry after entry, mostly the basket held or the next one.
  for (const Int_t k : { fReadBasketIndex, fReadBasketIndex + 1 })
    if (k >= 0 && k < n && fBasketEntry[k] <= entry && (k + 1 == n || entry < fBasketEntry[k + 1]))
      return k;
  // last basket whose first entry is <= entry
  const Long64_t* const begin = fBasketEntry;
  const Long64_t* const end = fBasketEntry + n;
  // upper_bound finds the first basket starting after the entry, and the one before it is the
  // answer. With first entries 0, 100, 250, entry 100 lands on index 2 and gives basket 1. Where
  // several baskets share a first entry, the last of them is chosen, which passes over the empty
  // ones.
  const Long64_t* const it = std::upper_bound(begin, end, entry);
  if (it == begin)
    return -1;
  return Int_t(it - begin) - 1;
}


// Looks first for a resident basket, then at the one already held, then in the read cache, and
// last in the file. fReadBasket is one object reused for each load, so the returned reference
// changes its contents when this branch loads another basket.
TBasket&
TBranch::LoadBasket(const Int_t i)
{
  if (TBasket* const resident = GetResidentBasket(i)) {
    if (resident->NeedsEntrySizes())
      RebuildOffsets(*resident, i);
    return *resident;
  }
  if (fReadBasket && fReadBasketIndex == i)
    return *fReadBasket;
  TDirectory* const dir = fTree ? fTree->GetDirectory() : nullptr;
  TFile* const file = dir ? dir->GetFile() : nullptr;
  if (!file)
    throw rootio::RootIOException(Context() + ": the tree is not attached to a file");
  // (kept from basket to basket: no allocation per basket)
  std::string& ctx = fBasketContext;
  ctx.clear();
  AppendContext(ctx);
  ctx += ", basket ";
  ctx += std::to_string(i);
  if (fBasketSeek[i] <= 0 || fBasketBytes[i] <= 0)
    throw rootio::RootIOException(ctx + ": basket position or size missing");
  // Invalidated before the load and set again only after it and any offset rebuild have succeeded.
  // If either throws, the half-filled basket is not mistaken for basket i by the next call.
  fReadBasketIndex = -1;
  if (!fReadBasket)
    fReadBasket.reset(new TBasket);
  rootio::BasketReadCache* const cache = fTree->GetReadCache();
  if (const char* const record = cache ? cache->Get(*file, *this, i) : nullptr)
    fReadBasket->ReadFromRecord(record, fBasketBytes[i], ctx, fEntryOffsetLen > 0);
  else
    fReadBasket->ReadFromFile(*file, fBasketSeek[i], fBasketBytes[i], ctx, fEntryOffsetLen > 0);
  if (fReadBasket->NeedsEntrySizes())
    RebuildOffsets(*fReadBasket, i);
  fReadBasketIndex = i;
  return *fReadBasket;
}


// Each entry's size is its count times the bytes of one counted step. For a[n][2]/F a step is 2 *
// 4 = 8 bytes, so counts 3, 0, 2 give sizes 24, 0, 16. SetEntrySizes then takes these sizes for
// the basket.
void
TBranch::RebuildOffsets(TBasket& basket, const Int_t i)
{
  const std::string ctx = Context() + ", basket " + std::to_string(i);
  // Only a single counted leaf has entries whose sizes its counts give.
  const TLeaf* const leaf =
    UsesLeafOffsets() && fLeaves.GetEntriesFast() == 1 ? static_cast<const TLeaf*>(fLeaves.At(0)) : nullptr;
  const TLeaf* const count = leaf ? leaf->GetLeafCount() : nullptr;
  TBranch* const counts = count ? count->GetBranch() : nullptr;
  const Long64_t elementBytes = leaf ? Long64_t(leaf->GetLenStatic()) * leaf->GetStoredElementSize() : 0;
  // Counts stored in this same branch are refused, as reading them would need the very offsets
  // being rebuilt. The flag of the other branch breaks cycles: if A is counted by B and B by A,
  // the second step finds A already rebuilding and throws.
  if (!counts || counts == this || elementBytes <= 0 || counts->fRebuildingOffsets)
    throw rootio::RootIOException(ctx + ": entry offsets left out where no count leaf gives them");
  const FlagScope guard(fRebuildingOffsets);
  std::vector<Long64_t> sizes(std::size_t(basket.GetNevBuf()));
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const Long64_t n = counts->PeekCount(*count, fBasketEntry[i] + Long64_t(k));
    if (n < 0 || n > std::numeric_limits<Int_t>::max()) {
      std::ostringstream msg;
      msg << ctx << ": count " << n << " of entry " << fBasketEntry[i] + Long64_t(k) << " out of range";
      throw rootio::RootIOException(msg.str());
    }
    sizes[k] = n * elementBytes;
  }
  basket.SetEntrySizes(sizes, ctx);
}


// Leaves fReadEntry and the bound memory as they are, but may replace the basket this branch holds
// for reading.
Long64_t
TBranch::PeekCount(const TLeaf& count, const Long64_t entry)
{
  std::size_t start = 0;
  std::size_t end = 0;
  TBasket* basket = nullptr;
  ReadEntryBytes(entry, start, end, basket);
  const std::size_t at = start + std::size_t(count.GetOffset() > 0 ? count.GetOffset() : 0);
  const Int_t size = count.GetStoredElementSize();
  // `at > end` has to be tested before the subtraction, because the sizes are unsigned and end -
  // at would wrap to a huge number.
  if (end > basket->GetBufferSize() || at > end || std::size_t(size) > end - at)
    throw rootio::RootIOException(Context() + ": count leaf outside its entry");
  rootio::ReadBuffer b(basket->GetBufferData() + at, std::size_t(size), at, Context());
  // The same stored byte 0xFF is 255 for an unsigned leaf and -1 for a signed one. Eight-byte
  // counts are read as signed either way, and RebuildOffsets refuses negative values.
  const bool u = count.IsUnsigned();
  switch (size) {
  case 1: return u ? Long64_t(b.ReadUInt8()) : Long64_t(b.ReadInt8());
  case 2: return u ? Long64_t(b.ReadUInt16()) : Long64_t(b.ReadInt16());
  case 4: return u ? Long64_t(b.ReadUInt32()) : Long64_t(b.ReadInt32());
  case 8: return b.ReadInt64();
  }
  throw rootio::RootIOException(Context() + ": count leaf of an unknown size");
}


// On success start and end delimit the entry inside the basket's buffer. With first entries 0 and
// 100, entry 130 is number 30 of basket 1. The basket pointer holds until this branch loads
// another basket.
void
TBranch::ReadEntryBytes(const Long64_t entry, std::size_t& start, std::size_t& end, TBasket*& basket)
{
  const Int_t i = FindBasket(entry);
  if (i >= 0) {
    basket = &LoadBasket(i);
    const Long64_t inBasket = entry - fBasketEntry[i];
    if (inBasket >= 0 && inBasket < basket->GetNevBuf()) {
      basket->GetEntryBounds(Int_t(inBasket), start, end);
      return;
    }
  }
  std::ostringstream msg;
  msg << Context() << ": no basket holds entry " << entry;
  throw rootio::RootIOException(msg.str());
}


Int_t
TBranch::GetEntry(const Long64_t entry, const Int_t getall)
{
  // An entry out of range is not an error: nothing is read and 0 is returned, so the leaves keep
  // their earlier values.
  if (entry < 0 || entry >= fEntries)
    return 0;
  Int_t nbytes = 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    TBranch* const b = static_cast<TBranch*>(fBranches.At(i));
    if (b && (getall || b->IsBound()))
      nbytes += b->GetEntry(entry, getall);
  }
  if (fLeaves.GetEntriesFast() == 0)
    return nbytes;

  // count leaves kept in other branches must hold this entry's counts
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    const TLeaf* const leaf = static_cast<const TLeaf*>(fLeaves.At(i));
    const TLeaf* const count = leaf->GetLeafCount();
    TBranch* const other = count ? count->GetBranch() : nullptr;
    // A count branch already at this entry is not read again. fInGetEntry stops two branches that
    // count for each other from calling back and forth. The bytes read here are not added to the
    // result.
    if (other && other != this && other->fReadEntry != entry && !other->fInGetEntry) {
      const FlagScope guard(fInGetEntry);
      other->GetEntry(entry);
    }
  }

  std::size_t start = 0;
  std::size_t end = 0;
  TBasket* basket = nullptr;
  ReadEntryBytes(entry, start, end, basket);
  if (end > basket->GetBufferSize() || start > end)
    throw rootio::RootIOException(Context() + ": entry outside its basket");
  // the context (branch and tree names) is only built when reading fails
  rootio::ReadBuffer b(basket->GetBufferData() + start, end - start, start);
  // Cleared first, so that a read that fails midway does not leave the branch marked as holding an
  // entry. Branches counted by this one rely on fReadEntry to decide whether to read it again.
  fReadEntry = -1;
  try {
    ReadLeaves(b);
  } catch (const rootio::RootIOException& e) {
    std::ostringstream msg;
    msg << Context() << ", entry " << entry << ": " << e.what();
    throw rootio::RootIOException(msg.str());
  }
  fReadEntry = entry;
  return nbytes + Int_t(end - start);
}


// Leaves consume the bytes one after another in list order, the order in which FillLeaves wrote
// them. Bytes left over mean that the leaves do not describe the entry, and this is reported as a
// failure.
void
TBranch::ReadLeaves(rootio::ReadBuffer& b)
{
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i)
    static_cast<TLeaf*>(fLeaves.At(i))->ReadEntry(b);
  if (b.GetRemaining() != 0) {
    std::ostringstream msg;
    msg << "entry holds " << b.GetRemaining() << " bytes more than its leaves";
    b.Fail(msg.str());
  }
}


// Affects only the basket kept for reading. Entries waiting in fFillBasket are untouched.
void
TBranch::DropBaskets()
{
  fReadBasket.reset();
  fReadBasketIndex = -1;
}


// ---------------------------------------------------------------- writing

Int_t
TBranch::Fill()
{
  Int_t nbytes = 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    if (TBranch* const b = static_cast<TBranch*>(fBranches.At(i)))
      nbytes += b->Fill();
  if (!HasData()) {
    // a node without data of its own (split object): counts entries only
    ++fEntries;
    ++fEntryNumber;
    return nbytes;
  }
  if (!fFillBasket) {
    // appending to a tree read: its resident baskets go to records of
    // their own, and the one ROOT was filling continues here
    StoreResidentBaskets();
    if (!fFillBasket)
      fFillBasket = MakeFillBasket();
  }
  TBasket& basket = *fFillBasket;
  basket.BeginEntry();
  FillLeaves(basket.GetWriteBuffer());
  const Int_t entryBytes = basket.EndEntry();
  // Counted before a possible WriteBasket, which derives the basket's first entry from fEntries.
  ++fEntries;
  ++fEntryNumber;
  const Int_t offsetBytes = basket.HasOffsets() ? 4 * basket.GetNevBuf() : 0;
  // Writes the basket once another entry of this size might not fit, with the offset table counted
  // twice. For a size of 32000, 1000 entries with offsets and a last entry of 12 bytes, that
  // happens when GetLast() reaches 32000 - 8000 - 12 = 23988. The entry is already stored at this
  // point, so a large one can take the basket past fBasketSize.
  if (Long64_t(basket.GetLast()) + 2 * offsetBytes + entryBytes >= fBasketSize)
    WriteBasket();
  return nbytes + entryBytes;
}


void
TBranch::FillLeaves(rootio::WriteBuffer& b)
{
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i)
    static_cast<TLeaf*>(fLeaves.At(i))->FillEntry(b);
}


std::unique_ptr<TBasket>
TBranch::MakeFillBasket()
  const
{
  return std::unique_ptr<TBasket>(new TBasket(GetName(), fTree ? fTree->GetName() : "",
                                              fTree ? fTree->GetDirectory() : nullptr, fBasketSize,
                                              fEntryOffsetLen > 0, fEntryOffsetLen));
}


TFile&
TBranch::GetWritableFile()
  const
{
  TDirectory* const dir = fTree ? fTree->GetDirectory() : nullptr;
  TFile* const file = dir ? dir->GetFile() : nullptr;
  if (!file || !dir->IsWritable())
    throw rootio::RootIOException(Context() + ": the tree is not attached to a writable file");
  return *file;
}


// Books size, position and byte totals but not the first entry: baskets that were resident already
// have theirs in fBasketEntry, and WriteBasket sets it for the others.
void
TBranch::WriteBasketAt(TBasket& basket, const Int_t i)
{
  TFile& file = GetWritableFile();
  // Two slots past i - 1 are needed, because WriteBasket also fills fBasketEntry[i + 1].
  ExpandBasketArrays(i + 2);
  // the file lists the layouts of every class streamed into the entries
  for (const TClass* const used : basket.GetWriteBuffer().GetClassesUsed())
    file.TagStreamerInfo(used);
  basket.GetWriteBuffer().ClearClassesUsed();
  const Int_t nbytes = basket.WriteToFile(i, fCompress);
  fBasketBytes[i] = nbytes;
  fBasketSeek[i] = basket.GetSeekKey();
  fTotBytes += Long64_t(basket.GetObjlen()) + basket.GetKeylen();
  fZipBytes += nbytes;
  if (fTree) {
    fTree->AddTotBytes(Long64_t(basket.GetObjlen()) + basket.GetKeylen());
    fTree->AddZipBytes(nbytes);
  }
}


// Entries are copied into new baskets, with missing offsets rebuilt beforehand. Those below
// fWriteBasket are written at their own index, and the one at fWriteBasket becomes fFillBasket.
// Each old basket is then deleted, including those without entries.
void
TBranch::StoreResidentBaskets()
{
  if (fBaskets.GetEntries() == 0)
    return;
  // refused before anything moves: a tree of a read-only file keeps them
  GetWritableFile();
  for (Int_t i = 0; i < fBaskets.GetEntriesFast(); ++i) {
    if (!fBaskets.At(i))
      continue;
    if (TBasket* const resident = GetResidentBasket(i)) {
      const std::string ctx = Context() + ", basket " + std::to_string(i) + " kept in the tree";
      if (resident->NeedsEntrySizes())
        RebuildOffsets(*resident, i);
      std::unique_ptr<TBasket> basket = MakeFillBasket();
      basket->AdoptEntries(*resident, ctx, UsesLeafOffsets());
      if (i == fWriteBasket)
        fFillBasket = std::move(basket);
      else
        WriteBasketAt(*basket, i);
    }
    delete fBaskets.RemoveAt(i);
  }
  DropBaskets();
}


// Closes the fill basket and reuses it for the next one. With fEntries 300, 50 entries in the
// basket and fWriteBasket 2, slot 2 gets 250, slot 3 gets 300 and fWriteBasket becomes 3. Until
// this has run, FindBasket does not know of the basket, so its entries cannot be read back.
void
TBranch::WriteBasket()
{
  if (!fFillBasket || fFillBasket->GetNevBuf() == 0)
    return;
  TBasket& basket = *fFillBasket;
  // Must precede the two table writes below, since it grows the arrays. If it throws, fWriteBasket
  // is unchanged and the basket keeps its entries.
  WriteBasketAt(basket, fWriteBasket);
  fBasketEntry[fWriteBasket] = fEntries - basket.GetNevBuf();
  fBasketEntry[fWriteBasket + 1] = fEntries;
  ++fWriteBasket;
  basket.Reset(fEntryOffsetLen);
}


void
TBranch::FlushBaskets()
{
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    if (TBranch* const b = static_cast<TBranch*>(fBranches.At(i)))
      b->FlushBaskets();
  // May itself create fFillBasket from a resident basket, so WriteBasket has to come after it to
  // put those entries on file too.
  StoreResidentBaskets();
  WriteBasket();
}
