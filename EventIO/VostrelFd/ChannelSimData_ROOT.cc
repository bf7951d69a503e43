/*
 * Stores the FADC traces of a simulated channel, labelled by light source, and makes them again in
 * the event through FdRecordTools.
 */
#include <io/ChannelSimData_ROOT.h>

#include <io/MultiTraceI_ROOT.h>
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <fevt/ChannelSimData.h>

#include <TClass.h>

ClassImp(io::ChannelSimData_ROOT)
ClassDictionary(io::ChannelSimData_ROOT)
{
  BaseClass(TObject);
  DataMember(fFADCTrace, "");
}

namespace io {

  ChannelSimData_ROOT::ChannelSimData_ROOT(const fevt::ChannelSimData* const simData) :
    fFADCTrace(new MultiTraceI_ROOT(simData->FADCTracesBegin(), simData->FADCTracesEnd()))
  { }


  ChannelSimData_ROOT::~ChannelSimData_ROOT()
  {
    delete fFADCTrace;
  }


  int
  ChannelSimData_ROOT::Fill(fevt::ChannelSimData* const simData)
    const
  {
    // A record without a trace map adds nothing and still returns 0.
    if (fFADCTrace)
      FdRecordTools::FillFADCTraces(fFADCTrace->GetMap(), *simData);
    return 0;
  }

}
