/*
 * Keeps a set of tabulated functions as a TMap whose keys are integer labels and whose values are
 * function records. Construction goes through Init with the source's range; Fill walks the map and
 * adds the functions to a target.
 */
#include <io/MultiTabulatedFunction_ROOT.h>

#include <TClass.h>

ClassImp(io::MultiTabulatedFunction_ROOT)
ClassDictionary(io::MultiTabulatedFunction_ROOT)
{
  BaseClass(TObject);
  DataMember(fTabFunctions, "");
}

namespace io {

  MultiTabulatedFunction_ROOT::MultiTabulatedFunction_ROOT(const utl::MultiTabulatedFunction* const functions) :
    fTabFunctions(nullptr)
  {
    Init(functions->TabulatedFunctionsBegin(), functions->TabulatedFunctionsEnd());
  }


  MultiTabulatedFunction_ROOT&
  MultiTabulatedFunction_ROOT::operator=(const MultiTabulatedFunction_ROOT& other)
  {
    if (this != &other) {
      TObject::operator=(other);
      // Copying comes before deleting: if it throws, this record still has its old map.
      TMap* const copy = LabelMap::Copy<TabulatedFunction_ROOT>(other.fTabFunctions);
      LabelMap::Delete(fTabFunctions);
      fTabFunctions = copy;
    }
    return *this;
  }


  int
  MultiTabulatedFunction_ROOT::Fill(utl::MultiTabulatedFunction* const functions)
    const
  {
    // No map means no functions, which is not reported as an error.
    if (!fTabFunctions)
      return 0;
    TIter next(fTabFunctions);
    while (const TObject* const key = next()) {
      const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
      const TabulatedFunction_ROOT* const record = dynamic_cast<const TabulatedFunction_ROOT*>(fTabFunctions->GetValue(key));
      // One bad pair does not stop the walk; only that pair is left out.
      if (!label || !record)
        continue;
      // A new function for each label keeps the points of different labels apart.
      utl::TabulatedFunction function(1, 0.001);
      record->Fill(&function);
      functions->AddTabulatedFunction(function, label->GetNumber());
    }
    return 0;
  }

}
