#ifndef _root_TStreamerInfo_h_
#define _root_TStreamerInfo_h_

#include <TNamed.h>
#include <TObjArray.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class TClass;
class TStreamerElement;

/// The stored layout of a class at one class version: its elements in
/// order and the class checksum. Files list one for every class whose
/// objects they hold; reading follows the file's layout.
/// On disk (version 9): TNamed (class name), u32 fCheckSum,
/// i32 fClassVersion, pointer to a TObjArray of TStreamerElement.
class TStreamerInfo : public TNamed {
public:
  TStreamerInfo();
  TStreamerInfo(const char* className, Int_t classVersion);
  virtual ~TStreamerInfo();

  Int_t GetClassVersion() const { return fClassVersion; }
  UInt_t GetCheckSum() const { return fCheckSum; }
  void SetCheckSum(UInt_t c) { fCheckSum = c; }
  TObjArray* GetElements() const { return fElements; }
  Int_t GetNelements() const { return fElements ? fElements->GetEntriesFast() : 0; }
  TStreamerElement* GetElement(Int_t i) const;
  /// The element of that name, or null.
  TStreamerElement* GetElement(const char* name) const;
  /// Takes ownership.
  void AddElement(TStreamerElement* e);

  /// ROOT's checksum of the layout (the current rule): class name, base
  /// names with their checksums, member names, normalised type names,
  /// array dimensions and the leading "[...]" of titles.
  UInt_t ComputeCheckSum() const;
  /// The layout of our class `cl` as this layer writes it.
  static TStreamerInfo* Build(const TClass* cl);

  /// Plans prepared by the streaming engine for reading this layout into
  /// a class of ours; they live as long as the layout.
  const void* FindReadPlan(const TClass* cl) const;
  /// Keeps `plan` unless another thread kept one for `cl` meanwhile;
  /// returns the plan kept.
  const void* AddReadPlan(const TClass* cl, std::shared_ptr<const void> plan) const;

  ClassDefOverride(TStreamerInfo, 9)

private:
  /// Guarded: the layouts of our own classes are read by every thread.
  mutable std::vector<std::pair<const TClass*, std::shared_ptr<const void>>> fReadPlans;
  mutable std::mutex fReadPlansMutex;

  UInt_t fCheckSum = 0;
  Int_t fClassVersion = 0;
  TObjArray* fElements = nullptr;
};

#endif
