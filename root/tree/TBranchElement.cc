/*
 * Splits a registered class into a tree of branches, following its bases and persistent members,
 * and moves data between one bound object, the record, and the entries of those branches. Binding
 * happens at the top branch: SetAddress keeps the address of the caller's object pointer, and
 * PrepareFor walks down from there, giving the branches their class, member and byte offset.
 * Reading and filling rest on that plan, which is made again when fPrepared is false. A lower
 * branch of basic values can instead be bound alone, through its leaf. Count branches are read
 * before whatever they count.
 */
#include <TBranchElement.h>
#include <TClonesArray.h>
#include <ContainerMemberTypes.h>
#include <TBasket.h>
#include <TClass.h>
#include <TDataMember.h>
#include <TDirectory.h>
#include <TFile.h>
#include <TLeafElement.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>
#include <TTree.h>
#include <TreeMemberTypes.h>

#include <ElementCodes.h>
#include <MemberTypes.h>
#include <RootIOException.h>
#include <StreamerEngine.h>

#include <cstring>
#include <limits>
#include <sstream>

ClassImp(TBranchElement)

ClassDictionary(TBranchElement)
{
  BaseClass(TBranch);
  DataMember(fClassName, "Class name of referenced object");
  DataMember(fParentName, "Name of parent class");
  DataMember(fClonesName, "Name of class in TClonesArray (if any)");
  DataMember(fCheckSum, "CheckSum of class");
  DataMember(fClassVersion, "Version number of class");
  DataMember(fID, "element serial number in fInfo");
  DataMember(fType, "branch type");
  DataMember(fStreamerType, "branch streamer type");
  DataMember(fMaximum, "Maximum entries for a TClonesArray or variable array");
  // The count links point to other branches, which CheckLinks requires to be initialised and in
  // the same tree before they are used.
  rootio::AddReferenceMember(builder, &TBranchElement::fBranchCount, "fBranchCount",
                             "pointer to primary branchcount branch");
  rootio::AddReferenceMember(builder, &TBranchElement::fBranchCount2, "fBranchCount2",
                             "pointer to secondary branchcount branch");
}


namespace {

  /// Element codes of the TObject members as split branches.
  const Int_t kTObjectType = 66;
  const Int_t kUniqueIDType = 13;
  const Int_t kBitsType = 15;
  // Being above 19, this code makes NeedsOffsets true, so container branches get an entry offset
  // table.
  const Int_t kSTLType = 300;

  /// The branch streamer type of element `id` of our layout of `cl`:
  /// the element's type, with ROOT's in-memory code for containers.
  Int_t
  ElementType(const TClass& cl, const Int_t id)
  {
    // The id must follow the numbering of Unroll: bases first, then persistent members.
    const TStreamerElement* const e = cl.GetStreamerInfo()->GetElement(id);
    // An id without an element gives 0, which NeedsOffsets treats as data of varying length.
    if (!e)
      return 0;
    return e->GetType() == rootio::kStreamer ? kSTLType : e->GetType();
  }

  /// Bits ROOT sets on element branches: kDoNotUseBufferMap (22, clear
  /// where entries hold object pointers), bit 20, and kBranchObject (12) or
  /// kBranchAny (17) on the branch of a whole object.
  const UInt_t kDoNotUseBufferMap = 0x00400000;
  const UInt_t kElementBit = 0x00100000;
  const UInt_t kBranchObject = 0x00001000;
  const UInt_t kBranchAny = 0x00020000;

  bool
  StreamsObjects(const Int_t streamerType)
  {
    // Negative codes belong to top branches, which MakeTopBranch marks with -1. The constructor
    // for sub-branches turns the result round to set kDoNotUseBufferMap.
    return streamerType < 0 || (streamerType >= rootio::kObject && streamerType <= rootio::kAnyPnoVT) ||
           streamerType == rootio::kStreamer || streamerType == rootio::kStreamLoop;
  }

  bool
  IsSplittableObject(const TDataMember& m)
  {
    const rootio::MemberType& t = m.GetMemberType();
    if (t.GetKind() != rootio::MemberType::eObject)
      return false;
    const TClass* const cl = t.GetClass();
    // A class streamed by hand has bytes that its member list does not describe, and one without
    // members would give a node with nothing below it. Both are kept whole, as is an object whose
    // class is unknown.
    return cl && !cl->GetCustomStreamer() && cl->GetListOfDataMembers()->GetSize() > 0;
  }

  // Cutting at the bracket first keeps dots inside an array suffix out of the search:
  // "ev.fPos.fX[3]" gives "fX", and a name with no dot comes back without its brackets.
  std::string
  LastComponent(const std::string& name)
  {
    const std::string::size_type bracket = name.find('[');
    const std::string bare = name.substr(0, bracket);
    const std::string::size_type dot = bare.rfind('.');
    return dot == std::string::npos ? bare : bare.substr(dot + 1);
  }

  const TDataMember*
  FindMember(const TClass* const cl, const std::string& name)
  {
    if (!cl)
      return nullptr;
    return cl->GetDataMember(name.c_str());
  }

}


TBranchElement::TBranchElement()
{
  // A new branch starts out as one whose entries may hold objects; MakeTopBranch sets the bit
  // again once it knows that the class is split.
  ResetBit(kDoNotUseBufferMap);
}


TBranchElement::~TBranchElement() { }


TBranchElement::TBranchElement(TTree* const tree, TBranchElement* const parent, const std::string& name,
                               const TClass* const cl, const Int_t id, const Int_t type,
                               const Int_t streamerType, const Int_t bufsize, const Int_t splitlevel)
{
  SetBit(kElementBit);
  SetBit(kDoNotUseBufferMap, !StreamsObjects(streamerType));
  SetName(name.c_str());
  SetTitle(name.c_str());
  fTree = tree;
  fParent = parent;
  fCompress = parent ? parent->fCompress : 1;
  fBasketSize = bufsize;
  fSplitLevel = splitlevel;
  // Class name, version and checksum together are the key with which FindStoredElement later looks
  // up the layout in the file, so they must describe the class that holds the member.
  fClassName = cl->GetName();
  fParentName = cl->GetName();
  fCheckSum = cl->GetCheckSum();
  fClassVersion = cl->GetClassVersion();
  fID = id;
  fType = type;
  fStreamerType = streamerType;
  ExpandBasketArrays(10);
}


TBranchElement*
TBranchElement::MakeTopBranch(TTree* const tree, const char* const name, const char* const classname,
                              void* const addobj, const Int_t bufsize, const Int_t splitlevel)
{
  TClass* const cl = TClass::GetClass(classname);
  if (!cl)
    throw rootio::RootIOException(std::string("TTree::Branch: class ") + classname + " is not registered");
  // The unique_ptr frees the branch if a later step throws. On success the caller takes ownership
  // through release(); the branch is not added to the tree's own list here.
  std::unique_ptr<TBranchElement> b(new TBranchElement);
  b->SetName(name);
  b->SetTitle(name);
  b->fTree = tree;
  b->fCompress = tree ? tree->GetDefaultCompression() : 1;
  // The size has a floor of 100 bytes, which the sub-branches start from too. MakeLeaf may raise
  // it again to make room for the entry offsets.
  b->fBasketSize = bufsize < 100 ? 100 : bufsize;
  b->fSplitLevel = splitlevel;
  b->fClassName = cl->GetName();
  b->fCheckSum = cl->GetCheckSum();
  b->fClassVersion = cl->GetClassVersion();
  b->fStreamerType = -1;
  b->ResetBit(kDoNotUseBufferMap);
  b->SetBit(cl->IsTObject() ? kBranchObject : kBranchAny);
  // A split top branch keeps its data in the sub-branches, so its own entries hold no object
  // pointers.
  if (splitlevel > 0 && !cl->GetCustomStreamer())
    b->SetBit(kDoNotUseBufferMap);
  b->ExpandBasketArrays(10);
  if (cl->GetCustomStreamer()) {
    // ROOT's form for classes it streams by hand: the object with its header
    b->fType = -1;
    b->fID = -1;
  } else if (splitlevel > 0) {
    // Type 0 with id -2 marks a split top branch. ReadLeaves and FillLeaves test for type -1 or id
    // -1 and so do nothing for it.
    b->fType = 0;
    b->fID = -2;
    const std::string n(name);
    // A trailing dot in the name asks for prefixed sub-branches: "ev." gives "ev.fX", while "ev"
    // gives plain "fX".
    b->Unroll(cl, !n.empty() && n.back() == '.' ? n : std::string(), b->fBasketSize, splitlevel);
  } else {
    // Type 0 with id -1 stores the members without an object header, one whole object per entry,
    // through WriteMembersOnly and ReadMembersOnly.
    b->fType = 0;
    b->fID = -1;
  }
  // The leaf copies fID and the name, so it is made after the choice of form above.
  b->MakeLeaf();
  if (TDirectory* const dir = tree ? tree->GetDirectory() : nullptr)
    if (TFile* const file = dir->GetFile())
      file->TagStreamerInfo(cl);
  // Init clears fPrepared, so it must run before SetAddress builds the plan. addobj is the address
  // of an object pointer, not of the object; a null addobj leaves the branch unbound.
  b->Init(tree, nullptr, nullptr);
  b->SetAddress(addobj);
  return b.release();
}


void
TBranchElement::Unroll(const TClass* const cl, const std::string& prefix, const Int_t bufsize,
                       const Int_t splitlevel)
{
  // Serial numbers run over the bases and then the persistent members: with one base and members a
  // and b, the base is 0, a is 1 and b is 2. They index the streamer info, so a change of order
  // would give members the wrong types.
  Int_t id = 0;
  for (const TClass::Base& base : cl->GetBases()) {
    const TClass* const bc = base.GetClass();
    if (std::strcmp(bc->GetName(), "TObject") == 0) {
      // TObject gets a fixed pair of leaves instead of a recursive call. PrepareFor recognises
      // them by the streamer type of this node, not by their names.
      TBranchElement* const node =
        new TBranchElement(fTree, this, prefix + "TObject", cl, id, kBaseClassNode, kTObjectType, bufsize,
                           splitlevel - 1);
      node->SetBit(kBranchObject);
      fBranches.Add(node);
      TBranchElement* const uid =
        new TBranchElement(fTree, node, prefix + "fUniqueID", bc, 0, kLeafNode, kUniqueIDType, bufsize, 0);
      TBranchElement* const bits =
        new TBranchElement(fTree, node, prefix + "fBits", bc, 1, kLeafNode, kBitsType, bufsize, 0);
      // fParentName becomes the class derived from TObject, while fClassName stays TObject, which
      // PrepareCollectionMember tests for.
      uid->fParentName = cl->GetName();
      bits->fParentName = cl->GetName();
      node->fBranches.Add(uid);
      node->fBranches.Add(bits);
      uid->MakeLeaf();
      bits->MakeLeaf();
      // The node's leaf comes after those of its children in the tree's list of leaves. The other
      // nodes keep the same order.
      node->MakeLeaf();
    } else {
      TBranchElement* const node =
        new TBranchElement(fTree, this, prefix + bc->GetName(), cl, id, kBaseClassNode, 0, bufsize,
                           splitlevel - 1);
      fBranches.Add(node);
      // The prefix is passed on unchanged, so the base's name does not enter the names of its
      // members: with prefix "ev." a base member fX is "ev.fX". The class changes to the base, and
      // numbering starts again at 0.
      node->Unroll(bc, prefix, bufsize, splitlevel - 1);
      node->MakeLeaf();
    }
    ++id;
  }
  TIter next(cl->GetListOfDataMembers());
  while (const TDataMember* const m = static_cast<const TDataMember*>(next())) {
    // A transient member takes no serial number, because it has no element in the streamer info.
    if (!m->IsPersistent())
      continue;
    std::string name = prefix + m->GetName();
    const Int_t streamerType = ElementType(*cl, id);
    // At level 1 or below an object member is stored whole, in a leaf branch of its own.
    if (IsSplittableObject(*m) && splitlevel > 1) {
      TBranchElement* const node =
        new TBranchElement(fTree, this, name, cl, id, kObjectNode, streamerType, bufsize, splitlevel - 1);
      fBranches.Add(node);
      // Level 1 below this node means that object members inside the object stay whole. The
      // object's own bases are still unrolled.
      node->Unroll(m->GetMemberType().GetClass(), name + ".", bufsize, 1);
      node->MakeLeaf();
    } else {
      const rootio::MemberType::EKind kind = m->GetMemberType().GetKind();
      // This affects just the split level recorded in the branch: 0 for whatever is streamed as
      // one unit, otherwise one less than the level given, and not below 0.
      const bool whole = kind == rootio::MemberType::eTString || kind == rootio::MemberType::eStdString ||
                         kind == rootio::MemberType::eSTL || kind == rootio::MemberType::ePointer ||
                         kind == rootio::MemberType::eSTLPointer || kind == rootio::MemberType::eObject;
      std::string title = name;
      const Int_t dim = m->GetArrayDim();
      // A fixed array carries its dimensions in name and title, such as "fM[2][3]". A counted
      // array shows its count in the title alone: name "fX", title "fX[fN]".
      if (dim > 0) {
        std::ostringstream dims;
        for (Int_t i = 0; i < dim; ++i)
          dims << "[" << m->GetMaxIndex(i) << "]";
        name += dims.str();
        title = name;
      } else if (!m->GetMemberType().GetCountName().empty()) {
        title = name + "[" + m->GetMemberType().GetCountName() + "]";
      }
      TBranchElement* const leaf =
        new TBranchElement(fTree, this, name, cl, id, kLeafNode, streamerType, bufsize,
                           whole || splitlevel <= 1 ? 0 : splitlevel - 1);
      leaf->SetTitle(title.c_str());
      const std::string& count = m->GetMemberType().GetCountName();
      // The search covers sub-branches made so far at this level, so the count must be declared
      // before its array. Without a match fBranchCount is left as it was.
      if (!count.empty())
        for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
          if (LastComponent(fBranches.At(i)->GetName()) == count)
            leaf->fBranchCount = static_cast<TBranchElement*>(fBranches.At(i));
      fBranches.Add(leaf);
      leaf->MakeLeaf();
    }
    ++id;
  }
}


void
TBranchElement::MakeLeaf()
{
  TLeafElement* const leaf = new TLeafElement(this, GetName(), fID, fStreamerType);
  fLeaves.Add(leaf);
  if (fTree)
    fTree->GetListOfLeaves()->Add(leaf);
  // A branch of fixed-size entries has no offset table, as the place of an entry follows from its
  // number. Without a tree, 1000 is the starting length for the others.
  fEntryOffsetLen = NeedsOffsets() ? (fTree ? fTree->GetDefaultEntryOffsetLen() : 1000) : 0;
  // The basket has to hold the offset table beside its data: a length of 1000 raises a basket size
  // of 500 to 1100.
  if (fBasketSize < 100 + fEntryOffsetLen)
    fBasketSize = 100 + fEntryOffsetLen;
}


bool
TBranchElement::NeedsOffsets()
  const
{
  // Codes 1 to 19 are single basic values of fixed size, with two exceptions: strings vary in
  // length, and in ROOT's format fBits may be followed by a process id. Array codes lie above 19
  // and get offsets even for fixed lengths.
  return fStreamerType <= 0 || fStreamerType == rootio::kCharStar || fStreamerType == kBitsType ||
         fStreamerType > 19;
}


bool
TBranchElement::IsTop()
  const
{
  return !ParentElement();
}


TBranchElement*
TBranchElement::Top()
{
  TBranchElement* b = this;
  while (TBranchElement* const p = b->ParentElement())
    b = p;
  return b;
}


void*
TBranchElement::GetObject()
  const
{
  // The pointer is read afresh, so the caller may put another object of the same class there
  // between entries. Planned offsets count from the record's start and stay valid. Lower branches
  // ask their Top() for the object.
  return fAddressOfPointer ? *fAddressOfPointer : nullptr;
}


// ---------------------------------------------------------------- binding

void
TBranchElement::Init(TTree* const tree, TBranch* const mother, TBranch* const parent)
{
  // The base class takes over the links first, because PrepareLeafValues asks IsTop, which depends
  // on the parent.
  TBranch::Init(tree, mother, parent);
  fPrepared = false;
  PrepareLeafValues();
}


TLeafElement*
TBranchElement::GetLeafElement()
  const
{
  // A branch with no leaf or several has no value leaf, and so can be read only through the
  // record.
  return fLeaves.GetEntriesFast() == 1 ? dynamic_cast<TLeafElement*>(fLeaves.At(0)) : nullptr;
}


// Decides whether the branch can deliver plain values without a bound record. With ROOT's offsets
// of 20 and 40, a float is 5 as a single value, 25 as a fixed array and 45 as a counted array; the
// three give value code 5.
void
TBranchElement::PrepareLeafValues()
{
  fPresenceByte = false;
  fValueLeaf = nullptr;
  TLeafElement* const leaf = GetLeafElement();
  if (!leaf)
    return;
  const Int_t st = fStreamerType;
  Int_t code = 0;
  if (IsCollection())
    code = rootio::kInt;
  else if (IsTop() || !HasData())
    code = 0;
  else if (st > 0 && st < rootio::kOffsetL)
    code = st;
  else if (st > rootio::kOffsetL && st < rootio::kOffsetP)
    code = st - rootio::kOffsetL;  // a fixed array: the leaf's length of values
  else if (st > rootio::kOffsetP && st < rootio::kObject && fType == kLeafNode && fBranchCount) {
    code = st - rootio::kOffsetP;  // a counted array: a presence byte, then the count's values
    fPresenceByte = true;
  }
  // A C string has no fixed-size value and is left to the record.
  leaf->SetValueCode(code == rootio::kCharStar ? 0 : code);
  // The leaf is asked what it accepted; without a value code there is no count to apply, so the
  // presence byte is dropped too.
  if (leaf->GetValueCode())
    fValueLeaf = leaf;
  else
    fPresenceByte = false;
}


TBranchElement*
TBranchElement::GetCounter()
  const
{
  // A count link alone is not enough: a branch whose values cannot go to a leaf and that is not in
  // a split collection gets null here, even when fBranchCount is set.
  return IsCollectionMember() || fPresenceByte ? fBranchCount : nullptr;
}


void
TBranchElement::CheckLinks()
  const
{
  TBranch::CheckLinks();
  // Reading follows these pointers, so both targets must have been initialised as branches of this
  // tree.
  for (const TBranchElement* const count : { fBranchCount, fBranchCount2 })
    if (count && (!count->IsInitialised() || count->GetTree() != fTree))
      throw rootio::RootIOException(Context() + ": its count branch belongs to no branch of the tree");
  // Members take their element addresses from the collection branch, so a link to an ordinary
  // count will not do.
  if (IsCollectionMember() && (!fBranchCount || !fBranchCount->IsCollection()))
    throw rootio::RootIOException(Context() + ": a member of a split collection without its collection");
  // The entries of a piece of an object are the object's: counted apart,
  // they would be read with another entry's counts and members.
  const TBranchElement* const parent = ParentElement();
  const TBranchElement* const counter = GetCounter();
  for (const TBranchElement* const other : { parent, counter })
    if (other && other->GetEntries() != fEntries) {
      std::ostringstream msg;
      msg << Context() << ": holds " << fEntries << " entries where branch " << other->GetName()
          << " holds " << other->GetEntries();
      throw rootio::RootIOException(msg.str());
    }
}


bool
TBranchElement::IsBoundBelow()
  const
{
  // Looking at direct children is enough, since UpdateBoundParents brings the flags up level by
  // level.
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    if (static_cast<const TBranch*>(fBranches.At(i))->IsBound())
      return true;
  return false;
}


// GetEntry without getall passes over unbound sub-branches, so a node must count as bound as long
// as something below it is. The walk goes upwards, so a parent sees the new flag of its child.
void
TBranchElement::UpdateBoundParents()
{
  for (TBranchElement* p = ParentElement(); p; p = p->ParentElement())
    p->fBound = (p->fAddressOfPointer != nullptr) || p->IsBoundBelow();
}


void
TBranchElement::SetAddress(void* const addobj, const Long64_t capacityBytes)
{
  // A top branch is bound to a record even if it holds values. The capacity matters just for a
  // leaf and is dropped on the way to the other overload, which comes back here only when a value
  // leaf exists, so the two cannot call each other without end.
  TLeafElement* const leaf = IsTop() ? nullptr : fValueLeaf;
  if (!leaf) {
    SetAddress(addobj);
    return;
  }
  // a branch of basic values: its leaf takes them, as in a leaf list
  leaf->SetAddress(addobj, capacityBytes);
  fBound = addobj != nullptr;
  UpdateBoundParents();
}


// For a branch without a value leaf the address is handed to the top branch, so it must then be
// that of a pointer to the top object, not to the member.
void
TBranchElement::SetAddress(void* const addobj)
{
  if (!IsTop()) {
    if (fValueLeaf)
      SetAddress(addobj, -1);
    else
      Top()->SetAddress(addobj);  // the record is bound at the top branch
    return;
  }
  fAddressOfPointer = static_cast<void**>(addobj);
  fBound = addobj != nullptr;
  // The plan counts as missing until PrepareFor has run, so an exception below leaves the branch
  // to be prepared again.
  fPrepared = false;
  if (!addobj) {
    for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
      static_cast<TBranch*>(fBranches.At(i))->ResetAddress();
    return;
  }
  fTopClass = TClass::GetClass(fClassName.Data());
  if (!fTopClass)
    throw rootio::RootIOException(Context() + ": class " + fClassName.Data() + " is not registered");
  // A null pointer is filled with a new object, which the caller sees through the same pointer.
  // PrepareFor needs an existing object to work out addresses.
  if (!*fAddressOfPointer) {
    *fAddressOfPointer = fTopClass->New();
    if (!*fAddressOfPointer)
      throw rootio::RootIOException(Context() + ": cannot create an object of class " + fClassName.Data());
  }
  PrepareFor(*fAddressOfPointer);
}


// Gives the type under which the file holds the member, which may differ from the type in memory.
// Null, when there is no file, layout or element, makes the readers fall back on fStored. The
// result belongs to the streamer element and must not outlive it.
const rootio::StoredType*
TBranchElement::FindStoredElement(const std::string& member)
  const
{
  TDirectory* const dir = fTree ? fTree->GetDirectory() : nullptr;
  TFile* const file = dir ? dir->GetFile() : nullptr;
  if (!file)
    return nullptr;
  const TStreamerInfo* const info = file->FindStreamerInfo(fClassName.Data(), fClassVersion, fCheckSum);
  const TStreamerElement* const e = info ? info->GetElement(member.c_str()) : nullptr;
  return e ? &e->GetStoredType() : nullptr;
}


bool
TBranchElement::IsContainerBranch()
  const
{
  if (ParentElement())
    return false;
  // A registered class takes precedence; the name is parsed as a container type only when the
  // lookup finds none.
  if (TClass::GetClass(fClassName.Data(), kTRUE, kTRUE))
    return false;
  const std::shared_ptr<const rootio::StoredType> t = rootio::StoredType::FromTypeName(fClassName.Data());
  return t && t->fKind == rootio::StoredType::eSTL;
}


// Binds a container value that is described by the binding instead of a class. binding.fType tells
// how the value lies in memory, and the type parsed from fClassName how it is stored.
void
TBranchElement::SetAddressAs(void* const addobj, const rootio::ValueBinding& binding)
{
  fAddressOfPointer = static_cast<void**>(addobj);
  fBound = addobj != nullptr;
  fValueBinding = binding;
  fValueStored = rootio::StoredType::FromTypeName(fClassName.Data());
  // A container read whole needs no member offsets, so it is ready at once. A split one is still
  // prepared below.
  fPrepared = fBound;
  if (fAddressOfPointer && !*fAddressOfPointer)
    *fAddressOfPointer = binding.fNew();
  // a split container: its members fill the elements
  if (fBound && IsCollection())
    PrepareFor(*fAddressOfPointer);
}


void
TBranchElement::ResetAddress()
{
  // Clearing the binding matters as much as the address: GetEntry and ReadLeaves would otherwise
  // still treat the record as a container value.
  fValueBinding = rootio::ValueBinding();
  fAddressOfPointer = nullptr;
  fBound = false;
  fPrepared = false;
  if (TLeafElement* const leaf = GetLeafElement())
    leaf->SetAddress(nullptr);
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    static_cast<TBranch*>(fBranches.At(i))->ResetAddress();
}


namespace {

  /// The member `name` of `cl` or of one of its bases, and its offset in
  /// an object of `cl`; `declaring` gets the class that declares it.
  const TDataMember*
  FindInClassOrBases(const TClass* const cl, const std::string& name, std::ptrdiff_t& offset,
                     const TClass*& declaring)
  {
    // Member offsets are read below, so they must have been computed first.
    cl->ComputeOffsets();
    // The class's own members are tried before its bases, so a member hides one of the same name
    // further up.
    if (const TDataMember* const m = cl->GetDataMember(name.c_str())) {
      offset = m->GetOffset();
      declaring = cl;
      return m;
    }
    for (const TClass::Base& b : cl->GetBases()) {
      const TClass* const bc = b.GetClass();
      std::ptrdiff_t inner = 0;
      if (const TDataMember* const m = FindInClassOrBases(bc, name, inner, declaring)) {
        // The offsets add up along the way: a member at 8 inside a base at 16 is at 24 in the
        // derived object.
        offset = cl->GetBaseClassOffset(bc) + inner;
        return m;
      }
    }
    return nullptr;
  }

}


void
TBranchElement::PrepareCollection(char* const record)
{
  fAccess = eNoAccess;
  fElementClass = nullptr;
  fCollectionType = fMember ? &fMember->GetMemberType() : fValueBinding.fType.get();
  // At a top branch the record is the collection itself, so the offset is 0. Elsewhere the member
  // offset set by PrepareFor leads to it.
  void* const addr = record + (IsTop() ? 0 : fMemberOffset);
  if (IsTop())
    fMemberOffset = 0;
  const TClass* const cl = IsTop() && fTopClass ? fTopClass : (fCollectionType ? fCollectionType->GetClass() : nullptr);
  if (cl == TClonesArray::Class()) {
    const bool embedded = IsTop() || fCollectionType->GetKind() == rootio::MemberType::eObject;
    // Other forms keep eNoAccess, with which ReadCollection notes the count and skips the
    // elements.
    if (!embedded && fCollectionType->GetKind() != rootio::MemberType::ePointer)
      return;
    fAccess = embedded ? eClonesObject : eClonesPointer;
    // An array that already exists is consulted for its element class when the stored name is not
    // registered.
    const TClonesArray* const existing =
      embedded ? static_cast<TClonesArray*>(addr) : *static_cast<TClonesArray**>(addr);
    fElementClass = TClass::GetClass(fClonesName.Data(), kTRUE, kTRUE);
    if (!fElementClass && existing)
      fElementClass = existing->GetClass();
    if (!fElementClass || !fElementClass->IsTObject())
      throw rootio::RootIOException(Context() + ": the class " + fClonesName.Data() +
                                    " of the clones array is not registered");
  } else if (fCollectionType && fCollectionType->GetKind() == rootio::MemberType::eSTL) {
    const rootio::ContainerType& c = static_cast<const rootio::ContainerType&>(*fCollectionType);
    // Elements without a class leave eNoAccess, and PrepareCollectionMember then finds no element
    // class and skips the member.
    fElementClass = c.GetElement().GetClass();
    fAccess = fElementClass ? eContainer : eNoAccess;
  }
  if (fElementClass)
    fElementClass->ComputeOffsets();
}


// Works from the element class of the collection, so that branch must be prepared first;
// PrepareFor ensures this by going from parent to child. fInCollection becomes true only once the
// whole path is resolved.
void
TBranchElement::PrepareCollectionMember()
{
  fInCollection = false;
  const TBranchElement* const owner = fBranchCount;
  if (!owner || !owner->fElementClass)
    return;
  // the member's path inside an element: the name after the collection's
  std::string path = GetName();
  path = path.substr(0, path.find('['));
  std::string prefix = owner->GetName();
  if (!prefix.empty() && prefix.back() == '.')
    prefix.pop_back();
  prefix += '.';
  // With collection "fHits", the name "fHits.fPos.fX[3]" becomes the path "fPos.fX". A name that
  // does not start with the collection's is reduced to its last component.
  path = path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : LastComponent(path);
  const TClass* cl = owner->fElementClass;
  std::ptrdiff_t offset = 0;
  for (std::string::size_type from = 0;;) {
    const std::string::size_type dot = path.find('.', from);
    const std::string part = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    const bool last = dot == std::string::npos;
    // These two are set through TObject methods and not as data members. The test on fClassName
    // keeps a class's own member called fBits out of this case.
    if (last && (part == "fUniqueID" || part == "fBits") && fClassName == "TObject" && cl->IsTObject()) {
      fIsTObjectPart = true;
      fClass = cl;
      fObjectOffset = offset;
      fInCollection = true;
      return;
    }
    const TClass* declaring = nullptr;
    std::ptrdiff_t at = 0;
    const TDataMember* const m = FindInClassOrBases(cl, part, at, declaring);
    if (!m)
      return;  // not a member of our class: its values are skipped
    if (last) {
      if (m->GetMemberType().GetKind() == rootio::MemberType::eBasicPointer)
        throw rootio::RootIOException(Context() + ": counted arrays inside split collections are not supported");
      fMember = m;
      fClass = declaring;
      // This offset counts from the start of an element, not from the record as in PrepareFor.
      // With fPos at 16 and fX at 8 inside it, the sum is 24.
      fMemberOffset = offset + at;
      fStored = m->GetMemberType().GetStoredType();
      fStoredInFile = FindStoredElement(part);
      fInCollection = true;
      return;
    }
    // The path continues through embedded objects alone; a pointer or another kind on the way ends
    // it, and the values are skipped.
    cl = m->GetMemberType().GetKind() == rootio::MemberType::eObject ? m->GetMemberType().GetClass() : nullptr;
    if (!cl)
      return;
    offset += at;
    from = dot + 1;
  }
}


// Sets the plan of this branch and then of those below it. Children use the parent's fClass and
// fObjectOffset, so the order must stay top down. The record must exist, as offsets are found by
// subtracting its address from that of a member.
void
TBranchElement::PrepareFor(void* const top)
{
  char* const record = static_cast<char*>(top);
  TBranchElement* const parent = ParentElement();
  fBound = true;
  // Results of an earlier binding are cleared, since the branches below take different cases and
  // may not set these fields again.
  fMember = nullptr;
  fCountMember = nullptr;
  fIsTObjectPart = false;
  fInCollection = false;
  fAccess = eNoAccess;
  fElements.clear();
  if (!parent) {
    fClass = fTopClass;
    fObjectOffset = 0;
    if (IsCollection())
      PrepareCollection(record);
  } else if (IsCollectionMember()) {
    PrepareCollectionMember();
  } else if (parent->fType == kBaseClassNode && parent->fStreamerType == kTObjectType) {
    // fUniqueID and fBits of the TObject base
    fClass = parent->fClass;
    fObjectOffset = parent->fObjectOffset;
    fIsTObjectPart = true;
  } else if (fType == kBaseClassNode) {
    const TClass* const holder = parent->fClass;
    const std::string baseName = LastComponent(GetName());
    const TClass* const base = TClass::GetClass(baseName.c_str());
    const Long_t offset = holder && base ? holder->GetBaseClassOffset(base) : -1;
    // A base that our class no longer has gives a null class. No member is then found below it,
    // and reading skips those values.
    fClass = offset >= 0 ? base : nullptr;
    fObjectOffset = parent->fObjectOffset + (offset >= 0 ? offset : 0);
    // For TObject the class stays that of the holder, because ToTObject converts from an address
    // of the whole object.
    if (baseName == "TObject") {
      fClass = holder;
      fObjectOffset = parent->fObjectOffset;
    }
  } else {
    // a member of the parent's object: an embedded object node, a leaf or
    // a split collection
    const TClass* const holder = parent->fClass;
    fMember = FindMember(holder, LastComponent(GetName()));
    // A member stored in the file but absent from our class keeps fMember null, and its entries
    // are read past without effect.
    if (fMember) {
      char* const holderObject = record + parent->fObjectOffset;
      fMemberOffset = static_cast<char*>(fMember->GetAddress().Get(holderObject)) - record;
      const std::string& count = fMember->GetMemberType().GetCountName();
      if (!count.empty()) {
        // ReadLeaves and FillLeaves take an array's length from this member of the record, so its
        // offset is planned along with the array's.
        fCountMember = FindMember(holder, count);
        if (fCountMember)
          fCountOffset = static_cast<char*>(fCountMember->GetAddress().Get(holderObject)) - record;
      }
      if (!fStored)
        fStored = fMember->GetMemberType().GetStoredType();
      fStoredInFile = FindStoredElement(LastComponent(GetName()));
      if (IsCollection())
        PrepareCollection(record);
    }
    // Below an object node, names are looked up in the class of that member and offsets start at
    // the member. For example, an object at 32 with a member at 8 gives 40 from the record.
    fClass = fType == kObjectNode && fMember ? fMember->GetMemberType().GetClass() : holder;
    fObjectOffset = fType == kObjectNode ? fMemberOffset : parent->fObjectOffset;
  }
  fPrepared = true;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    static_cast<TBranchElement*>(fBranches.At(i))->PrepareFor(top);
}


// ---------------------------------------------------------------- streaming

Int_t
TBranchElement::GetEntry(const Long64_t entry, const Int_t getall)
{
  // A missing object is created here, as is a missing plan. This is done at the top alone; a lower
  // branch without a plan reads into its leaf, if it has values, or just counts bytes.
  if (IsTop() && fAddressOfPointer) {
    // the record must exist and the plan be ready
    if (fValueBinding.fType) {
      if (!*fAddressOfPointer)
        *fAddressOfPointer = fValueBinding.fNew();
    } else if (!*fAddressOfPointer || !fPrepared) {
      SetAddress(fAddressOfPointer);
    }
  }
  // An entry out of range is no error and yields 0 bytes.
  if (entry < 0 || entry >= fEntries)
    return 0;
  // a collection's count before the members it counts
  Int_t nbytes = HasData() ? ReadOwnEntry(entry) : 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    TBranch* const b = static_cast<TBranch*>(fBranches.At(i));
    // Without getall, sub-branches that are not bound are left out of both the reading and the
    // byte count.
    if (getall || b->IsBound())
      nbytes += b->GetEntry(entry, getall);
  }
  return nbytes;
}


Int_t
TBranchElement::ReadOwnEntry(const Long64_t entry)
{
  if (TBranchElement* const counter = GetCounter()) {
    if (counter->fReadEntry != entry && !counter->fInGetEntry) {
      // The flag ends a loop of count links: if two branches name each other, the second finds the
      // first already reading, does not call it again, and the check below throws.
      const FlagScope guard(fInGetEntry);
      counter->ReadOwnEntry(entry);
    }
    if (counter->fReadEntry != entry) {
      std::ostringstream msg;
      msg << Context() << ": its count branch " << counter->GetName() << " did not read entry " << entry;
      throw rootio::RootIOException(msg.str());
    }
  }
  const TBranchElement* const top = Top();
  // A bound record goes before a bound leaf, and it needs this branch's own plan as well as the
  // object.
  const bool intoRecord = top->fAddressOfPointer && *top->fAddressOfPointer && fPrepared;
  const bool intoLeaf = !intoRecord && fValueLeaf;
  std::size_t start = 0;
  std::size_t end = 0;
  TBasket* basket = nullptr;
  // The entry number is withdrawn while reading, so that after a failure no dependent branch takes
  // this one's count for current.
  fReadEntry = -1;
  ReadEntryBytes(entry, start, end, basket);
  if (end > basket->GetBufferSize() || start > end)
    throw rootio::RootIOException(Context() + ": entry outside its basket");
  if (intoRecord || intoLeaf) {
    // the context (branch and tree names) is only built when reading fails
    rootio::ReadBuffer b(basket->GetBufferData() + start, end - start, start);
    if (TDirectory* const dir = fTree ? fTree->GetDirectory() : nullptr)
      b.SetParent(dir->GetFile());
    try {
      if (!intoRecord)
        ReadLeafValues(b);
      else if (IsCollection())
        ReadCollection(b, entry);
      else
        ReadLeaves(b);
    } catch (const rootio::RootIOException& e) {
      std::ostringstream msg;
      msg << Context() << ", entry " << entry << ": " << e.what();
      throw rootio::RootIOException(msg.str());
    }
  }
  // not read into anything: the entry is there
  fReadEntry = entry;
  // The size is that of the stored entry, whether or not it was delivered: from 120 to 132 gives
  // 12.
  return Int_t(end - start);
}


void
TBranchElement::ReadLeafValues(rootio::ReadBuffer& b)
{
  TLeafElement& leaf = *fValueLeaf;
  Long64_t count = 1;
  if (const TBranchElement* const counter = GetCounter()) {
    const TLeafElement* const countLeaf = counter->fValueLeaf;
    if (!counter->IsCollection() && !countLeaf)
      b.Fail(std::string("its count branch ") + counter->GetName() + " holds no count");
    // For a member of a split collection the number of elements counts; for an array, the value
    // last read by its count leaf.
    count = counter->IsCollection() ? counter->fCollectionSize : countLeaf->GetCountValue();
  }
  // A presence byte of 0 means that no values follow, whatever the count says. The byte is read
  // only for counted arrays.
  if (fPresenceByte && !b.ReadUInt8())
    count = 0;
  if (count < 0 || count > std::numeric_limits<Int_t>::max())
    b.Fail("count " + std::to_string(count) + " out of range");
  // The count is multiplied by the leaf's fixed length: 3 elements of 2 values each are 6 values.
  // A collection's own entry is a single count.
  leaf.ReadElements(b, IsCollection() ? 1 : count * leaf.GetLenStatic());
  if (IsCollection()) {
    fCollectionSize = leaf.GetCountValue();
    if (fCollectionSize < 0)
      b.Fail("negative number of elements " + std::to_string(fCollectionSize));
  }
  // Bytes left over mean that type or count do not match the entry, so this is an error and not
  // ignored.
  if (b.GetRemaining() != 0) {
    std::ostringstream msg;
    msg << "entry holds " << b.GetRemaining() << " bytes more than its values";
    b.Fail(msg.str());
  }
}


void
TBranchElement::ReadCollection(rootio::ReadBuffer& b, const Long64_t entry)
{
  const Int_t n = b.ReadInt32();
  if (n < 0)
    b.Fail("negative number of elements " + std::to_string(n));
  // Every element puts a byte at least into each member's entry: a count
  // beyond that is damage, and no memory is spent on it.
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    TBranchElement* const member = static_cast<TBranchElement*>(fBranches.At(i));
    // The first member that has data and holds this entry serves as the yardstick; the loop stops
    // after it. A count of 1000 against 40 bytes fails here, before memory is reserved.
    if (!member->HasData() || member->GetEntries() <= entry)
      continue;
    std::size_t start = 0;
    std::size_t end = 0;
    TBasket* basket = nullptr;
    member->ReadEntryBytes(entry, start, end, basket);
    if (std::size_t(n) > end - start) {
      std::ostringstream msg;
      msg << "count of " << n << " elements where branch " << member->GetName() << " holds "
          << end - start << " bytes";
      b.Fail(msg.str());
    }
    break;
  }
  // The size is noted before the access form is looked at, so it is known even when the elements
  // are skipped.
  fCollectionSize = n;
  fElements.clear();
  void* const addr = static_cast<char*>(Top()->GetObject()) + fMemberOffset;
  TClonesArray* clones = nullptr;
  switch (fAccess) {
  case eNoAccess:
    return;  // not a member of ours: the elements are skipped
  case eClonesPointer: {
    // A null pointer in the record gets a new array. An existing array is used again for the
    // following entries.
    TClonesArray*& p = *static_cast<TClonesArray**>(addr);
    if (!p)
      p = new TClonesArray(fElementClass);
    clones = p;
    break;
  }
  case eClonesObject:
    clones = static_cast<TClonesArray*>(addr);
    break;
  case eContainer:
    if (!static_cast<const rootio::ContainerType*>(fCollectionType)->MakeElements(addr, std::size_t(n), fElements))
      b.Fail("a split collection read into a container that is not a vector");
    return;
  }
  clones->Clear();
  if (clones->GetClass() != fElementClass)
    clones->SetClass(fElementClass, n);
  // These addresses serve the member branches for the same entry and are replaced at the next read
  // of the collection. ToVoid turns the TObject address into the start of the element, from which
  // member offsets count.
  fElements.resize(std::size_t(n));
  for (Int_t i = 0; i < n; ++i)
    fElements[std::size_t(i)] = fElementClass->ToVoid(clones->ConstructedAt(i));
}


// An entry holds one member for the whole collection, element after element. The addresses in
// fElements are those of the current entry, because ReadOwnEntry reads the collection first.
void
TBranchElement::ReadCollectionMember(rootio::ReadBuffer& b)
{
  const std::vector<void*>& elements = fBranchCount->fElements;
  if (fIsTObjectPart) {
    for (void* const e : elements) {
      // The value is taken from the buffer before the null test, or the following elements would
      // get their neighbour's value.
      const UInt_t v = fStreamerType == kUniqueIDType ? b.ReadUInt32() : rootio::ReadTObjectBits(b);
      TObject* const obj = fClass->ToTObject(static_cast<char*>(e) + fObjectOffset);
      if (!obj)
        continue;
      if (fStreamerType == kUniqueIDType)
        obj->SetUniqueID(v);
      else
        obj->SetBits(v | TObject::kNotDeleted);
    }
    return;
  }
  // The layout from the file is preferred, so that a member whose type has changed is read as it
  // was stored.
  const rootio::StoredType& stored = fStoredInFile ? *fStoredInFile : *fStored;
  fMember->GetMemberType().ReadColumn(b, elements.data(), elements.size(), fMemberOffset, stored);
}


void
TBranchElement::ReadLeaves(rootio::ReadBuffer& b)
{
  char* const record = static_cast<char*>(Top()->GetObject());
  if (!record)
    return;
  // The order of the cases matters: collection members have offsets within an element and must not
  // reach the code below, which adds them to the record.
  if (IsCollectionMember()) {
    if (fInCollection)
      ReadCollectionMember(b);
    return;
  }
  if (fValueBinding.fType) {
    fValueBinding.fType->Read(b, record, *fValueStored);
    return;
  }
  if (IsTop()) {
    // a whole object per entry (a split top branch holds no data)
    if (!fTopClass)
      return;
    if (fType == -1)
      rootio::ReadObject(b, record, fTopClass, fClassName.Data());
    else if (fID == -1)
      rootio::ReadMembersOnly(b, record, fTopClass, fClassName.Data(), fClassVersion, fCheckSum);
    return;
  }
  if (fIsTObjectPart) {
    TObject* const obj = fClass ? fClass->ToTObject(record + fObjectOffset) : nullptr;
    if (!obj)
      return;
    const UInt_t v = fStreamerType == kUniqueIDType ? b.ReadUInt32() : rootio::ReadTObjectBits(b);
    // kNotDeleted is added to the stored bits because it marks a live object in ROOT, whatever the
    // file holds.
    if (fStreamerType == kUniqueIDType)
      obj->SetUniqueID(v);
    else
      obj->SetBits(v | TObject::kNotDeleted);
    return;
  }
  if (!fMember || !fStored)
    return;
  const rootio::StoredType& stored = fStoredInFile ? *fStoredInFile : *fStored;
  void* const addr = record + fMemberOffset;
  const rootio::MemberType& type = fMember->GetMemberType();
  if (type.GetKind() == rootio::MemberType::eBasicPointer) {
    Long64_t n = 0;
    if (fCountMember) {
      Int_t count = 0;
      // The count comes from the record, so its own branch must have been read for this entry
      // already. Without a count member the length is 0.
      std::memcpy(&count, record + fCountOffset, sizeof(count));
      n = count;
    }
    static_cast<const rootio::CountedArrayType&>(type).ReadCounted(b, addr, n, stored);
    return;
  }
  type.Read(b, addr, stored);
}


Int_t
TBranchElement::Fill()
{
  TBranchElement* const top = Top();
  if (!top->fAddressOfPointer || !*top->fAddressOfPointer)
    throw rootio::RootIOException(Context() + ": no record bound to fill from");
  // The check covers the whole tree below the top branch and is made there once, not for each
  // entry.
  if (top == this && !fFillChecked) {
    CheckFillable();
    fFillChecked = true;
  }
  // The plan is made from the top, because this branch depends on the class and offset of its
  // parents.
  if (!fPrepared)
    top->PrepareFor(*top->fAddressOfPointer);
  return TBranch::Fill();
}


void
TBranchElement::CheckFillable()
  const
{
  // ROOT's split collections are read here; this layer writes collections
  // whole, and entries of the two forms do not mix in one branch
  if (IsCollection() || IsCollectionMember())
    throw rootio::RootIOException(Context() + ": cannot append to a split collection");
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    static_cast<const TBranchElement*>(fBranches.At(i))->CheckFillable();
}


void
TBranchElement::FillLeaves(rootio::WriteBuffer& b)
{
  char* const record = static_cast<char*>(Top()->GetObject());
  // The forms mirror those in ReadLeaves, and a split top branch writes nothing of its own.
  if (IsTop()) {
    if (fType == -1)
      rootio::WriteObject(b, record, fTopClass);
    else if (fID == -1)
      rootio::WriteMembersOnly(b, record, fTopClass);
    return;
  }
  if (fIsTObjectPart) {
    const TObject* const obj = fClass ? fClass->ToTObject(record + fObjectOffset) : nullptr;
    // Reading skips what has no place in memory, but writing must fail: an entry without its value
    // could not be read back.
    if (!obj)
      throw rootio::RootIOException(Context() + ": record has no TObject part");
    b.WriteUInt32(fStreamerType == kUniqueIDType ? obj->GetUniqueID() : obj->GetBits());
    return;
  }
  if (!fMember)
    throw rootio::RootIOException(Context() + ": member not found in class " + fClassName.Data());
  const void* const addr = record + fMemberOffset;
  const rootio::MemberType& type = fMember->GetMemberType();
  if (type.GetKind() == rootio::MemberType::eBasicPointer) {
    Int_t count = 0;
    if (fCountMember)
      std::memcpy(&count, record + fCountOffset, sizeof(count));
    // The count branch keeps the largest length seen: lengths 2, 7 and 3 leave 7, provided it
    // started lower.
    if (fBranchCount && count > fBranchCount->fMaximum)
      fBranchCount->fMaximum = count;
    static_cast<const rootio::CountedArrayType&>(type).WriteCounted(b, addr, count);
    return;
  }
  type.Write(b, addr);
}
