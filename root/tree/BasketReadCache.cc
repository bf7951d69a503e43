#include <BasketReadCache.h>

#include <RootFormat.h>
#include <RootIOException.h>
#include <TBranch.h>
#include <TFile.h>

#include <algorithm>
#include <limits>

namespace rootio {

  namespace {

    /// Bytes between two baskets that are read along rather than with a
    /// read of their own.
    const Long64_t kGap = 4096;
    /// Bytes of such gaps one range may read along.
    const std::size_t kGapRoom = BasketReadCache::kCapacity / 4;

    /// A basket record small enough to hold, and inside the file.
    bool
    IsHeld(const TFile& file, const Long64_t seek, const Int_t bytes)
    {
      return seek > 0 && bytes > 0 && std::size_t(bytes) <= BasketReadCache::kCapacity &&
             Long64_t(bytes) <= file.GetSize() - seek;
    }

  }


  const char*
  BasketReadCache::Get(TFile& file, TBranch& branch, const Int_t i)
  {
    if (&file != fFile) {
      Clear();
      fFile = &file;
    }
    const std::size_t index = std::size_t(std::find(fBranches.begin(), fBranches.end(), &branch) - fBranches.begin());
    // A branch read for the first time reads that basket itself: the
    // branches that an entry reads all come in before a range is read.
    if (index == fBranches.size()) {
      fBranches.push_back(&branch);
      return nullptr;
    }
    const Long64_t seek = branch.GetBasketSeek()[i];
    const Int_t bytes = branch.GetBasketBytes()[i];
    if (const char* const held = Find(seek, bytes))
      return held;
    // A basket of the range held that it leaves to the branch (too large,
    // or outside the file).
    const Long64_t first = branch.GetBasketEntry()[i];
    if (index < fCovered && first >= fFirst && first < fEnd)
      return nullptr;
    Fill(file, first);
    return Find(seek, bytes);
  }


  void
  BasketReadCache::Clear()
  {
    fBranches.clear();
    fPieces.clear();
    fLastFound = std::size_t(-1);
    fFile = nullptr;
    fCovered = 0;
    fFirst = -1;
    fEnd = -1;
  }


  const char*
  BasketReadCache::Find(const Long64_t seek, const Int_t bytes)
  {
    // The branches read their baskets mostly in the order of the file.
    std::size_t k = fLastFound + 1;
    if (k >= fPieces.size() || fPieces[k].fSeek != seek)
      k = std::size_t(std::lower_bound(fPieces.begin(), fPieces.end(), seek,
                                       [](const Piece& p, const Long64_t s) { return p.fSeek < s; }) -
                      fPieces.begin());
    if (k >= fPieces.size() || fPieces[k].fSeek != seek || fPieces[k].fBytes != bytes)
      return nullptr;
    fLastFound = k;
    return fBuffer.data() + fPieces[k].fAt;
  }


  void
  BasketReadCache::Fill(TFile& file, const Long64_t entry)
  {
    fPieces.clear();
    std::vector<Piece> pieces = Collect(file, entry);
    fFirst = entry;
    fCovered = fBranches.size();
    try {
      Read(file, pieces);
    } catch (const RootIOException&) {
      // The branches read their baskets themselves and report what fails.
      pieces.clear();
      fEnd = entry;
    }
    fPieces.swap(pieces);
    fLastFound = std::size_t(-1);
  }


  std::vector<BasketReadCache::Piece>
  BasketReadCache::Collect(const TFile& file, const Long64_t entry)
  {
    // One cursor per branch: the next basket to take in.
    struct Cursor {
      TBranch* fBranch;
      Int_t fNext;
    };
    std::vector<Cursor> cursors;
    for (TBranch* const b : fBranches) {
      const Int_t j = b->FindBasket(entry);
      if (j >= 0 && j < b->GetWriteBasket())
        cursors.push_back({ b, j });
    }
    const auto firstEntry = [entry](const Cursor& c) {
      return std::max(entry, c.fBranch->GetBasketEntry()[c.fNext]);
    };
    std::vector<Piece> pieces;
    std::size_t total = 0;
    for (bool firstRound = true;; firstRound = false) {
      // The baskets that begin next, all branches together.
      Long64_t next = std::numeric_limits<Long64_t>::max();
      for (const Cursor& c : cursors)
        if (c.fNext < c.fBranch->GetWriteBasket())
          next = std::min(next, firstEntry(c));
      fEnd = next;
      if (next == std::numeric_limits<Long64_t>::max())
        break;
      std::size_t round = 0;
      for (const Cursor& c : cursors)
        if (c.fNext < c.fBranch->GetWriteBasket() && firstEntry(c) == next)
          round += std::size_t(std::max(0, c.fBranch->GetBasketBytes()[c.fNext]));
      if (!firstRound && total + round > kCapacity)
        break;
      for (Cursor& c : cursors) {
        if (c.fNext >= c.fBranch->GetWriteBasket() || firstEntry(c) != next)
          continue;
        const TBranch& b = *c.fBranch;
        const Int_t j = c.fNext++;
        const Long64_t seek = b.GetBasketSeek()[j];
        const Int_t bytes = b.GetBasketBytes()[j];
        // The basket a branch holds already, those kept in the tree record
        // and those that do not fit are read by the branch.
        if (j == b.fReadBasketIndex || b.GetResidentBasket(j) || !IsHeld(file, seek, bytes) ||
            total + std::size_t(bytes) > kCapacity)
          continue;
        pieces.push_back({ seek, bytes, 0 });
        total += std::size_t(bytes);
      }
    }
    return pieces;
  }


  void
  BasketReadCache::Read(TFile& file, std::vector<Piece>& pieces)
  {
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.fSeek < b.fSeek; });
    // Runs of baskets read at once: [seek, end) at `at` in the buffer.
    struct Run {
      Long64_t fSeek;
      Long64_t fEnd;
      std::size_t fAt;
    };
    std::vector<Run> runs;
    std::size_t size = 0;
    std::size_t gaps = 0;
    for (Piece& p : pieces) {
      const Long64_t end = p.fSeek + p.fBytes;
      Run* const last = runs.empty() ? nullptr : &runs.back();
      // (pieces of a damaged file may overlap: one run holds both)
      const Long64_t gap = last ? std::max(p.fSeek - last->fEnd, Long64_t(0)) : 0;
      if (last && gap <= kGap && gaps + std::size_t(gap) <= kGapRoom) {
        gaps += std::size_t(gap);
        if (end > last->fEnd) {
          size += std::size_t(end - last->fEnd);
          last->fEnd = end;
        }
      } else {
        runs.push_back({ p.fSeek, end, size });
        size += std::size_t(p.fBytes);
      }
      const Run& r = runs.back();
      p.fAt = r.fAt + std::size_t(p.fSeek - r.fSeek);
    }
    // Room for the largest range once: it is never given back and taken
    // again, which would spread the heap.
    fBuffer.reserve(kCapacity + kGapRoom);
    fBuffer.resize(size);
    for (const Run& r : runs)
      file.ReadBuffer(fBuffer.data() + r.fAt, r.fSeek, r.fEnd - r.fSeek);
  }

}
