/*
 * Stores one fevt::SLTData as five parallel vectors with one entry per column, and rebuilds the
 * framework object from them in Fill. The framework counts columns from 1 and the vectors from 0,
 * so column col sits at entry col - 1 in both directions. When reading back, fSLTPattern alone
 * decides how many columns there are.
 */
#include <io/SLTData_ROOT.h>

#include <fevt/SLTData.h>
#include <utl/ErrorLogger.h>

#include <TClass.h>

#include <string>

ClassImp(io::SLTData_ROOT)
ClassDictionary(io::SLTData_ROOT)
{
  BaseClass(TObject);
  DataMember(fRowMask, "");
  DataMember(fSLTPattern, "");
  DataMember(fParityErrorBit, "");
  DataMember(fTrigger, "");
  DataMember(fSpare, "");
}

namespace io {

  SLTData_ROOT::SLTData_ROOT(const fevt::SLTData* const sltData)
  {
    const int n = sltData->GetSize();
    fRowMask.reserve(n);
    fSLTPattern.reserve(n);
    fParityErrorBit.reserve(n);
    fTrigger.reserve(n);
    fSpare.reserve(n);
    for (int col = 1; col <= n; ++col) {
      fSLTPattern.push_back(sltData->GetSLTPattern(col));
      fRowMask.push_back(sltData->GetRowMask(col));
      fParityErrorBit.push_back(sltData->HasParityError(col));
      fTrigger.push_back(sltData->HasTrigger(col));
      fSpare.push_back(sltData->HasSpare(col));
    }
  }


  void
  SLTData_ROOT::Fill(fevt::SLTData* const sltData)
    const
  {
    const unsigned int n = fSLTPattern.size();
    // A length mismatch is reported but does not stop the reading. With 20 patterns and 18 row
    // masks, columns 19 and 20 keep the row mask of the newly built SLTData; entries beyond the
    // number of patterns are ignored.
    if (fRowMask.size() != n || fParityErrorBit.size() != n || fTrigger.size() != n || fSpare.size() != n)
      LOG_WARNING("SLT data of " + std::to_string(n) + " columns with vectors of other lengths; "
                  "the missing column values are left at their defaults");
    *sltData = fevt::SLTData(n);
    for (unsigned int col = 1; col <= n; ++col) {
      const unsigned int i = col - 1;
      sltData->SetSLTDataWord(col, fSLTPattern[i]);
      if (i < fRowMask.size())
        sltData->SetRowMask(col, fRowMask[i]);
      if (i < fParityErrorBit.size())
        sltData->SetParityError(col, fParityErrorBit[i]);
      if (i < fTrigger.size())
        sltData->SetTrigger(col, fTrigger[i]);
      if (i < fSpare.size())
        sltData->SetSpare(col, fSpare[i]);
    }
  }

}
