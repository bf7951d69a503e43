/*
 * Creates the optional parts and zeroed traces of a photomultiplier on request.
 */
#include <sevt/PMT.h>

#include <sdet/Station.h>

namespace sevt {

  PMT::PMT(const int stationId, const unsigned int id) :
    fStationId(stationId),
    fId(id)
  { }


  void PMT::MakeSimData() { fPMTSimData = new PMTSimData; }
  void PMT::MakeRecData() { fPMTRecData = new PMTRecData; }
  void PMT::MakeCalibData() { fPMTCalibData = new PMTCalibData; }
  void PMT::MakeQuality() { fPMTQuality = new PMTQuality; }


  void
  PMT::MakeFADCTrace(const Component c)
  {
    // one full FADC record of zeros; the caller overwrites it wholly
    const unsigned int length = sdet::Station::GetFADCTraceLength();
    // 768 bins of 25 time units make a trace of 19200.
    const double binSize = sdet::Station::GetFADCBinSize();
    for (const Gain gain : { eHighGain, eLowGain }) {
      // Each container is checked on its own, so a repeated call keeps existing traces with their
      // contents and adds only those lacking.
      if (!fFADCTrace[gain]->HasLabel(c))
        fFADCTrace[gain]->AddTrace(utl::TraceI(length, binSize, 0), c);
      if (!fFADCTraceD[gain]->HasLabel(c))
        fFADCTraceD[gain]->AddTrace(utl::TraceD(length, binSize, 0), c);
    }
  }

}
