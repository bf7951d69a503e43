/*
 * Copies an event trigger to and from a ROOT record. The time is kept as seconds and nanoseconds,
 * which SdRecordTools splits and joins, and the sender and algorithm texts pass through ToText on
 * writing and FromText on reading.
 */
#include <io/EventTrigger_ROOT.h>

#include <EventIO/VostrelSd/SdRecordTools.h>

#include <sevt/EventTrigger.h>

#include <TClass.h>

#include <cstring>
#include <string>

ClassImp(io::EventTrigger_ROOT)
ClassDictionary(io::EventTrigger_ROOT)
{
  BaseClass(TObject);
  DataMember(fTriggerId, "");
  DataMember(fPreviousId, "");
  DataMember(fNumberOfStations, "# stations in trig");
  DataMember(fTime_GPSSecond, "");
  DataMember(fTime_GPSNano, "");
  DataMember(fSender, "");
  DataMember(fAlgorithm, "");
  DataMember(fSDPAngle, "");
}

namespace io {

  namespace {

    // A stored text keeps every character, zeros included; the framework
    // gets it up to the first zero.
    TString
    ToText(const std::string& s)
    {
      // The explicit length keeps embedded zeros; from the pointer alone, TString would stop at
      // the first one.
      return TString(s.data(), s.size());
    }

    std::string
    FromText(const TString& text)
    {
      const char* const data = text.Data();
      // The search for a zero is bounded by the stored length. A text of five characters "ab",
      // zero, "cd" gives "ab", and a text without a zero comes back whole.
      return std::string(data, strnlen(data, text.Length()));
    }

  }


  // The two texts are not listed because a TString starts out empty.
  EventTrigger_ROOT::EventTrigger_ROOT() :
    fTriggerId(0),
    fPreviousId(0),
    fNumberOfStations(0),
    fTime_GPSSecond(0),
    fTime_GPSNano(0),
    fSDPAngle(0)
  { }


  EventTrigger_ROOT::EventTrigger_ROOT(const sevt::EventTrigger* const trigger) :
    fTriggerId(trigger->GetId()),
    fPreviousId(trigger->GetPreviousId()),
    fNumberOfStations(trigger->GetNumberOfStations()),
    fTime_GPSSecond(SdRecordTools::GetSecond(trigger->GetTime())),
    fTime_GPSNano(SdRecordTools::GetNanosecond(trigger->GetTime())),
    fSender(ToText(trigger->GetSender())),
    fAlgorithm(ToText(trigger->GetAlgorithm())),
    fSDPAngle(trigger->GetSDPAngle())
  { }


  int
  EventTrigger_ROOT::Fill(sevt::EventTrigger* const trigger)
    const
  {
    trigger->SetId(fTriggerId);
    trigger->SetPreviousId(fPreviousId);
    trigger->SetNumberOfStations(fNumberOfStations);
    trigger->SetSender(FromText(fSender));
    trigger->SetAlgorithm(FromText(fAlgorithm));
    trigger->SetSDPAngle(fSDPAngle);
    trigger->SetTime(SdRecordTools::MakeTime(fTime_GPSSecond, fTime_GPSNano));
    return 0;
  }

}
