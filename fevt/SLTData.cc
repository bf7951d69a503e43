/*
 * Sizes the per-column vectors and writes to them. The setters turn a column number counted from 1
 * into a vector index only after CheckBounds() has accepted it, so a bad number throws before
 * anything is changed.
 */
#include <fevt/SLTData.h>

#include <utl/NonExistentComponentException.h>

#include <string>

namespace fevt {

  namespace {

    unsigned int
    ColumnCount(const int nColumns)
    {
      // Checked before the conversion to unsigned, which would turn -1 into a huge column count.
      if (nColumns < 0)
        throw utl::NonExistentComponentException("SLT data cannot have " + std::to_string(nColumns) + " columns");
      return nColumns;
    }

  }


  // fRowMask is the first member declared and so the first initialised: ColumnCount() rejects a
  // negative count before the other vectors are sized with it.
  SLTData::SLTData(const int nColumns) :
    fRowMask(ColumnCount(nColumns), 0),
    fSLTPattern(nColumns, 0),
    fParityErrorBit(nColumns, false),
    fTrigger(nColumns, false),
    fSpare(nColumns, false),
    fColSize(nColumns)
  { }


  void
  SLTData::CheckBounds(const unsigned int col)
    const
  {
    // With 20 columns, 1 and 20 pass and become indices 0 and 19, while 0 and 21 throw. Without
    // columns every number throws.
    if (col < 1 || col > fColSize)
      throw utl::NonExistentComponentException("SLT column " + std::to_string(col) + " outside 1 to " +
                                               std::to_string(fColSize));
  }


  void SLTData::SetSLTDataWord(const unsigned int col, const unsigned int word)
  { CheckBounds(col); fSLTPattern[col - 1] = word; }

  void SLTData::SetRowMask(const unsigned int col, const int mask) { CheckBounds(col); fRowMask[col - 1] = mask; }
  void SLTData::SetParityError(const unsigned int col, const bool error) { CheckBounds(col); fParityErrorBit[col - 1] = error; }
  void SLTData::SetTrigger(const unsigned int col, const bool trigger) { CheckBounds(col); fTrigger[col - 1] = trigger; }
  void SLTData::SetSpare(const unsigned int col, const bool spare) { CheckBounds(col); fSpare[col - 1] = spare; }

}
