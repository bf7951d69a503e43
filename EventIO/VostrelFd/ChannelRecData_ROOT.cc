/*
 * Stores the FADC traces of a channel reconstruction, labelled by light source, and makes them
 * again in the event through FdRecordTools.
 */
#include <io/ChannelRecData_ROOT.h>

#include <io/MultiTraceI_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/ChannelRecData.h>

#include <TClass.h>

ClassImp(io::ChannelRecData_ROOT)
ClassDictionary(io::ChannelRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fFADCTrace, "");
}

namespace io {

  ChannelRecData_ROOT::ChannelRecData_ROOT(const fevt::ChannelRecData* const recData) :
    fFADCTrace(new MultiTraceI_ROOT(recData->FADCTracesBegin(), recData->FADCTracesEnd()))
  { }


  ChannelRecData_ROOT::~ChannelRecData_ROOT()
  {
    delete fFADCTrace;
  }


  int
  ChannelRecData_ROOT::Fill(fevt::ChannelRecData* const recData)
    const
  {
    // A record without a trace map adds nothing and still returns 0.
    if (fFADCTrace)
      FdRecordTools::FillFADCTraces(fFADCTrace->GetMap(), *recData);
    return 0;
  }

}
