#include <TBranchElement.h>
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
  const Int_t kSTLType = 300;

  /// The branch streamer type of element `id` of our layout of `cl`:
  /// the element's type, with ROOT's in-memory code for containers.
  Int_t
  ElementType(const TClass& cl, const Int_t id)
  {
    const TStreamerElement* const e = cl.GetStreamerInfo()->GetElement(id);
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
    return cl && !cl->GetCustomStreamer() && cl->GetListOfDataMembers()->GetSize() > 0;
  }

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
  std::unique_ptr<TBranchElement> b(new TBranchElement);
  b->SetName(name);
  b->SetTitle(name);
  b->fTree = tree;
  b->fCompress = tree ? tree->GetDefaultCompression() : 1;
  b->fBasketSize = bufsize < 100 ? 100 : bufsize;
  b->fSplitLevel = splitlevel;
  b->fClassName = cl->GetName();
  b->fCheckSum = cl->GetCheckSum();
  b->fClassVersion = cl->GetClassVersion();
  b->fStreamerType = -1;
  b->ResetBit(kDoNotUseBufferMap);
  b->SetBit(cl->IsTObject() ? kBranchObject : kBranchAny);
  if (splitlevel > 0 && !cl->GetCustomStreamer())
    b->SetBit(kDoNotUseBufferMap);
  b->ExpandBasketArrays(10);
  if (cl->GetCustomStreamer()) {
    // ROOT's form for classes it streams by hand: the object with its header
    b->fType = -1;
    b->fID = -1;
  } else if (splitlevel > 0) {
    b->fType = 0;
    b->fID = -2;
    const std::string n(name);
    b->Unroll(cl, !n.empty() && n.back() == '.' ? n : std::string(), b->fBasketSize, splitlevel);
  } else {
    b->fType = 0;
    b->fID = -1;
  }
  b->MakeLeaf();
  if (TDirectory* const dir = tree ? tree->GetDirectory() : nullptr)
    if (TFile* const file = dir->GetFile())
      file->TagStreamerInfo(cl);
  b->Init(tree, nullptr, nullptr);
  b->SetAddress(addobj);
  return b.release();
}


void
TBranchElement::Unroll(const TClass* const cl, const std::string& prefix, const Int_t bufsize,
                       const Int_t splitlevel)
{
  Int_t id = 0;
  for (const TClass::Base& base : cl->GetBases()) {
    const TClass* const bc = base.GetClass();
    if (std::strcmp(bc->GetName(), "TObject") == 0) {
      TBranchElement* const node =
        new TBranchElement(fTree, this, prefix + "TObject", cl, id, kBaseClassNode, kTObjectType, bufsize,
                           splitlevel - 1);
      node->SetBit(kBranchObject);
      fBranches.Add(node);
      TBranchElement* const uid =
        new TBranchElement(fTree, node, prefix + "fUniqueID", bc, 0, kLeafNode, kUniqueIDType, bufsize, 0);
      TBranchElement* const bits =
        new TBranchElement(fTree, node, prefix + "fBits", bc, 1, kLeafNode, kBitsType, bufsize, 0);
      uid->fParentName = cl->GetName();
      bits->fParentName = cl->GetName();
      node->fBranches.Add(uid);
      node->fBranches.Add(bits);
      uid->MakeLeaf();
      bits->MakeLeaf();
      node->MakeLeaf();
    } else {
      TBranchElement* const node =
        new TBranchElement(fTree, this, prefix + bc->GetName(), cl, id, kBaseClassNode, 0, bufsize,
                           splitlevel - 1);
      fBranches.Add(node);
      node->Unroll(bc, prefix, bufsize, splitlevel - 1);
      node->MakeLeaf();
    }
    ++id;
  }
  TIter next(cl->GetListOfDataMembers());
  while (const TDataMember* const m = static_cast<const TDataMember*>(next())) {
    if (!m->IsPersistent())
      continue;
    std::string name = prefix + m->GetName();
    const Int_t streamerType = ElementType(*cl, id);
    if (IsSplittableObject(*m) && splitlevel > 1) {
      TBranchElement* const node =
        new TBranchElement(fTree, this, name, cl, id, kObjectNode, streamerType, bufsize, splitlevel - 1);
      fBranches.Add(node);
      node->Unroll(m->GetMemberType().GetClass(), name + ".", bufsize, 1);
      node->MakeLeaf();
    } else {
      const rootio::MemberType::EKind kind = m->GetMemberType().GetKind();
      const bool whole = kind == rootio::MemberType::eTString || kind == rootio::MemberType::eStdString ||
                         kind == rootio::MemberType::eSTL || kind == rootio::MemberType::ePointer ||
                         kind == rootio::MemberType::eSTLPointer || kind == rootio::MemberType::eObject;
      std::string title = name;
      const Int_t dim = m->GetArrayDim();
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
  fEntryOffsetLen = NeedsOffsets() ? (fTree ? fTree->GetDefaultEntryOffsetLen() : 1000) : 0;
  if (fBasketSize < 100 + fEntryOffsetLen)
    fBasketSize = 100 + fEntryOffsetLen;
}


bool
TBranchElement::NeedsOffsets()
  const
{
  return fStreamerType <= 0 || fStreamerType == rootio::kCharStar || fStreamerType == kBitsType ||
         fStreamerType > 19;
}


bool
TBranchElement::IsTop()
  const
{
  return !fParent || !dynamic_cast<const TBranchElement*>(fParent);
}


TBranchElement*
TBranchElement::Top()
{
  TBranchElement* b = this;
  while (TBranchElement* const p = dynamic_cast<TBranchElement*>(b->fParent))
    b = p;
  return b;
}


void*
TBranchElement::GetObject()
  const
{
  return fAddressOfPointer ? *fAddressOfPointer : nullptr;
}


// ---------------------------------------------------------------- binding

void
TBranchElement::Init(TTree* const tree, TBranch* const mother, TBranch* const parent)
{
  TBranch::Init(tree, mother, parent);
  fPrepared = false;
}


void
TBranchElement::SetAddress(void* const addobj, Long64_t)
{
  SetAddress(addobj);
}


void
TBranchElement::SetAddress(void* const addobj)
{
  if (fParent && dynamic_cast<TBranchElement*>(fParent)) {
    // the record is bound at the top branch only
    Top()->SetAddress(addobj);
    return;
  }
  fAddressOfPointer = static_cast<void**>(addobj);
  fBound = addobj != nullptr;
  fPrepared = false;
  if (!addobj) {
    for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
      static_cast<TBranch*>(fBranches.At(i))->ResetAddress();
    return;
  }
  fTopClass = TClass::GetClass(fClassName.Data());
  if (!fTopClass)
    throw rootio::RootIOException(Context() + ": class " + fClassName.Data() + " is not registered");
  if (!*fAddressOfPointer) {
    *fAddressOfPointer = fTopClass->New();
    if (!*fAddressOfPointer)
      throw rootio::RootIOException(Context() + ": cannot create an object of class " + fClassName.Data());
  }
  PrepareFor(*fAddressOfPointer);
}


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
  if (fParent && dynamic_cast<TBranchElement*>(fParent))
    return false;
  if (TClass::GetClass(fClassName.Data(), kTRUE, kTRUE))
    return false;
  const std::shared_ptr<const rootio::StoredType> t = rootio::StoredType::FromTypeName(fClassName.Data());
  return t && t->fKind == rootio::StoredType::eSTL;
}


void
TBranchElement::SetAddressAs(void* const addobj, const rootio::ValueBinding& binding)
{
  fAddressOfPointer = static_cast<void**>(addobj);
  fBound = addobj != nullptr;
  fValueBinding = binding;
  fValueStored = rootio::StoredType::FromTypeName(fClassName.Data());
  fPrepared = fBound;
  if (fAddressOfPointer && !*fAddressOfPointer)
    *fAddressOfPointer = binding.fNew();
}


void
TBranchElement::ResetAddress()
{
  fValueBinding = rootio::ValueBinding();
  if (!fParent || !dynamic_cast<TBranchElement*>(fParent)) {
    fAddressOfPointer = nullptr;
    fBound = false;
  }
  fPrepared = false;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    static_cast<TBranch*>(fBranches.At(i))->ResetAddress();
}


void
TBranchElement::PrepareFor(void* const top)
{
  char* const record = static_cast<char*>(top);
  TBranchElement* const parent = dynamic_cast<TBranchElement*>(fParent);
  fBound = true;
  fMember = nullptr;
  fCountMember = nullptr;
  fIsTObjectPart = false;
  if (!parent) {
    fClass = fTopClass;
    fObjectOffset = 0;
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
    fClass = offset >= 0 ? base : nullptr;
    fObjectOffset = parent->fObjectOffset + (offset >= 0 ? offset : 0);
    if (baseName == "TObject") {
      fClass = holder;
      fObjectOffset = parent->fObjectOffset;
    }
  } else {
    // a member of the parent's object: an embedded object node or a leaf
    const TClass* const holder = parent->fClass;
    fMember = FindMember(holder, LastComponent(GetName()));
    if (fMember) {
      char* const holderObject = record + parent->fObjectOffset;
      fMemberOffset = static_cast<char*>(fMember->GetAddress().Get(holderObject)) - record;
      const std::string& count = fMember->GetMemberType().GetCountName();
      if (!count.empty()) {
        fCountMember = FindMember(holder, count);
        if (fCountMember)
          fCountOffset = static_cast<char*>(fCountMember->GetAddress().Get(holderObject)) - record;
      }
      if (!fStored)
        fStored = fMember->GetMemberType().GetStoredType();
      fStoredInFile = FindStoredElement(LastComponent(GetName()));
    }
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
  if (!fParent || !dynamic_cast<TBranchElement*>(fParent)) {
    // top branch: the record must exist and the plan be ready
    if (!fAddressOfPointer) {
      if (!getall)
        return 0;
      // reading without binding (a scan): into a record of our own
      static_cast<void>(entry);
    } else if (fValueBinding.fType) {
      if (!*fAddressOfPointer)
        *fAddressOfPointer = fValueBinding.fNew();
    } else if (!*fAddressOfPointer || !fPrepared) {
      SetAddress(fAddressOfPointer);
    }
  }
  if (entry < 0 || entry >= fEntries)
    return 0;
  Int_t nbytes = 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    nbytes += static_cast<TBranch*>(fBranches.At(i))->GetEntry(entry, getall);
  if (!HasData())
    return nbytes;
  if (!Top()->fAddressOfPointer || !fPrepared) {
    // not bound: check that the entry is there, without decoding it
    std::size_t start = 0, end = 0;
    TBasket* basket = nullptr;
    ReadEntryBytes(entry, start, end, basket);
    return nbytes + Int_t(end - start);
  }
  std::size_t start = 0;
  std::size_t end = 0;
  TBasket* basket = nullptr;
  ReadEntryBytes(entry, start, end, basket);
  if (end > basket->GetBufferSize() || start > end)
    throw rootio::RootIOException(Context() + ": entry outside its basket");
  // the context (branch and tree names) is only built when reading fails
  rootio::ReadBuffer b(basket->GetBufferData() + start, end - start, start);
  if (TDirectory* const dir = fTree ? fTree->GetDirectory() : nullptr)
    b.SetParent(dir->GetFile());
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
TBranchElement::ReadLeaves(rootio::ReadBuffer& b)
{
  char* const record = static_cast<char*>(Top()->GetObject());
  if (!record)
    return;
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
    const UInt_t v = b.ReadUInt32();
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
  if (!fPrepared)
    top->PrepareFor(*top->fAddressOfPointer);
  return TBranch::Fill();
}


void
TBranchElement::FillLeaves(rootio::WriteBuffer& b)
{
  char* const record = static_cast<char*>(Top()->GetObject());
  if (IsTop()) {
    if (fType == -1)
      rootio::WriteObject(b, record, fTopClass);
    else if (fID == -1)
      rootio::WriteMembersOnly(b, record, fTopClass);
    return;
  }
  if (fIsTObjectPart) {
    const TObject* const obj = fClass ? fClass->ToTObject(record + fObjectOffset) : nullptr;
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
    if (fBranchCount && count > fBranchCount->fMaximum)
      fBranchCount->fMaximum = count;
    static_cast<const rootio::CountedArrayType&>(type).WriteCounted(b, addr, count);
    return;
  }
  type.Write(b, addr);
}
