/*
 * Stores a set of tabulated functions with errors as a TMap from integer label to function record.
 * The constructor passes the source's range to Init, and Fill rebuilds each function and adds it
 * under its label.
 */
#include <io/MultiTabulatedFunctionErrors_ROOT.h>

#include <TClass.h>

ClassImp(io::MultiTabulatedFunctionErrors_ROOT)
ClassDictionary(io::MultiTabulatedFunctionErrors_ROOT)
{
  BaseClass(TObject);
  DataMember(fTabFunctions, "");
}

namespace io {

  MultiTabulatedFunctionErrors_ROOT::MultiTabulatedFunctionErrors_ROOT(const utl::MultiTabulatedFunctionErrors* const functions) :
    fTabFunctions(nullptr)
  {
    Init(functions->TabulatedFunctionsErrorsBegin(), functions->TabulatedFunctionsErrorsEnd());
  }


  MultiTabulatedFunctionErrors_ROOT&
  MultiTabulatedFunctionErrors_ROOT::operator=(const MultiTabulatedFunctionErrors_ROOT& other)
  {
    if (this != &other) {
      TObject::operator=(other);
      // The copy is complete before the old map goes, so an exception during copying leaves
      // fTabFunctions as it was.
      TMap* const copy = LabelMap::Copy<TabulatedFunctionErrors_ROOT>(other.fTabFunctions);
      LabelMap::Delete(fTabFunctions);
      fTabFunctions = copy;
    }
    return *this;
  }


  // Adds to what the target already holds, without clearing it. A null map counts as an empty set
  // and also gives 0.
  int
  MultiTabulatedFunctionErrors_ROOT::Fill(utl::MultiTabulatedFunctionErrors* const functions)
    const
  {
    if (!fTabFunctions)
      return 0;
    TIter next(fTabFunctions);
    while (const TObject* const key = next()) {
      const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
      const TabulatedFunctionErrors_ROOT* const record = dynamic_cast<const TabulatedFunctionErrors_ROOT*>(fTabFunctions->GetValue(key));
      // A pair with an unexpected key or value is skipped, and the rest are still read.
      if (!label || !record)
        continue;
      utl::TabulatedFunctionErrors function(1, 0.001);
      record->Fill(&function);
      functions->AddTabulatedFunctionErrors(function, label->GetNumber());
    }
    return 0;
  }

}
