/*
 * Lets an integer held in a TObject be compared with other objects and printed.
 */
#include <io/TIntNumber.h>

#include <TClass.h>

#include <ostream>

ClassImp(io::TIntNumber)
ClassDictionary(io::TIntNumber)
{
  BaseClass(TObject);
  DataMember(fNumber, "/< The integer number");
}

namespace io {

  Bool_t
  TIntNumber::IsEqual(const TObject* const other)
    const
  {
    const TIntNumber* const label = dynamic_cast<const TIntNumber*>(other);
    return label && label->fNumber == fNumber;
  }


  Int_t
  TIntNumber::Compare(const TObject* const other)
    const
  {
    const TIntNumber* const label = dynamic_cast<const TIntNumber*>(other);
    // Null or an object of another type also gives 0, so 0 does not prove equality as IsEqual
    // does; 3 compared with 5 gives -1.
    if (!label || label->fNumber == fNumber)
      return 0;
    return fNumber < label->fNumber ? -1 : 1;
  }


  std::ostream&
  operator<<(std::ostream& os, const TIntNumber& label)
  {
    return os << label.GetNumber();
  }

}
