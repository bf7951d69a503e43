#ifndef _root_TBranchElement_h_
#define _root_TBranchElement_h_

#include <TBranch.h>
#include <StoredType.h>
#include <TreeValueBinding.h>

#include <memory>
#include <string>
#include <vector>

class TClass;
class TDataMember;
class TLeafElement;
namespace rootio { class MemberType; }

/// A branch holding objects of a registered class, or one data member of
/// them when the class is split.
///
/// Split (level > 0): the top branch carries no data; each data member of
/// the class becomes a sub-branch (fType 0); base classes become fType 1
/// nodes with their members below, embedded objects fType 2 nodes.
/// Pointers to objects are not split: their sub-branch streams the pointed
/// object whole (class tag, byte count, members). Unsplit (level 0): one
/// branch streams each entry's object member-wise, without outer header.
///
/// Binding: SetAddress takes the address of the record pointer (T**). A
/// null record pointer makes the branch create the record (the caller owns
/// it). Reading refills the same record entry after entry; pointer members
/// release what they held before reading the new entry.
///
/// Split collections (ROOT writes them, this layer reads them): a
/// TClonesArray or a std::vector of a class, as a member or at the top, is
/// a branch (fType 3 or 4) whose entries hold the number of elements, with
/// one sub-branch (fType 31 or 41) per member of the element class holding
/// that member of every element. Read into a record, the collection gets
/// that many default elements and each sub-branch fills its member in all.
///
/// Without a record, the branches of basic values (members of a split
/// class, the counts of split collections, the members of their elements)
/// read into their leaves: SetBranchAddress binds such a sub-branch to
/// memory for its values, as for a leaf list (one value per element of the
/// collection), and TLeaf::GetValue gives them.
///
/// The streaming work of each branch (member type, stored form, offsets)
/// is prepared once per binding, not per entry.
class TBranchElement : public TBranch {
public:
  enum EType {
    kLeafNode = 0, kBaseClassNode = 1, kObjectNode = 2, kClonesNode = 3, kSTLNode = 4,
    kClonesMemberNode = 31, kSTLMemberNode = 41
  };

  TBranchElement();
  virtual ~TBranchElement();
  TBranchElement* AsBranchElement() override { return this; }

  /// Creates the branch `name` of class `classname` in `tree` (split as
  /// `splitlevel` says), bound to `addobj` (T**).
  static TBranchElement* MakeTopBranch(TTree* tree, const char* name, const char* classname,
                                       void* addobj, Int_t bufsize, Int_t splitlevel);

  const char* GetClassName() const { return fClassName.Data(); }
  const char* GetParentName() const { return fParentName.Data(); }
  Int_t GetID() const { return fID; }
  Int_t GetType() const { return fType; }
  Int_t GetStreamerType() const { return fStreamerType; }
  Int_t GetClassVersion() const { return fClassVersion; }
  UInt_t GetCheckSum() const { return fCheckSum; }
  Int_t GetMaximum() const { return fMaximum; }
  TBranchElement* GetBranchCount() const { return fBranchCount; }
  const char* GetClonesName() const { return fClonesName.Data(); }
  /// A split collection: its entries hold the number of elements.
  bool IsCollection() const { return fType == kClonesNode || fType == kSTLNode; }
  /// A member of the elements of a split collection.
  bool IsCollectionMember() const { return fType == kClonesMemberNode || fType == kSTLMemberNode; }
  /// The record the top branch reads into or writes from.
  void* GetObject() const;

  /// Whether this is a top branch of a standard container (no class of
  /// ours stands behind it).
  bool IsContainerBranch() const;
  /// Binds such a branch to a container pointer (T**) described by `binding`.
  void SetAddressAs(void* addobj, const rootio::ValueBinding& binding);

  Int_t GetEntry(Long64_t entry, Int_t getall = 0) override;
  void SetAddress(void* addobj) override;
  void SetAddress(void* addobj, Long64_t capacityBytes) override;
  void ResetAddress() override;
  Int_t Fill() override;
  void Init(TTree* tree, TBranch* mother, TBranch* parent) override;
  void CheckLinks() const override;

  ClassDefOverride(TBranchElement, 10)

protected:
  void ReadLeaves(rootio::ReadBuffer& b) override;
  void FillLeaves(rootio::WriteBuffer& b) override;
  bool UsesLeafOffsets() const override { return false; }
  bool NeedsOffsets() const override;
  bool HasData() const override { return !(fType == kBaseClassNode || fType == kObjectNode || fID == -2); }

private:
  enum ECollectionAccess { eNoAccess, eClonesPointer, eClonesObject, eContainer };

  /// Reads this branch's own part of entry `entry`, after the count it
  /// depends on; returns the bytes read.
  Int_t ReadOwnEntry(Long64_t entry);
  /// The values of an entry into the leaf (no record bound).
  void ReadLeafValues(rootio::ReadBuffer& b);
  /// A collection's count into the record: makes that many elements.
  void ReadCollection(rootio::ReadBuffer& b, Long64_t entry);
  /// A member of every element of the collection read by the parent.
  void ReadCollectionMember(rootio::ReadBuffer& b);
  /// The branch whose entry gives the number of this one's values: the
  /// collection of a collection member, the count member of a counted
  /// array; null for others.
  TBranchElement* GetCounter() const;
  /// Decides once what the leaf holds when no record is bound.
  void PrepareLeafValues();
  /// Object binding of a collection (its place in the record and how to
  /// size it) and of its members (their place inside an element).
  void PrepareCollection(char* record);
  void PrepareCollectionMember();
  /// Marks the parents of a bound sub-branch, so that the tree reads them.
  void UpdateBoundParents();
  bool IsBoundBelow() const;
  TLeafElement* GetLeafElement() const;
  /// Throws unless this branch and its sub-branches can take new entries.
  void CheckFillable() const;

  /// A sub-branch streaming one piece of `cl` (created while splitting).
  TBranchElement(TTree* tree, TBranchElement* parent, const std::string& name, const TClass* cl,
                 Int_t id, Int_t type, Int_t streamerType, Int_t bufsize, Int_t splitlevel);
  /// Adds the sub-branches of the members (and bases) of `cl`.
  void Unroll(const TClass* cl, const std::string& prefix, Int_t bufsize, Int_t splitlevel);
  /// Readies this branch and its sub-branches for streaming the object at
  /// `object` (of the top class), computing member addresses once.
  void PrepareFor(void* top);
  void MakeLeaf();
  /// The file's stored form of a member of fClassName, or null.
  const rootio::StoredType* FindStoredElement(const std::string& member) const;
  TBranchElement* Top();
  bool IsTop() const;
  /// The parent when it is an object branch too, or null.
  TBranchElement* ParentElement() const { return fParent ? fParent->AsBranchElement() : nullptr; }

  // persistent, in ROOT's order
  TString fClassName;
  TString fParentName;
  TString fClonesName;
  UInt_t fCheckSum = 0;
  Short_t fClassVersion = 0;
  Int_t fID = -1;
  Int_t fType = 0;
  Int_t fStreamerType = -1;
  Int_t fMaximum = 0;
  TBranchElement* fBranchCount = nullptr;
  TBranchElement* fBranchCount2 = nullptr;

  // transient: binding of the top branch
  void** fAddressOfPointer = nullptr;   ///< the caller's record pointer
  const TClass* fTopClass = nullptr;
  // transient: what this branch streams, prepared by PrepareFor
  const TClass* fClass = nullptr;         ///< the class whose piece this branch holds
  const TDataMember* fMember = nullptr;   ///< the member (leaf nodes of split classes)
  const TDataMember* fCountMember = nullptr;
  std::ptrdiff_t fObjectOffset = 0;       ///< of the fClass object inside the record
  std::ptrdiff_t fMemberOffset = 0;       ///< of the member inside the record
  std::ptrdiff_t fCountOffset = 0;
  std::shared_ptr<const rootio::StoredType> fStored;  ///< our form of the member
  const rootio::StoredType* fStoredInFile = nullptr;  ///< the file's form (when it lists it)
  bool fIsTObjectPart = false;            ///< fUniqueID / fBits of a TObject base
  rootio::ValueBinding fValueBinding;     ///< top branch of a container
  std::shared_ptr<const rootio::StoredType> fValueStored;
  bool fPrepared = false;
  // transient: split collections
  ECollectionAccess fAccess = eNoAccess;
  const TClass* fElementClass = nullptr;            ///< of the collection's elements
  const rootio::MemberType* fCollectionType = nullptr;
  std::vector<void*> fElements;                     ///< the elements of the entry read
  Long64_t fCollectionSize = 0;                     ///< their number
  bool fInCollection = false;                       ///< member resolved inside the element class
  TLeafElement* fValueLeaf = nullptr;               ///< the leaf, when it takes values
  bool fPresenceByte = false;                       ///< leaf values of a counted array
  bool fFillChecked = false;
};

#endif
