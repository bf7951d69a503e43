#ifndef _fevt_SLTData_h_
#define _fevt_SLTData_h_

#include <vector>

namespace fevt {

  /**
    One data set of a telescope's second-level trigger (SLT): per camera
    column its row mask, pattern word and flags. Columns are numbered from 1;
    a number outside 1 to GetSize() raises utl::NonExistentComponentException.
  */
  class SLTData {
  public:
    explicit SLTData(const int nColumns = 0);

    int GetSize() const { return fColSize; }

    int GetSLTPattern(const unsigned int col) const { CheckBounds(col); return fSLTPattern[col - 1]; }
    int GetRowMask(const unsigned int col) const { CheckBounds(col); return fRowMask[col - 1]; }
    bool HasParityError(const unsigned int col) const { CheckBounds(col); return fParityErrorBit[col - 1]; }
    bool HasTrigger(const unsigned int col) const { CheckBounds(col); return fTrigger[col - 1]; }
    bool HasSpare(const unsigned int col) const { CheckBounds(col); return fSpare[col - 1]; }

    /// The column's pattern word as the trigger stored it
    void SetSLTDataWord(const unsigned int col, const unsigned int word);
    void SetRowMask(const unsigned int col, const int mask);
    void SetParityError(const unsigned int col, const bool error);
    void SetTrigger(const unsigned int col, const bool trigger);
    void SetSpare(const unsigned int col, const bool spare);

    void CheckBounds(const unsigned int col) const;

  private:
    std::vector<int> fRowMask;
    std::vector<int> fSLTPattern;
    std::vector<bool> fParityErrorBit;
    std::vector<bool> fTrigger;
    std::vector<bool> fSpare;
    unsigned int fColSize;
  };

}

#endif
