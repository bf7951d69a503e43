#ifndef _io_SLTData_ROOT_h_
#define _io_SLTData_ROOT_h_

#include <TObject.h>

#include <vector>

namespace fevt {
  class SLTData;
}

namespace io {

  /// Persisted second-level trigger (SLT) data set of a telescope: five
  /// parallel vectors, element c - 1 for column c; the column count is
  /// their common length.
  class SLTData_ROOT : public TObject {
  public:
    SLTData_ROOT() { }
    SLTData_ROOT(const fevt::SLTData* sltData);
    virtual ~SLTData_ROOT() { }

    /// Replaces the target by a data set of the stored columns. Columns
    /// that a damaged file does not hold in every vector are left at their
    /// defaults.
    void Fill(fevt::SLTData* sltData) const;

    int GetColSize() const { return fRowMask.size(); }

  private:
    std::vector<int> fRowMask;
    std::vector<int> fSLTPattern;
    std::vector<bool> fParityErrorBit;
    std::vector<bool> fTrigger;
    std::vector<bool> fSpare;

    // tests build the records that only older or damaged files hold
    friend struct FdRecordTestAccess;

    ClassDefOverride(SLTData_ROOT, 1)
  };

}

#endif
