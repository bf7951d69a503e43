/*
 * Copies the quality values of a PMT between sevt::PMTQuality and a ROOT record: the constructor
 * reads them through the getters and Fill writes them back through the setters. Both dereference
 * their argument at once, so it must not be null.
 */
#include <io/PMTQuality_ROOT.h>

#include <sevt/PMTQuality.h>

#include <TClass.h>

ClassImp(io::PMTQuality_ROOT)
ClassDictionary(io::PMTQuality_ROOT)
{
  BaseClass(TObject);
  DataMember(fVersion, "");
  DataMember(fIsTubeOk, "");
  DataMember(fHasAnode, "");
  DataMember(fIsRaining, "");
}

namespace io {

  PMTQuality_ROOT::PMTQuality_ROOT(const sevt::PMTQuality* const quality) :
    fVersion(quality->GetVersion()),
    fIsTubeOk(quality->IsTubeOk()),
    fHasAnode(quality->HasAnode()),
    fIsRaining(quality->IsRaining())
  { }


  int
  PMTQuality_ROOT::Fill(sevt::PMTQuality* const quality)
    const
  {
    quality->SetVersion(fVersion);
    quality->SetIsTubeOk(fIsTubeOk);
    quality->SetHasAnode(fHasAnode);
    quality->SetIsRaining(fIsRaining);
    return 0;
  }

}
