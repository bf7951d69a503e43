/*
 * Describes TBranchObject's persistent layout: the TBranch base, then fClassName.
 */
#include <TClass.h>
#include <MemberTypes.h>
#include <TBranchObject.h>

ClassImp(TBranchObject)

ClassDictionary(TBranchObject)
{
  BaseClass(TBranch);
  DataMember(fClassName, "Class name of referenced object");
}
