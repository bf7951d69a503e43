/*
 * Stores the T3s of a simulated event as an owned TObjArray of T3_ROOT records, in their original
 * order, and adds them back one by one in Fill. Fill appends to the target, so T3s already there
 * are not replaced.
 */
#include <io/SEventSimData_ROOT.h>

#include <io/T3_ROOT.h>

#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/SEventSimData.h>
#include <sevt/T3.h>

#include <TClass.h>
#include <TObjArray.h>

ClassImp(io::SEventSimData_ROOT)
ClassDictionary(io::SEventSimData_ROOT)
{
  BaseClass(TObject);
  DataMember(fT3s, "");
}

namespace io {

  SEventSimData_ROOT::SEventSimData_ROOT(const sevt::SEventSimData* const simData) :
    fT3s(new TObjArray(simData->GetNumberOfT3s(), 0))
  {
    for (auto it = simData->T3sBegin(); it != simData->T3sEnd(); ++it)
      fT3s->AddLast(new T3_ROOT(&*it));
  }


  SEventSimData_ROOT::~SEventSimData_ROOT()
  {
    SdRecordTools::DeleteArray(fT3s);
  }


  int
  SEventSimData_ROOT::Fill(sevt::SEventSimData* const simData)
    const
  {
    if (!fT3s)
      return 0;
    // GetLast gives -1 for an empty array, so the loop is then skipped. Null slots and objects of
    // another type fail the cast and are passed over.
    for (int i = 0; i <= fT3s->GetLast(); ++i)
      if (const T3_ROOT* const record = dynamic_cast<const T3_ROOT*>(fT3s->At(i))) {
        sevt::T3 t3;
        record->Fill(&t3);
        simData->AddT3(t3);
      }
    return 0;
  }

}
