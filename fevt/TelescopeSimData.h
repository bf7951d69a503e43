/*
 * Holds the simulation results of one telescope, from photon traces and the photon list to trigger
 * counts. Photon traces form a map from light source to a set of labelled traces; looping over the
 * sources and then over each source's traces reaches them all. The distance and ray-traced traces
 * are optional and follow Make, then Get, with Has as the test. Counts and times are stored as
 * callers set them and are not derived from the traces or photons.
 */
#ifndef _fevt_TelescopeSimData_h_
#define _fevt_TelescopeSimData_h_

#include <fevt/FdConstants.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/MultiTrace.h>
#include <utl/Photon.h>
#include <utl/ShadowPtr.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeStamp.h>
#include <utl/Trace.h>
#include <utl/Vector.h>

#include <list>
#include <map>
#include <string>

namespace fevt {

  /**
    What the detector simulation made of one telescope: per light source a
    set of photon traces told apart by an integer label, the shower's
    distance trace, trigger counts and the photons that reached the camera.
  */
  class TelescopeSimData {
  public:
    // Holds a trace set as soon as it is constructed, which lets MakePhotonTrace() use a new map
    // entry at once.
    typedef utl::InitializedShadowPtr<utl::MultiTraceD, utl::ThrowOnZeroDereference> PhotonTraceSetPtr;
    // Sorted by the value of the light source, so loops over sources do not follow the order in
    // which traces were made.
    typedef std::map<FdConstants::LightSource, PhotonTraceSetPtr> PhotonTraceSourceContainer;
    typedef PhotonTraceSourceContainer::const_iterator ConstPhotonTraceSourceIterator;
    typedef utl::MultiTraceD::ConstIterator ConstPhotonTraceIterator;
    typedef std::list<utl::Photon> PhotonList;

    TelescopeSimData();

    utl::TimeStamp GetPhotonsStartTime() const { return fTraceStartTime; }
    void SetPhotonsStartTime(const utl::TimeStamp& time) { fTraceStartTime = time; }

    int GetNumberOfPhotonBins() const { return fNumberOfPhotonBins; }
    void SetNumberOfPhotonBins(const int n) { fNumberOfPhotonBins = n; }

    // Gives pairs: first is the light source, second points to its trace set. A source appears
    // once MakePhotonTrace() was called for it.
    ConstPhotonTraceSourceIterator PhotonTracesSourceBegin() const { return fPhotonTraces.begin(); }
    ConstPhotonTraceSourceIterator PhotonTracesSourceEnd() const { return fPhotonTraces.end(); }
    /// The labelled photon traces of one source; empty for a source without traces
    ConstPhotonTraceIterator PhotonTracesBegin(const FdConstants::LightSource source) const;
    // Use the same source as for PhotonTracesBegin(), since each source has its own set.
    ConstPhotonTraceIterator PhotonTracesEnd(const FdConstants::LightSource source) const;
    /// A photon trace of size zero samples with the binning under source and label
    void MakePhotonTrace(const FdConstants::LightSource source, const int label,
                         const unsigned int size, const double binning);
    // False both for an unknown source and for an unknown label; asking adds no entry for the
    // source.
    bool HasPhotonTrace(const FdConstants::LightSource source, const int label) const;
    // Throws utl::NonExistentComponentException for a source without traces; a missing label is
    // left to the trace set's own lookup.
    utl::TraceD& GetPhotonTrace(const FdConstants::LightSource source, const int label);
    const utl::TraceD& GetPhotonTrace(const FdConstants::LightSource source, const int label) const;

    bool HasDistanceTrace() const { return fDistanceTrace; }
    utl::TraceD& GetDistanceTrace() { return *fDistanceTrace; }
    const utl::TraceD& GetDistanceTrace() const { return *fDistanceTrace; }
    // Calling it again replaces the trace with one of zeros, so values filled in before are lost.
    void MakeDistanceTrace(const unsigned int size, const double binning);

    bool HasRayTracedPhotonTrace() const { return fRayTracedPhotonTrace; }
    utl::TraceI& GetRayTracedPhotonTrace() { return *fRayTracedPhotonTrace; }
    const utl::TraceI& GetRayTracedPhotonTrace() const { return *fRayTracedPhotonTrace; }
    void MakeRayTracedPhotonTrace(const unsigned int size, const double binning);

    // Not a computed sum: with 12 set as from the shower and 3 as from background, this still
    // returns what SetNumberOfFltPixels() was given, or 0.
    int GetNumberOfFltPixels() const { return fNFltPixels; }
    void SetNumberOfFltPixels(const int n) { fNFltPixels = n; }
    int GetNumberOfFltPixelsFromShower() const { return fNFltPixelsFromShower; }
    void SetNumberOfFltPixelsFromShower(const int n) { fNFltPixelsFromShower = n; }
    int GetNumberOfFltPixelsFromBackground() const { return fNFltPixelsFromBackground; }
    void SetNumberOfFltPixelsFromBackground(const int n) { fNFltPixelsFromBackground = n; }
    int GetNumberOfPixelsWithShowerPhotons() const { return fNPixelWithShowerLight; }
    void SetNumberOfPixelsWithShowerPhotons(const int n) { fNPixelWithShowerLight = n; }
    int GetNumberOfReadOutPixels() const { return fNReadOutPixels; }
    void SetNumberOfReadOutPixels(const int n) { fNReadOutPixels = n; }
    int GetSltTriggerTime() const { return fSltTriggerTime; }
    void SetSltTriggerTime(const int time) { fSltTriggerTime = time; }
    // Kept apart from the trigger time; neither getter combines the two.
    int GetSltTimeShift() const { return fSltTimeShift; }
    void SetSltTimeShift(const int shift) { fSltTimeShift = shift; }

    // Callers fill the list through this reference; there is no separate method to add a photon.
    PhotonList& GetPhotons() { return fPhotons; }
    const PhotonList& GetPhotons() const { return fPhotons; }

    // The two signature strings are independent; setting one does not update the other.
    const std::string& GetConfigSignatureStr() const { return fConfigSignatureStr; }
    void SetConfigSignatureStr(const std::string& signature) { fConfigSignatureStr = signature; }
    const std::string& GetConfigSignature() const { return fConfigSignature; }
    void SetConfigSignature(const std::string& signature) { fConfigSignature = signature; }

  private:
    // May return the empty set shared by all objects of this class, so nothing may be written
    // through it. GetPhotonTrace(), whose result can be writable, does its own lookup instead.
    const utl::MultiTraceD& GetPhotonTraces(const FdConstants::LightSource source) const;

    utl::TimeStamp fTraceStartTime;
    int fNumberOfPhotonBins;
    PhotonTraceSourceContainer fPhotonTraces;
    utl::ShadowPtr<utl::TraceD, utl::ThrowOnZeroDereference> fDistanceTrace;
    utl::ShadowPtr<utl::TraceI, utl::ThrowOnZeroDereference> fRayTracedPhotonTrace;
    int fNFltPixels;
    int fNFltPixelsFromShower;
    int fNFltPixelsFromBackground;
    int fNPixelWithShowerLight;
    int fNReadOutPixels;
    int fSltTriggerTime;
    int fSltTimeShift;
    PhotonList fPhotons;
    std::string fConfigSignatureStr;
    std::string fConfigSignature;
  };

}

#endif
