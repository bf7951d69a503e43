#include <StreamerEngine.h>

#include <ClassStreamer.h>
#include <ElementCodes.h>
#include <MemberTypes.h>
#include <ReadBuffer.h>
#include <RootMessages.h>
#include <TClass.h>
#include <TClonesArray.h>
#include <TCollection.h>
#include <TDataMember.h>
#include <TFile.h>
#include <TMap.h>
#include <TObject.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>
#include <WriteBuffer.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rootio {

  namespace {

    // --- writing plans (our own layout) ------------------------------------

    struct WriteStep {
      enum EKind { eBase, eMember, eCounted };
      EKind fKind = eMember;
      std::ptrdiff_t fOffset = 0;
      const TClass* fBase = nullptr;
      const MemberType* fType = nullptr;
      std::ptrdiff_t fCountOffset = 0;
      const MemberType* fCountType = nullptr;
    };

    struct WritePlan {
      std::vector<WriteStep> fSteps;
      std::vector<bool> fPersistent;   ///< the bits the plan was made with
      Version_t fVersion = 0;
      UInt_t fCheckSum = 0;
      bool fForeign = false;
    };

    std::vector<bool>
    PersistenceBits(const TClass* cl)
    {
      std::vector<bool> bits;
      TIter next(cl->GetListOfDataMembers());
      while (const TObject* const o = next())
        bits.push_back(static_cast<const TDataMember*>(o)->IsPersistent());
      return bits;
    }

    /// Whether the members of `cl` are persistent as `bits` say, checked
    /// without building the bits again (every object written asks).
    bool
    HasPersistenceBits(const TClass* cl, const std::vector<bool>& bits)
    {
      std::size_t i = 0;
      TIter next(cl->GetListOfDataMembers());
      while (const TObject* const o = next()) {
        if (i == bits.size() || bits[i] != static_cast<const TDataMember*>(o)->IsPersistent())
          return false;
        ++i;
      }
      return i == bits.size();
    }

    const TDataMember*
    FindMember(const TClass* cl, const std::string& name)
    {
      return cl->GetDataMember(name.c_str());
    }

    std::unique_ptr<WritePlan>
    MakeWritePlan(const TClass* cl)
    {
      cl->ComputeOffsets();
      std::unique_ptr<WritePlan> plan(new WritePlan);
      plan->fPersistent = PersistenceBits(cl);
      plan->fVersion = cl->GetClassVersion();
      plan->fForeign = cl->IsForeign();
      if (plan->fForeign)
        plan->fCheckSum = cl->GetCheckSum();
      for (const TClass::Base& b : cl->GetBases()) {
        WriteStep s;
        s.fKind = WriteStep::eBase;
        s.fOffset = b.fOffset;
        s.fBase = b.GetClass();
        plan->fSteps.push_back(s);
      }
      TIter next(cl->GetListOfDataMembers());
      while (const TObject* const o = next()) {
        const TDataMember* const m = static_cast<const TDataMember*>(o);
        if (!m->IsPersistent())
          continue;
        WriteStep s;
        s.fOffset = m->GetOffset();
        s.fType = &m->GetMemberType();
        if (s.fType->GetKind() == MemberType::eBasicPointer) {
          const TDataMember* const count = FindMember(cl, s.fType->GetCountName());
          if (!count || count->GetMemberType().GetKind() != MemberType::eBasic)
            throw RootIOException(std::string("class ") + cl->GetName() + ": member " + m->GetName() +
                                  " has no integer count member '" + s.fType->GetCountName() + "'");
          s.fKind = WriteStep::eCounted;
          s.fCountOffset = count->GetOffset();
          s.fCountType = &count->GetMemberType();
        }
        plan->fSteps.push_back(s);
      }
      return plan;
    }

    const WritePlan&
    GetWritePlan(const TClass* cl)
    {
      // Each thread keeps its own plans: nothing to lock on the way of
      // every object written.
      thread_local std::unordered_map<const TClass*, std::unique_ptr<WritePlan>> plans;
      std::unique_ptr<WritePlan>& p = plans[cl];
      if (!p || !HasPersistenceBits(cl, p->fPersistent))
        p = MakeWritePlan(cl);
      return *p;
    }

    inline void*
    At(void* obj, const std::ptrdiff_t offset)
    {
      return static_cast<char*>(obj) + offset;
    }

    inline const void*
    At(const void* obj, const std::ptrdiff_t offset)
    {
      return static_cast<const char*>(obj) + offset;
    }

    void
    WriteSteps(WriteBuffer& b, const void* obj, const WritePlan& plan)
    {
      for (const WriteStep& s : plan.fSteps) {
        switch (s.fKind) {
        case WriteStep::eBase:
          WriteObject(b, At(obj, s.fOffset), s.fBase);
          break;
        case WriteStep::eMember:
          s.fType->Write(b, At(obj, s.fOffset));
          break;
        case WriteStep::eCounted:
          static_cast<const CountedArrayType*>(s.fType)
            ->WriteCounted(b, At(obj, s.fOffset), s.fCountType->GetInteger(At(obj, s.fCountOffset)));
          break;
        }
      }
    }

    // --- reading plans (a file's layout into our class) --------------------

    struct ReadStep {
      enum EKind { eBase, eMember, eCounted, eSkip, eSkipCounted, eSkipBase };
      EKind fKind = eSkip;
      std::ptrdiff_t fOffset = 0;
      const TClass* fBase = nullptr;
      std::string fBaseName;
      const TDataMember* fMember = nullptr;
      const StoredType* fStored = nullptr;
      int fCountSlot = -1;   ///< where this counted array finds its count
      int fSetsSlot = -1;    ///< the slot this (integer) member's value goes to
    };

    struct ReadPlan {
      std::vector<ReadStep> fSteps;
      int fSlots = 0;
      /// Reading into an object read before gives what reading into a new
      /// one gives (see Refills).
      bool fRefills = false;
    };

    const TClass::Base*
    FindBase(const TClass* cl, const std::string& name)
    {
      for (const TClass::Base& b : cl->GetBases())
        if (name == b.GetClass()->GetName())
          return &b;
      return nullptr;
    }

    /// Whether the plan overwrites every part of an object of `cl` whole:
    /// each base (TObject alone, whose bits and id are read) and each data
    /// member of the class has a step, in a stored form that replaces what
    /// the member held. Classes that stream themselves, members the file
    /// lacks or skips, embedded objects (read through layouts of their own)
    /// and containers of plain pointers are not.
    bool
    Refills(const ReadPlan& plan, const TClass* cl)
    {
      if (cl->GetCustomStreamer())
        return false;
      std::vector<const TClass*> bases;
      std::vector<const TDataMember*> members;
      for (const ReadStep& s : plan.fSteps) {
        if (s.fKind == ReadStep::eBase) {
          if (s.fBase != TObject::Class())
            return false;
          bases.push_back(s.fBase);
        } else if (s.fKind == ReadStep::eMember || s.fKind == ReadStep::eCounted) {
          if (!s.fMember->GetMemberType().Refills(*s.fStored))
            return false;
          members.push_back(s.fMember);
        }
      }
      for (const TClass::Base& b : cl->GetBases())
        if (std::find(bases.begin(), bases.end(), b.GetClass()) == bases.end())
          return false;
      TIter next(cl->GetListOfDataMembers());
      while (const TObject* const o = next())
        if (std::find(members.begin(), members.end(), static_cast<const TDataMember*>(o)) == members.end())
          return false;
      return true;
    }

    std::shared_ptr<const ReadPlan>
    MakeReadPlan(const TStreamerInfo& info, const TClass* cl)
    {
      cl->ComputeOffsets();
      auto plan = std::make_shared<ReadPlan>();
      // Counted arrays name their count members; those values are kept.
      std::vector<std::string> countNames;
      for (Int_t i = 0; i < info.GetNelements(); ++i) {
        const TStreamerElement* const e = info.GetElement(i);
        if (e && e->GetStoredType().fKind == StoredType::eBasicPointer)
          countNames.push_back(e->GetStoredType().fCountName);
      }
      std::vector<std::pair<std::string, int>> slots;
      for (Int_t i = 0; i < info.GetNelements(); ++i) {
        const TStreamerElement* const e = info.GetElement(i);
        if (!e)
          continue;
        ReadStep s;
        s.fStored = &e->GetStoredType();
        if (e->IsBase() || e->GetType() == kBase) {
          s.fBaseName = e->GetName();
          const TClass::Base* const b = FindBase(cl, s.fBaseName);
          if (b) {
            s.fKind = ReadStep::eBase;
            s.fOffset = b->fOffset;
            s.fBase = b->GetClass();
          } else
            s.fKind = ReadStep::eSkipBase;
          plan->fSteps.push_back(s);
          continue;
        }
        const TDataMember* const m =
          e->TestBit(TStreamerElement::kSkipOnRead) ? nullptr : FindMember(cl, e->GetName());
        const bool counted = s.fStored->fKind == StoredType::eBasicPointer;
        if (m) {
          s.fMember = m;
          s.fOffset = m->GetOffset();
          s.fKind = counted ? ReadStep::eCounted : ReadStep::eMember;
          if (counted && m->GetMemberType().GetKind() != MemberType::eBasicPointer)
            s.fKind = ReadStep::eSkipCounted;
        } else
          s.fKind = counted ? ReadStep::eSkipCounted : ReadStep::eSkip;
        if (counted) {
          for (const auto& sl : slots)
            if (sl.first == s.fStored->fCountName)
              s.fCountSlot = sl.second;
          if (s.fCountSlot < 0)
            throw RootIOException(std::string("layout of ") + info.GetName() + ": member " +
                                  e->GetName() + " counted by '" + s.fStored->fCountName +
                                  "', which does not come before it");
        }
        for (const std::string& c : countNames)
          if (c == e->GetName() && s.fStored->fKind == StoredType::eBasic) {
            s.fSetsSlot = plan->fSlots++;
            slots.emplace_back(c, s.fSetsSlot);
            break;
          }
        plan->fSteps.push_back(s);
      }
      plan->fRefills = Refills(*plan, cl);
      return plan;
    }

    const ReadPlan&
    GetReadPlan(const TStreamerInfo& info, const TClass* cl)
    {
      if (const void* const p = info.FindReadPlan(cl))
        return *static_cast<const ReadPlan*>(p);
      return *static_cast<const ReadPlan*>(info.AddReadPlan(cl, MakeReadPlan(info, cl)));
    }

    /// A stored integer value just read, taken again from the buffer.
    std::int64_t
    IntegerAt(ReadBuffer& b, const std::size_t pos, const int code)
    {
      const std::size_t here = b.GetPos();
      b.SetPos(pos);
      const std::int64_t v = ReadBasicAs<std::int64_t>(b, code);
      b.SetPos(here);
      return v;
    }

    /// Runs a read step for objects objs[0..n) (n > 1: a member-wise column).
    void
    ReadStepOn(ReadBuffer& b, const ReadStep& s, void* const* objs, const std::size_t n,
               std::int64_t* const slots, const std::size_t nSlots)
    {
      for (std::size_t k = 0; k < n; ++k) {
        std::int64_t* const mySlots = slots + k * nSlots;
        const std::size_t start = b.GetPos();
        switch (s.fKind) {
        case ReadStep::eBase:
          ReadObject(b, At(objs[k], s.fOffset), s.fBase, s.fBaseName);
          break;
        case ReadStep::eSkipBase:
          SkipObject(b, s.fBaseName);
          break;
        case ReadStep::eMember:
          if (n > 1 && k == 0) {
            // Columns of containers and strings share one header.
            s.fMember->GetMemberType().ReadColumn(b, objs, n, s.fOffset, *s.fStored);
            k = n;
            break;
          } else
            s.fMember->GetMemberType().Read(b, At(objs[k], s.fOffset), *s.fStored);
          break;
        case ReadStep::eSkip:
          SkipStored(b, *s.fStored, false);
          break;
        case ReadStep::eCounted:
          static_cast<const CountedArrayType&>(s.fMember->GetMemberType())
            .ReadCounted(b, At(objs[k], s.fOffset), mySlots[s.fCountSlot], *s.fStored);
          break;
        case ReadStep::eSkipCounted:
          SkipCountedArray(b, *s.fStored, mySlots[s.fCountSlot]);
          break;
        }
        if (s.fSetsSlot >= 0 && k < n)
          mySlots[s.fSetsSlot] = IntegerAt(b, start, s.fStored->fCode);
      }
    }

    void
    ReadSteps(ReadBuffer& b, void* const* objs, const std::size_t n, const ReadPlan& plan)
    {
      const std::size_t nSlots = std::size_t(plan.fSlots);
      std::int64_t fixed[32];
      std::vector<std::int64_t> dynamic;
      std::int64_t* slots = fixed;
      if (nSlots * n > 32) {
        dynamic.resize(nSlots * n);
        slots = dynamic.data();
      }
      for (const ReadStep& s : plan.fSteps) {
        if (n > 1 && s.fKind == ReadStep::eMember && s.fSetsSlot >= 0) {
          // A count column: each value matters, read them one by one.
          for (std::size_t k = 0; k < n; ++k)
            ReadStepOn(b, s, objs + k, 1, slots + k * nSlots, nSlots);
          continue;
        }
        ReadStepOn(b, s, objs, n, slots, nSlots);
      }
    }

    /// The layout to read `className` at `version`: the file's, or ours when
    /// the file has none and the version is ours.
    const TStreamerInfo*
    FindLayout(ReadBuffer& b, const TClass* cl, const std::string& className, const Version_t version,
               const UInt_t checkSum)
    {
      const std::string& name = className.empty() ? std::string(cl->GetName()) : className;
      if (TFile* const f = b.GetParent())
        if (const TStreamerInfo* const info = f->FindStreamerInfo(name, version, checkSum))
          return info;
      if (name == cl->GetName() &&
          (version == cl->GetClassVersion() ||
           (cl->ReadsOlderVersions() && version > 0 && version < cl->GetClassVersion()) ||
           (version <= 0 && cl->IsForeign() &&
                                                (!checkSum || checkSum == cl->GetCheckSum()))))
        return cl->GetStreamerInfo();
      b.Fail("no stored layout of class " + name + " version " + std::to_string(version));
    }

    /// A plan found for a file's stored layout, by the class read into.
    struct KnownPlan {
      std::uint64_t fFile = 0;   ///< the file's serial; 0: none yet
      const TClass* fClass = nullptr;
      Version_t fVersion = 0;
      UInt_t fCheckSum = 0;
      const ReadPlan* fPlan = nullptr;
    };

    /// The plan for FindLayout's layout. Looking a layout up by name costs
    /// more than reading a small object, and most objects read are of a
    /// few classes: each thread keeps the last plans it found for a file's
    /// stored layouts, which stay the same while the file is open (its
    /// serial tells it from a file opened later at the same address). The
    /// class's own layout changes with its members' persistence, so it is
    /// looked up every time.
    const ReadPlan&
    PlanFor(ReadBuffer& b, const TClass* const cl, const std::string& className, const Version_t version,
            const UInt_t checkSum)
    {
      TFile* const f = b.GetParent();
      if (f && (className.empty() || className == cl->GetName())) {
        const std::size_t kKept = 64;
        thread_local KnownPlan known[kKept];
        KnownPlan& k = known[(reinterpret_cast<std::uintptr_t>(cl) / alignof(TClass) + std::size_t(version)) % kKept];
        if (k.fFile == f->GetSerial() && k.fClass == cl && k.fVersion == version && k.fCheckSum == checkSum)
          return *k.fPlan;
        if (const TStreamerInfo* const info = f->FindStoredStreamerInfo(cl->GetName(), version, checkSum)) {
          const ReadPlan& plan = GetReadPlan(*info, cl);
          k.fFile = f->GetSerial();
          k.fClass = cl;
          k.fVersion = version;
          k.fCheckSum = checkSum;
          k.fPlan = &plan;
          return plan;
        }
      }
      return GetReadPlan(*FindLayout(b, cl, className, version, checkSum), cl);
    }

    /// Classes ROOT never lists in StreamerInfo records.
    bool
    IsListed(const TClass* cl)
    {
      return cl->IsListed();
    }

  }


  namespace {

    /// Deletes what a collection left to nobody holds, collections in it
    /// with their own contents (a collection does not own what it reads).
    void
    DeleteContents(TObject* const t)
    {
      if (TMap* const m = dynamic_cast<TMap*>(t)) {
        m->DeleteAll();
        return;
      }
      TCollection* const c = dynamic_cast<TCollection*>(t);
      if (!c)
        return;
      // These delete their elements themselves (a clones array holds them
      // in its own storage).
      if (c->IsOwner() || dynamic_cast<TClonesArray*>(c)) {
        c->Delete();
        return;
      }
      std::vector<TObject*> held;
      TIter next(c);
      while (TObject* const o = next())
        held.push_back(o);
      c->Clear();
      for (TObject* const o : held)
        DeleteUnowned(o);
    }


    /// Destroys an object whose reading failed, or that was read only to
    /// be dropped; a collection read holds objects nobody else has.
    void
    DestroyRead(void* const obj, const TClass* const cl)
    {
      if (TObject* const t = cl->ToTObject(obj))
        DeleteContents(t);
      cl->Destructor(obj);
    }

  }


  void
  DeleteUnowned(TObject* const obj)
  {
    if (!obj)
      return;
    DeleteContents(obj);
    delete obj;
  }


  void
  DiscardRead(TCollection& c, const std::vector<TObject*>& created)
  {
    const Bool_t owner = c.IsOwner();
    c.SetOwner(kFALSE);
    c.Clear();
    c.SetOwner(owner);
    for (TObject* const t : created)
      DeleteUnowned(t);
  }


  void
  WriteObject(WriteBuffer& b, const void* const obj, const TClass* const cl)
  {
    // Like ROOT, list the layouts of classes streamed member-wise; classes
    // streamed by hand are listed only as parts of those.
    if (const ClassStreamer* const cs = cl->GetCustomStreamer()) {
      cs->Write(b, obj);
      return;
    }
    if (IsListed(cl))
      b.NoteClass(cl);
    const WritePlan& plan = GetWritePlan(cl);
    const std::size_t count = b.WriteVersion(plan.fForeign ? Version_t(0) : plan.fVersion, plan.fCheckSum);
    WriteSteps(b, obj, plan);
    b.SetByteCount(count);
  }


  void
  WriteMembersOnly(WriteBuffer& b, const void* const obj, const TClass* const cl)
  {
    if (IsListed(cl))
      b.NoteClass(cl);
    WriteSteps(b, obj, GetWritePlan(cl));
  }


  void
  WriteMemberWise(WriteBuffer& b, void* const* const objs, const std::size_t n, const TClass* const cl)
  {
    if (IsListed(cl))
      b.NoteClass(cl);
    const WritePlan& plan = GetWritePlan(cl);
    if (n == 0)
      return;
    for (const WriteStep& s : plan.fSteps) {
      switch (s.fKind) {
      case WriteStep::eBase:
        for (std::size_t k = 0; k < n; ++k)
          WriteObject(b, At(static_cast<const void*>(objs[k]), s.fOffset), s.fBase);
        break;
      case WriteStep::eMember:
        s.fType->WriteColumn(b, objs, n, s.fOffset);
        break;
      case WriteStep::eCounted:
        for (std::size_t k = 0; k < n; ++k)
          static_cast<const CountedArrayType*>(s.fType)
            ->WriteCounted(b, At(static_cast<const void*>(objs[k]), s.fOffset),
                           s.fCountType->GetInteger(At(static_cast<const void*>(objs[k]), s.fCountOffset)));
        break;
      }
    }
  }


  namespace {

    /// The version header of an object streamed member-wise, and the plan
    /// that reads its members.
    struct ObjectHeader {
      ReadBuffer::Version fVersion;
      const ReadPlan* fPlan = nullptr;
    };

    ObjectHeader
    ReadObjectHeader(ReadBuffer& b, const TClass* const cl, const std::string& storedClass)
    {
      ObjectHeader h;
      h.fVersion = b.ReadVersion();
      if (!h.fVersion.HasByteCount())
        b.Fail(std::string("object of class ") + cl->GetName() + " without byte count");
      h.fPlan = &PlanFor(b, cl, storedClass, h.fVersion.fVersion, h.fVersion.fCheckSum);
      return h;
    }

    void
    ReadObjectMembers(ReadBuffer& b, void* const obj, const TClass* const cl, const ObjectHeader& h)
    {
      void* objs[1] = { obj };
      ReadSteps(b, objs, 1, *h.fPlan);
      b.CheckEnd(h.fVersion, cl->GetName());
    }

  }


  void
  ReadObject(ReadBuffer& b, void* const obj, const TClass* const cl, const std::string& storedClass)
  {
    ReadBuffer::NestingGuard guard(b);
    if (const ClassStreamer* const cs = cl->GetCustomStreamer()) {
      cs->Read(b, obj);
      return;
    }
    ReadObjectMembers(b, obj, cl, ReadObjectHeader(b, cl, storedClass));
  }


  void
  ReadMembersOnly(ReadBuffer& b, void* const obj, const TClass* const cl, const std::string& storedClass,
                  const Version_t version, const UInt_t checkSum)
  {
    ReadBuffer::NestingGuard guard(b);
    const ReadPlan& plan = PlanFor(b, cl, storedClass, version, checkSum);
    void* objs[1] = { obj };
    ReadSteps(b, objs, 1, plan);
  }


  bool
  IsBasicColumns(ReadBuffer& b, const TClass* const cl, const std::string& storedClass, const Version_t version,
                 const UInt_t checkSum, const std::initializer_list<std::pair<std::ptrdiff_t, int>> columns)
  {
    const ReadPlan& plan = PlanFor(b, cl, storedClass, version, checkSum);
    if (plan.fSteps.size() != columns.size())
      return false;
    auto c = columns.begin();
    for (const ReadStep& s : plan.fSteps) {
      if (s.fKind != ReadStep::eMember || s.fSetsSlot >= 0 || s.fOffset != c->first ||
          s.fStored->fKind != StoredType::eBasic || s.fStored->fCode != c->second ||
          s.fMember->GetMemberType().GetCode() != c->second)
        return false;
      ++c;
    }
    return true;
  }


  void
  ReadMemberWise(ReadBuffer& b, void* const* const objs, const std::size_t n, const TClass* const cl,
                 const std::string& storedClass, const Version_t version, const UInt_t checkSum)
  {
    ReadBuffer::NestingGuard guard(b);
    // (no elements: the layout must exist, its plan is not needed)
    if (n == 0) {
      FindLayout(b, cl, storedClass, version, checkSum);
      return;
    }
    ReadSteps(b, objs, n, PlanFor(b, cl, storedClass, version, checkSum));
  }


  void
  SkipObject(ReadBuffer& b, const std::string& storedClass)
  {
    ReadBuffer::NestingGuard guard(b);
    if (storedClass == "TObject") {
      b.ReadInt16();
      b.ReadUInt32();
      ReadTObjectBits(b);
      return;
    }
    const ReadBuffer::Version v = b.ReadVersion();
    if (!v.HasByteCount())
      b.Fail("cannot skip an object of class " + storedClass + " written without byte count");
    b.SkipTo(v);
  }


  void
  WriteObjectPointer(WriteBuffer& b, const void* const obj, const TClass* const cl)
  {
    if (!obj) {
      b.WriteUInt32(kNullTag);
      return;
    }
    if (const std::uint32_t tag = b.FindObjectTag(obj)) {
      b.WriteUInt32(tag);
      return;
    }
    const std::size_t count = b.ReserveByteCount();
    if (const std::uint32_t classTag = b.FindClassTag(cl))
      b.WriteUInt32(classTag | kClassMask);
    else {
      const std::size_t tagPos = b.GetPos();
      b.WriteUInt32(kNewClassTag);
      b.WriteCString(cl->GetName());
      b.MapClass(cl, tagPos);
    }
    b.MapObject(obj, count);
    WriteObject(b, obj, cl);
    b.SetByteCount(count);
  }


  namespace {

    /// The object of `cl` after a pointer's class tag, mapped at `tag` and
    /// ending at `end`: read into `held` (an object of `cl` the caller
    /// keeps) when the plan refills it, otherwise into a new object.
    void*
    ReadTaggedObject(ReadBuffer& b, const TClass* const cl, const std::string& className, const std::uint32_t tag,
                     const std::size_t end, void* const held)
    {
      ReadBuffer::NestingGuard guard(b);
      const ClassStreamer* const cs = cl->GetCustomStreamer();
      const ObjectHeader h = cs ? ObjectHeader() : ReadObjectHeader(b, cl, className);
      void* const obj = held && !cs && h.fPlan->fRefills ? held : cl->New();
      if (!obj)
        b.Fail(std::string("class ") + cl->GetName() + " cannot be created");
      b.MapObject(tag, obj, cl);
      try {
        // What the object holds is its own.
        ReadBuffer::SlotScope owning(b, ReadBuffer::eOwningSlots);
        if (cs)
          cs->Read(b, obj);
        else
          ReadObjectMembers(b, obj, cl, h);
        if (b.GetPos() != end)
          b.Fail(std::string("object of class ") + cl->GetName() + " does not fill its byte count");
      } catch (...) {
        // No later reference may reach what was read; a new object goes
        // with everything read inside it, one read into again stays its
        // holder's.
        b.ForgetObjectsFrom(tag);
        if (obj != held)
          DestroyRead(obj, cl);
        throw;
      }
      return obj;
    }

  }


  void*
  ReadObjectPointer(ReadBuffer& b, const TClass* const expected, const TClass*& actual,
                    bool* const isReference, void* const held, const TClass* const heldClass)
  {
    ReadBuffer::NestingGuard guard(b);
    actual = nullptr;
    if (isReference)
      *isReference = false;
    const std::size_t start = b.GetPos();
    const std::uint32_t first = b.ReadUInt32();
    if (first == kNullTag)
      return nullptr;
    std::size_t end = 0;
    std::uint32_t tag = first;
    if ((first & kByteCountMask) && first != kNewClassTag) {
      const std::uint32_t count = first & ~kByteCountMask;
      if (count < 4 || count > b.GetRemaining())
        b.Fail("object byte count " + std::to_string(count) + " does not fit the buffer");
      end = b.GetPos() + count;
      tag = b.ReadUInt32();
    }
    const TClass* cl = nullptr;
    // empty for the class's own name, as after a class reference
    std::string className;
    if (tag == kNewClassTag) {
      const std::size_t tagPos = b.GetPos() - 4;
      const std::string_view name = b.ReadCStringView(1024);
      cl = TClass::GetClass(name.data());
      if (!cl || name != cl->GetName())
        className = name;
      b.MapClass(std::uint32_t(tagPos + kMapOffset), cl);
    } else if (tag & kClassMask) {
      // (the class's own name: no copy of it is needed)
      if (!b.FindClass(tag & ~kClassMask, cl))
        b.Fail("reference to an unknown class tag");
    } else {
      // A reference to an object read before.
      if (end)
        b.Fail("object reference with a byte count");
      const ReadBuffer::MappedObject* const m = b.FindObject(tag);
      if (!m || !m->fObject)
        b.Fail("reference to an unknown object");
      if (m->fDropped && b.GetPointerSlots() != ReadBuffer::eDroppedSlots)
        b.Fail("a reference to an object that is not kept");
      if (expected && m->fClass && !m->fClass->InheritsFrom(expected))
        b.Fail(std::string("reference to a ") + m->fClass->GetName() + " where a " +
               expected->GetName() + " is expected");
      actual = m->fClass;
      if (b.GetPointerSlots() != ReadBuffer::eOwningSlots) {
        if (isReference)
          *isReference = true;
        return m->fObject;
      }
      // An owning slot takes only an adopted object, which is then its own
      // as if read here.
      void* const object = m->fObject;
      if (!b.ClaimAdopted(tag))
        b.Fail("an object stored twice (a second owner would delete it twice)");
      return object;
    }
    if (!end)
      b.Fail("object without byte count");
    if (!cl) {
      Warning("ReadObjectAny", b.GetContext() + ": skipping an object of unknown class " +
                                 (className.empty() ? std::string("(unnamed)") : className));
      b.SetPos(end);
      return nullptr;
    }
    if (expected && !cl->InheritsFrom(expected))
      b.Fail(std::string("object of class ") + cl->GetName() + " where a " + expected->GetName() +
             " is expected");
    if (b.GetPointerSlots() == ReadBuffer::eReferenceSlots)
      b.Fail(std::string("an object of class ") + cl->GetName() + " where only a reference to one belongs");
    void* const obj = ReadTaggedObject(b, cl, className, std::uint32_t(start + kMapOffset), end,
                                       cl == heldClass ? held : nullptr);
    actual = cl;
    return obj;
  }


  void*
  CastToBase(void* const obj, const TClass* const actual, const TClass* const wanted)
  {
    if (!obj || actual == wanted)
      return obj;
    const Long_t offset = actual->GetBaseClassOffset(wanted);
    if (offset < 0)
      return nullptr;
    return static_cast<char*>(obj) + offset;
  }


  void
  SkipCountedArray(ReadBuffer& b, const StoredType& t, const std::int64_t n)
  {
    const bool present = b.ReadUInt8() != 0;
    if (!present || n <= 0)
      return;
    const std::size_t un = b.CheckCount(n, std::size_t(std::max(1, BasicSize(t.fCode))), "counted array length");
    for (std::size_t i = 0; i < un; ++i)
      ReadBasicAs<double>(b, t.fCode);
  }


  void
  SkipStored(ReadBuffer& b, const StoredType& t, const bool inContainer)
  {
    ReadBuffer::NestingGuard guard(b);
    switch (t.fKind) {
    case StoredType::eBasic:
      ReadBasicAs<double>(b, t.fCode);
      return;
    case StoredType::eTString:
      b.ReadTString();
      return;
    case StoredType::eStdString:
      if (inContainer)
        b.ReadTString();
      else {
        const ReadBuffer::Version v = b.ReadVersion();
        if (v.HasByteCount())
          b.SkipTo(v);
        else
          b.ReadTString();
      }
      return;
    case StoredType::eCharStar: {
      const std::size_t n = b.CheckCount(b.ReadInt32(), 1, "string length");
      b.Skip(n);
      return;
    }
    case StoredType::eObject:
      SkipObject(b, t.fClassName);
      return;
    case StoredType::eObjectPointer: {
      // Dropped at once, so a reference makes no second owner.
      ReadBuffer::SlotScope dropped(b, ReadBuffer::eDroppedSlots);
      const TClass* cl = nullptr;
      bool isRef = false;
      const std::size_t at = b.GetPos();
      void* const obj = ReadObjectPointer(b, nullptr, cl, &isRef);
      if (obj && !isRef)
        b.DropLater(obj, cl, &DestroyRead, std::uint32_t(at + kMapOffset));
      return;
    }
    case StoredType::eArray:
      for (int i = 0; i < t.fLength; ++i)
        SkipStored(b, *t.fElement, true);
      return;
    case StoredType::eBasicPointer:
      b.Fail("counted array without its count");
    case StoredType::eSTL:
    case StoredType::eSTLPointer:
      if (inContainer) {
        const std::size_t n = b.CheckCount(b.ReadInt32(), 1, "container size");
        for (std::size_t i = 0; i < n; ++i) {
          SkipStored(b, *t.fElement, true);
          if (t.fValue)
            SkipStored(b, *t.fValue, true);
        }
      } else {
        const ReadBuffer::Version v = b.ReadVersion();
        if (!v.HasByteCount())
          b.Fail("container without byte count");
        b.SkipTo(v);
      }
      return;
    case StoredType::ePair:
      SkipStored(b, *t.fElement, true);
      SkipStored(b, *t.fValue, true);
      return;
    case StoredType::eUnsupported:
      break;
    }
    const ReadBuffer::Version v = b.ReadVersion();
    if (!v.HasByteCount())
      b.Fail("cannot skip a member of type '" + t.fTypeName + "'");
    b.SkipTo(v);
  }


  void*
  ReadKeyObject(ReadBuffer& b, const TClass* const cl)
  {
    void* const obj = cl->New();
    if (!obj)
      b.Fail(std::string("class ") + cl->GetName() + " cannot be created");
    b.MapObject(std::uint32_t(1), obj, cl);
    try {
      ReadObject(b, obj, cl);
    } catch (...) {
      DestroyRead(obj, cl);
      throw;
    }
    return obj;
  }


  void
  WriteKeyObject(WriteBuffer& b, const void* const obj, const TClass* const cl)
  {
    // ROOT maps the top object of a key at tag 1.
    b.MapObject(obj, std::size_t(-1));
    WriteObject(b, obj, cl);
  }

}
