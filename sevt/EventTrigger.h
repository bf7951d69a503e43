/*
 * Holds the central trigger's data of one event as plain values, stored unchecked by the setters
 * and returned as copies. Only the sender is interpreted: IsFD examines it at each call, so its
 * answer follows the latest SetSender.
 */
#ifndef _sevt_EventTrigger_h_
#define _sevt_EventTrigger_h_

#include <utl/TimeStamp.h>

#include <string>

namespace sevt {

  /// The central (T3) trigger of a surface-detector event
  class EventTrigger {
  public:
    // The strings start empty, so IsFD is false until a sender is set.
    EventTrigger() : fTriggerId(0), fPreviousId(0), fNumberOfStations(0), fSDPAngle(0) { }

    unsigned int GetId() const { return fTriggerId; }
    void SetId(const unsigned int id) { fTriggerId = id; }

    unsigned int GetPreviousId() const { return fPreviousId; }
    void SetPreviousId(const unsigned int id) { fPreviousId = id; }

    unsigned int GetNumberOfStations() const { return fNumberOfStations; }
    void SetNumberOfStations(const unsigned int n) { fNumberOfStations = n; }

    utl::TimeStamp GetTime() const { return fTime; }
    void SetTime(const utl::TimeStamp& time) { fTime = time; }

    std::string GetSender() const { return fSender; }
    void SetSender(const std::string& sender) { fSender = sender; }

    std::string GetAlgorithm() const { return fAlgorithm; }
    void SetAlgorithm(const std::string& algorithm) { fAlgorithm = algorithm; }

    double GetSDPAngle() const { return fSDPAngle; }
    void SetSDPAngle(const double angle) { fSDPAngle = angle; }

    /// Whether the trigger came from a fluorescence eye rather than the array
    bool IsFD() const;

  private:
    unsigned int fTriggerId;
    unsigned int fPreviousId;
    unsigned int fNumberOfStations;
    utl::TimeStamp fTime;
    // IsFD compares the first two characters, case included: "FD1" matches, "fd1" and "F" do not.
    std::string fSender;
    std::string fAlgorithm;
    double fSDPAngle;
  };

}

#endif
