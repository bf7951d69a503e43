#ifndef _root_BasketReadCache_h_
#define _root_BasketReadCache_h_

#include <Rtypes.h>

#include <cstddef>
#include <vector>

class TBranch;
class TFile;

namespace rootio {

  /// Reads the baskets of a tree ahead, a range of entries at a time, with
  /// few large reads of the file instead of one per basket (a tree of many
  /// branches loads tens of thousands of small baskets; each read of the
  /// file costs about as much as copying a few kilobytes).
  ///
  /// A basket that the range held lacks starts a new range there, of the
  /// baskets that the branches read so far need from that entry on, as
  /// many as fit the capacity (so each branch read for the first time
  /// starts one). The baskets are found by their position and size in the
  /// file, so a basket the branch tables describe wrongly is read (and
  /// refused) by its branch as before, as are baskets too large to hold.
  /// Only files open for reading are read ahead: nothing changes under the
  /// bytes held.
  class BasketReadCache {
  public:
    /// Bytes of baskets one range holds.
    static const std::size_t kCapacity = 1 << 19;

    /// The record of basket i of `branch` (its fBasketBytes[i] bytes), read
    /// ahead from `file`; null when the branch reads it itself.
    const char* Get(TFile& file, TBranch& branch, Int_t i);
    /// Forgets every basket held (the tree moves to another file).
    void Clear();

  private:
    struct Piece {
      Long64_t fSeek;
      Int_t fBytes;
      std::size_t fAt;   ///< where its bytes are in fBuffer
    };

    const char* Find(Long64_t seek, Int_t bytes);
    /// Reads the range of baskets from `entry` on.
    void Fill(TFile& file, Long64_t entry);
    /// The baskets of the range, as many as fit, and the range's end.
    std::vector<Piece> Collect(const TFile& file, Long64_t entry);
    /// Reads the pieces (sorted by position) into fBuffer, neighbours in
    /// one read.
    void Read(TFile& file, std::vector<Piece>& pieces);

    std::vector<TBranch*> fBranches;   ///< the branches read so far
    std::size_t fCovered = 0;          ///< how many of them the range takes in
    std::vector<char> fBuffer;
    std::vector<Piece> fPieces;        ///< sorted by position
    std::size_t fLastFound = std::size_t(-1);
    const TFile* fFile = nullptr;
    Long64_t fFirst = -1;              ///< the range held: [fFirst, fEnd)
    Long64_t fEnd = -1;
  };

}

#endif
