/*
 * Converts a whole event between evt::Event and a record with one owned child for each part: raw
 * event, reconstructed and simulated shower, FEvent, SEvent and header. CopyIn creates children
 * only for the parts present, except the header, which it always stores. Fill and HandOver write
 * the parts back and differ only in the simulated shower; TakeBack returns that shower's profiles
 * after a HandOver. A record without a header gets one rebuilt from the other parts.
 */
#include <io/Event_ROOT.h>

#include <TClass.h>

#include <io/FEvent_ROOT.h>
#include <io/Header_ROOT.h>
#include <io/SEvent_ROOT.h>
#include <io/ShowerRecData_ROOT.h>
#include <io/ShowerSimData_ROOT.h>

#include <EventIO/KEMB/RawEventHeaders.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSimData.h>
#include <fevt/FEvent.h>
#include <fevt/Header.h>
#include <sevt/Header.h>
#include <sevt/SEvent.h>
#include <utl/ErrorLogger.h>
#include <utl/TimeStamp.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/WimbEvent.h>

#include <string>

ClassImp(io::Event_ROOT)
ClassDictionary(io::Event_ROOT)
{
  BaseClass(TObject);
  DataMember(fRawEvent, "");
  DataMember(fShowerRecData, "");
  DataMember(fShowerSimData, "");
  DataMember(fFEvent, "");
  DataMember(fSEvent, "");
  DataMember(fHeader, "");
}

namespace io {

  Event_ROOT::Event_ROOT() :
    fRawEvent(nullptr),
    fShowerRecData(nullptr),
    fShowerSimData(nullptr),
    fFEvent(nullptr),
    fSEvent(nullptr),
    fHeader(nullptr)
  { }


  Event_ROOT::Event_ROOT(const evt::Event* const event) :
    Event_ROOT()
  {
    CopyIn(*event);
  }


  Event_ROOT::~Event_ROOT()
  {
    DeleteParts();
  }


  Event_ROOT&
  Event_ROOT::operator=(const evt::Event& event)
  {
    // The old children go first because CopyIn overwrites the pointers without deleting what they
    // point to.
    DeleteParts();
    CopyIn(event);
    return *this;
  }


  // Each pointer is reset because CopyIn skips absent parts: after assigning an event without an
  // FEvent, a stale fFEvent would be deleted a second time.
  void
  Event_ROOT::DeleteParts()
  {
    delete fRawEvent;
    fRawEvent = nullptr;
    delete fShowerRecData;
    fShowerRecData = nullptr;
    delete fShowerSimData;
    fShowerSimData = nullptr;
    delete fFEvent;
    fFEvent = nullptr;
    delete fSEvent;
    fSEvent = nullptr;
    delete fHeader;
    fHeader = nullptr;
  }


  void
  Event_ROOT::CopyIn(const evt::Event& event)
  {
    if (event.HasRawEvent())
      fRawEvent = new NorixEvent(event.GetRawEvent());
    if (event.HasRecShower())
      fShowerRecData = new ShowerRecData_ROOT(&event.GetRecShower());
    if (event.HasSimShower())
      fShowerSimData = new ShowerSimData_ROOT(&event.GetSimShower());
    if (event.HasFEvent())
      fFEvent = new FEvent_ROOT(&event.GetFEvent());
    if (event.HasSEvent())
      fSEvent = new SEvent_ROOT(&event.GetSEvent());
    // Stored unconditionally, so a null header can only come from a record that was not made by
    // CopyIn, such as one read from a file.
    fHeader = new Header_ROOT(&event.GetHeader());
  }


  int
  Event_ROOT::Fill(evt::Event* const event)
    const
  {
    if (fShowerSimData) {
      event->MakeSimShower();
      fShowerSimData->Fill(&event->GetSimShower());
    }
    FillAllButSimShower(*event);
    return 0;
  }


  // Only the simulated shower is handed over; the other parts are filled just as in Fill.
  void
  Event_ROOT::HandOver(evt::Event& event)
  {
    if (fShowerSimData) {
      event.MakeSimShower();
      fShowerSimData->HandOver(event.GetSimShower());
    }
    FillAllButSimShower(event);
  }


  void
  Event_ROOT::TakeBack(evt::Event& spent)
  {
    if (fShowerSimData && spent.HasSimShower())
      fShowerSimData->TakeBack(spent.GetSimShower());
  }


  void
  Event_ROOT::FillAllButSimShower(evt::Event& event)
    const
  {
    if (fShowerRecData) {
      event.MakeRecShower();
      fShowerRecData->Fill(&event.GetRecShower());
    }
    if (fFEvent) {
      event.MakeFEvent();
      fFEvent->Fill(&event.GetFEvent());
    }
    if (fSEvent) {
      event.MakeSEvent();
      fSEvent->Fill(&event.GetSEvent());
    }
    if (fRawEvent) {
      event.MakeRawEvent();
      event.GetRawEvent() = *fRawEvent;
    }
    // The header comes last because RescueHeader reads the raw event, SEvent and FEvent that the
    // steps above have put into the event.
    if (fHeader)
      fHeader->Fill(&event.GetHeader());
    else
      RescueHeader(event);
  }


  // Takes the time from the first source whose GPS second is not zero: the raw event, then the
  // SEvent header, then the FEvent header. If the raw second is 0 and the SEvent has second
  // 900000000, the SEvent time is used, while the identifier is still the raw one, for instance
  // "sd_42". Without raw Sd data the fixed identifier set first remains.
  void
  Event_ROOT::RescueHeader(evt::Event& event)
  {
    evt::Header& header = event.GetHeader();
    header.SetId("v1r2_SdSimPreProd");

    if (event.HasRawEvent() && event.GetRawEvent().HasSd()) {
      const WimbEvent& sd = event.GetRawEvent().Sd();
      const utl::TimeStamp time = RawEventHeaders::GetT3Time(sd.T3);
      // the raw identifier stays even when the raw time is of no use
      header.SetId("sd_" + std::to_string(sd.Id));
      if (time.GetGPSSecond()) {
        LOG_INFO("Rescued old Vostrel data file using IoNorix::Sd");
        header.SetTime(time);
        return;
      }
    }

    if (event.HasSEvent()) {
      const utl::TimeStamp& time = event.GetSEvent().GetHeader().GetTime();
      if (time.GetGPSSecond()) {
        LOG_INFO("Rescued old Vostrel data file using sevt::Header");
        header.SetTime(time);
        return;
      }
    }

    if (event.HasFEvent()) {
      const utl::TimeStamp& time = event.GetFEvent().GetHeader().GetTime();
      if (time.GetGPSSecond()) {
        LOG_INFO("Rescued old Vostrel data file using fevt::Header");
        header.SetTime(time);
        return;
      }
    }

    // No part had a usable time, so the header gets a default-constructed one.
    header.SetTime(utl::TimeStamp());
  }

}
