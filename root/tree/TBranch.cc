#include <TClass.h>
#include <MemberTypes.h>
#include <TBranch.h>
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
#include <sstream>

namespace {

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

  /// Guards against count leaves that refer to each other across branches.
  struct ReadingFlag {
    explicit ReadingFlag(bool& f) : fFlag(f) { fFlag = true; }
    ~ReadingFlag() { fFlag = false; }
    bool& fFlag;
  };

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
  DataMember(fBasketBytes, "[fMaxBaskets] Length of baskets on file");
  DataMember(fBasketEntry, "[fMaxBaskets] Table of first entry in each basket");
  DataMember(fBasketSeek, "[fMaxBaskets] Addresses of baskets on file");
  DataMember(fFileName, "Name of file where buffers are stored (\"\" if in same file as Tree header)");
}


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
  if (fCompress < 0)
    fCompress = tree ? tree->GetDefaultCompression() : 1;
  // the leaves first: a malformed list throws before anything is allocated
  MakeLeaves(leaflist);
  ExpandBasketArrays(10);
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
  // Plain concatenation: a basket names its branch every time it loads.
  std::string s = "tree ";
  s += fTree ? fTree->GetName() : "?";
  s += ", branch ";
  s += GetName();
  return s;
}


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


void
TBranch::MakeLeaves(const char* const leaflist)
{
  std::vector<rootio::LeafSpec> specs;
  try {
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
    if (TLeaf* const count = leaf->GetLeafCount())
      count->SetRange();
    fLeaves.Add(leaf.get());
    if (fTree)
      fTree->GetListOfLeaves()->Add(leaf.get());
    leaf.release();
  }
}


bool
TBranch::HasData()
  const
{
  return fLeaves.GetEntriesFast() > 0;
}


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
  fMother = mother ? mother : this;
  fParent = parent;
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
      fLeaves.RemoveAt(i);
      throw rootio::RootIOException(Context() + ": a leaf is listed by two branches");
    }
    leaf->SetBranch(this);
  }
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
  CheckConsistency();

  // baskets the tree object itself carries
  fEmbedded.clear();
  Long64_t first = 0;
  if (fBasketEntry && fWriteBasket < fMaxBaskets) {
    first = fBasketEntry[fWriteBasket];
    if (fWriteBasket > 0)
      first = std::max(first, fBasketEntry[fWriteBasket - 1]);
  }
  for (Int_t i = 0; i < fBaskets.GetEntriesFast(); ++i) {
    TBasket* const basket = static_cast<TBasket*>(fBaskets.At(i));
    if (!basket || basket->GetNevBuf() <= 0)
      continue;
    basket->CheckEmbedded(Context());
    fEmbedded.emplace_back(first, basket);
    first += basket->GetNevBuf();
  }
}


void
TBranch::CheckConsistency()
  const
{
  if (fEntries < 0 || fWriteBasket < 0 || fMaxBaskets < 0)
    throw rootio::RootIOException(Context() + ": negative entry or basket count");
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
    if (!UsesLeafOffsets())
      continue;
    if (leaf->GetOffset() != expected)
      throw rootio::RootIOException(Context() + ": leaf offsets do not follow the leaf sizes");
    expected += Long64_t(leaf->GetLenStatic()) * leaf->GetElementSize();
  }
}


Int_t
TBranch::FindBasket(const Long64_t entry)
  const
{
  if (fWriteBasket <= 0)
    return -1;
  // last basket whose first entry is <= entry
  const Long64_t* const begin = fBasketEntry;
  const Long64_t* const end = fBasketEntry + fWriteBasket;
  const Long64_t* const it = std::upper_bound(begin, end, entry);
  if (it == begin)
    return -1;
  return Int_t(it - begin) - 1;
}


TBasket&
TBranch::LoadBasket(const Int_t i)
{
  if (fReadBasket && fReadBasketIndex == i)
    return *fReadBasket;
  TDirectory* const dir = fTree ? fTree->GetDirectory() : nullptr;
  TFile* const file = dir ? dir->GetFile() : nullptr;
  if (!file)
    throw rootio::RootIOException(Context() + ": the tree is not attached to a file");
  const std::string ctx = Context() + ", basket " + std::to_string(i);
  if (fBasketSeek[i] <= 0 || fBasketBytes[i] <= 0)
    throw rootio::RootIOException(ctx + ": basket position or size missing");
  fReadBasketIndex = -1;
  if (!fReadBasket)
    fReadBasket.reset(new TBasket);
  fReadBasket->ReadFromFile(*file, fBasketSeek[i], fBasketBytes[i], ctx);
  fReadBasketIndex = i;
  return *fReadBasket;
}


void
TBranch::ReadEntryBytes(const Long64_t entry, std::size_t& start, std::size_t& end, TBasket*& basket)
{
  const Int_t i = FindBasket(entry);
  if (i >= 0) {
    basket = &LoadBasket(i);
    const Long64_t inBasket = entry - fBasketEntry[i];
    if (inBasket < basket->GetNevBuf()) {
      basket->GetEntryBounds(Int_t(inBasket), start, end);
      return;
    }
  }
  for (const auto& e : fEmbedded) {
    if (entry >= e.first && entry < e.first + e.second->GetNevBuf()) {
      basket = e.second;
      basket->GetEntryBounds(Int_t(entry - e.first), start, end);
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
    if (other && other != this && other->fReadEntry != entry && !other->fInGetEntry) {
      const ReadingFlag guard(fInGetEntry);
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
  if (!fEmbedded.empty())
    throw rootio::RootIOException(Context() + ": cannot append to a branch whose baskets are kept in the tree object");
  if (!fFillBasket)
    fFillBasket.reset(new TBasket(GetName(), fTree ? fTree->GetName() : "",
                                  fTree ? fTree->GetDirectory() : nullptr, fBasketSize,
                                  fEntryOffsetLen > 0, fEntryOffsetLen));
  TBasket& basket = *fFillBasket;
  basket.BeginEntry();
  FillLeaves(basket.GetWriteBuffer());
  const Int_t entryBytes = basket.EndEntry();
  ++fEntries;
  ++fEntryNumber;
  const Int_t offsetBytes = basket.HasOffsets() ? 4 * basket.GetNevBuf() : 0;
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


void
TBranch::WriteBasket()
{
  if (!fFillBasket || fFillBasket->GetNevBuf() == 0)
    return;
  TDirectory* const dir = fTree ? fTree->GetDirectory() : nullptr;
  TFile* const file = dir ? dir->GetFile() : nullptr;
  if (!file || !dir->IsWritable())
    throw rootio::RootIOException(Context() + ": the tree is not attached to a writable file");
  ExpandBasketArrays(fWriteBasket + 2);
  TBasket& basket = *fFillBasket;
  // the file lists the layouts of every class streamed into the entries
  for (const TClass* const used : basket.GetWriteBuffer().GetClassesUsed())
    file->TagStreamerInfo(used);
  basket.GetWriteBuffer().ClearClassesUsed();
  const Int_t nbytes = basket.WriteToFile(fWriteBasket, fCompress);
  fBasketBytes[fWriteBasket] = nbytes;
  fBasketSeek[fWriteBasket] = basket.GetSeekKey();
  fBasketEntry[fWriteBasket] = fEntries - basket.GetNevBuf();
  fBasketEntry[fWriteBasket + 1] = fEntries;
  fTotBytes += Long64_t(basket.GetObjlen()) + basket.GetKeylen();
  fZipBytes += nbytes;
  ++fWriteBasket;
  basket.Reset(fEntryOffsetLen);
}


void
TBranch::FlushBaskets()
{
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    if (TBranch* const b = static_cast<TBranch*>(fBranches.At(i)))
      b->FlushBaskets();
  WriteBasket();
}
