#ifndef _root_RecordWalk_h_
#define _root_RecordWalk_h_

#include <Rtypes.h>

#include <memory>

class TFile;
class TKey;

namespace rootio {

  /// Walks the records of a file one after the other from its first
  /// record, as the recovery of a file that was not closed does: each is a
  /// key (its header names its length) or a gap (a freed record, its length
  /// stored negated). The walk ends at the end of the file or at the first
  /// bytes that are neither, such as a record whose writing was cut off.
  ///
  /// A key is taken only when its header makes sense, names its own
  /// position and its record lies inside the file.
  class RecordWalk {
  public:
    RecordWalk(const TFile& file, Long64_t begin, Long64_t fileSize);
    ~RecordWalk();
    RecordWalk(const RecordWalk&) = delete;
    RecordWalk& operator=(const RecordWalk&) = delete;

    /// Moves to the next record; false when there is none.
    bool Next();
    /// Position and length of the current record.
    Long64_t GetPos() const { return fPos; }
    Long64_t GetLength() const { return fLength; }
    bool IsGap() const { return !fKey; }
    /// The current record's key (not a gap).
    const TKey& GetKey() const { return *fKey; }
    /// Hands the current record's key over to the caller.
    std::unique_ptr<TKey> TakeKey() { return std::move(fKey); }
    /// Where the records end: past the last one the walk took.
    Long64_t GetEnd() const { return fNext; }

  private:
    bool ReadKey();

    const TFile& fFile;
    const Long64_t fFileSize;
    Long64_t fNext;
    Long64_t fPos = 0;
    Long64_t fLength = 0;
    std::unique_ptr<TKey> fKey;
  };

}

#endif
