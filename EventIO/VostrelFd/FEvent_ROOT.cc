/*
 * Holds the top of the record tree for an event: its header and an array of eye records. Building
 * it copies each eye, which in turn copies its own parts; Fill walks the same way down, making
 * each eye in the target from the id in its record.
 */
#include <io/FEvent_ROOT.h>

#include <io/Eye_ROOT.h>
#include <io/fevtHeader_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/FEvent.h>

#include <TClass.h>
#include <TObjArray.h>

ClassImp(io::FEvent_ROOT)
ClassDictionary(io::FEvent_ROOT)
{
  BaseClass(TObject);
  DataMember(fEyes, "");
  DataMember(fHeader, "");
}

namespace io {

  FEvent_ROOT::FEvent_ROOT(const fevt::FEvent* const event) :
    FEvent_ROOT()
  {
    try {
      CopyIn(*event);
    } catch (...) {
      // Frees the header and the eyes copied so far before the exception goes on to the caller.
      DeleteParts();
      throw;
    }
  }


  FEvent_ROOT::~FEvent_ROOT()
  {
    DeleteParts();
  }


  void
  FEvent_ROOT::DeleteParts()
  {
    delete fHeader;
    fHeader = nullptr;
    FdRecordTools::DeleteArray(fEyes);
  }


  void
  FEvent_ROOT::CopyIn(const fevt::FEvent& event)
  {
    fHeader = new fevtHeader_ROOT(&event.GetHeader());
    // An event without eyes keeps a null array, which both DeleteArray and ForEachRecord accept.
    if (const unsigned int n = event.GetNEyes()) {
      fEyes = new TObjArray(n, 0);
      for (auto it = event.EyesBegin(fevt::ComponentSelector::eExists);
           it != event.EyesEnd(fevt::ComponentSelector::eExists); ++it)
        FdRecordTools::Append(*fEyes, new Eye_ROOT(&*it));
    }
  }


  int
  FEvent_ROOT::Fill(fevt::FEvent* const event)
    const
  {
    if (fHeader)
      fHeader->Fill(&event->GetHeader());
    FdRecordTools::ForEachRecord<Eye_ROOT>(fEyes, [event](const Eye_ROOT& record) {
      // The eye starts out as having data, which lets GetEye find it with the same selector; its
      // Fill then sets the stored status.
      event->MakeEye(record.GetId(), fevt::ComponentSelector::eHasData);
      record.Fill(&event->GetEye(record.GetId(), fevt::ComponentSelector::eHasData));
    });
    return 0;
  }

}
