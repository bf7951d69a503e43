/*
 * Keeps the trigger's decision, class, time and plane estimate apart from the reconstruction's own
 * results, as values that are set and read without any check between them.
 */
#ifndef _fevt_EyeTriggerData_h_
#define _fevt_EyeTriggerData_h_

#include <utl/TimeStamp.h>

#include <string>

namespace fevt {

  /// The eye's third-level trigger (T3) and its estimate of the shower-detector plane
  class EyeTriggerData {
  public:
    // The class string starts empty and the time default-constructed. Zero angles are also what an
    // unset plane shows, so they do not prove that an estimate was made.
    EyeTriggerData() :
      fT3Accepted(false), fT3SDPTheta(0), fT3SDPPhi(0), fT3NPixels(0), fT3AzimuthAtGround(0) { }

    bool IsT3Accepted() const { return fT3Accepted; }
    void SetT3Accepted(const bool accepted) { fT3Accepted = accepted; }

    std::string GetT3Class() const { return fT3Class; }
    void SetT3Class(const std::string& t3Class) { fT3Class = t3Class; }

    const utl::TimeStamp& GetT3Time() const { return fT3Time; }
    void SetT3Time(const utl::TimeStamp& time) { fT3Time = time; }

    double GetT3SDPTheta() const { return fT3SDPTheta; }
    double GetT3SDPPhi() const { return fT3SDPPhi; }
    double GetT3AzimuthAtGround() const { return fT3AzimuthAtGround; }
    // Sets the three angles in one call so that they come from the same estimate; all are doubles,
    // so a swapped order compiles unnoticed.
    void SetT3SDP(const double theta, const double phi, const double azimuthAtGround)
    { fT3SDPTheta = theta; fT3SDPPhi = phi; fT3AzimuthAtGround = azimuthAtGround; }

    unsigned int GetT3NPixels() const { return fT3NPixels; }
    void SetT3NPixels(const unsigned int n) { fT3NPixels = n; }

  private:
    bool fT3Accepted;
    std::string fT3Class;
    utl::TimeStamp fT3Time;
    double fT3SDPTheta;
    double fT3SDPPhi;
    unsigned int fT3NPixels;
    double fT3AzimuthAtGround;
  };

}

#endif
