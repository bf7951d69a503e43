#ifndef _tests_StoredMembers_h_
#define _tests_StoredMembers_h_

// The persisted members of a class as the layout tests list them.

#include <TClass.h>
#include <TDataMember.h>
#include <TList.h>

#include <string>
#include <vector>

namespace testdata {

  /// "type name" of every persisted member, in the stored order.
  inline std::vector<std::string>
  StoredMembers(const TClass& cl)
  {
    std::vector<std::string> members;
    TIter next(cl.GetListOfDataMembers());
    while (const TObject* const obj = next()) {
      const TDataMember* const member = static_cast<const TDataMember*>(obj);
      members.push_back(std::string(member->GetTypeName()) + " " + member->GetName());
    }
    return members;
  }

}

#endif
