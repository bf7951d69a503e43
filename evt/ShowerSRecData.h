/*
 * Gathers what the surface-detector reconstruction finds about one shower. Geometry,
 * lateral-distribution parameters, shower size, fit quality, energy and trigger results are plain
 * values, stored by the setters without checks or conversions. The lateral distribution itself,
 * the histogram, the rise time, the plane-front data and the footprint data are optional: each
 * needs its Make call before the getters can be used, and its Has call tells whether that has
 * happened. Nothing here derives one value from another, so code that changes one must also update
 * those that depend on it.
 */
#ifndef _evt_ShowerSRecData_h_
#define _evt_ShowerSRecData_h_

#include <evt/RiseTime1000.h>
#include <sevt/PlaneFrontRecData.h>
#include <sevt/SdFootprintData.h>
#include <utl/EqualBinning.h>
#include <utl/Histogram.h>
#include <utl/identity.h>
#include <utl/Point.h>
#include <utl/ShadowPtr.h>
#include <utl/TabulatedFunctionErrors.h>
#include <utl/ThrowOnZeroDereference.h>
#include <utl/TimeInterval.h>
#include <utl/TimeStamp.h>
#include <utl/Vector.h>

#include <vector>

namespace evt {

  /// Surface-detector reconstruction of a shower: geometry, lateral distribution, size and energy
  class ShowerSRecData {
  public:
    // The undefined type is -1 because 0 already stands for eS1000; a type left at zero would pass
    // for a real one, so the constructor sets eUndefined explicitly.
    enum ShowerSizeType : int {
      eUndefined = -1,
      eS1000 = 0,
      eS450 = 1,
      eN19 = 2
    };

    // stages the lateral-distribution reconstruction can reach, in order
    static constexpr double kBary = 1;
    // The fractions place variants within a stage, so compare with >= to ask whether a stage was
    // reached: stage >= kLDF holds for 4.1 and 5 but not for 3.1. Keep the values in doubles,
    // since 4.1 passed through a float comes back as about 4.0999999 and falls below
    // kLDFAndCurvature.
    static constexpr double kPlaneFitLinear = 2;
    static constexpr double kPlaneFitLinear2 = 2.1;
    static constexpr double kPlaneFit3d = 2.5;
    static constexpr double kLDFEstimate = 3;
    static constexpr double kLDFEstimateAndCurvature = 3.1;
    static constexpr double kLDF = 4;
    static constexpr double kLDFAndCurvature = 4.1;
    static constexpr double kLDFSilents = 4.2;
    static constexpr double kLDFSilentsAndCurvature = 4.3;
    static constexpr double kLDFGlobalFit = 4.4;
    static constexpr double kLDFBeta = 4.5;
    static constexpr double kLDFGamma = 4.6;
    static constexpr double kLDFLowerLimit = 5;

    typedef utl::Histogram<double, utl::EqualBinning, utl::identity> MPDHistogram;

    ShowerSRecData();

    // The getters below dereference the pointer without asking first, so call this when the
    // lateral distribution may not have been made. The other optional parts work alike.
    bool HasLDF() const { return fLDF; }
    utl::TabulatedFunctionErrors& GetLDF() { return *fLDF; }
    const utl::TabulatedFunctionErrors& GetLDF() const { return *fLDF; }
    void MakeLDF();

    const utl::Point& GetBarycenter() const { return fBarycenter; }
    // Independent of the seed barycenter further down; setting one leaves the other as it was.
    void SetBarycenter(const utl::Point& barycenter) { fBarycenter = barycenter; }

    const utl::Point& GetCorePosition() const { return fCore; }
    void SetCorePosition(const utl::Point& core) { fCore = core; }
    const utl::Vector& GetCoreError() const { return fCoreError; }
    void SetCoreError(const utl::Vector& error) { fCoreError = error; }
    double GetCorrelationXY() const { return fCorrelationXY; }
    void SetCorrelationXY(const double rho) { fCorrelationXY = rho; }

    const utl::TimeStamp& GetCoreTime() const { return fCoreTime; }
    const utl::TimeInterval& GetCoreTimeError() const { return fCoreTimeError; }
    // Stores the time with its error, so the two cannot come from different calls.
    void SetCoreTime(const utl::TimeStamp& coreTime, const utl::TimeInterval& coreTimeErr)
    { fCoreTime = coreTime; fCoreTimeError = coreTimeErr; }

    const utl::Vector& GetAxis() const { return fAxis; }
    void SetAxis(const utl::Vector& axis) { fAxis = axis; }

    double GetBeta() const { return fBeta; }
    double GetBetaError() const { return fBetaError; }
    // Leaves the systematic uncertainty alone, as that has its own setter; after a new fit, update
    // both or the old systematics stay beside the new beta.
    void SetBeta(const double beta, const double error) { fBeta = beta; fBetaError = error; }
    double GetBetaSystematics() const { return fBetaSystematics; }
    void SetBetaSystematics(const double systematics) { fBetaSystematics = systematics; }

    double GetGamma() const { return fGamma; }
    double GetGammaError() const { return fGammaError; }
    void SetGamma(const double gamma, const double error) { fGamma = gamma; fGammaError = error; }

    double GetNKGFermiMu() const { return fNKGFermiMu; }
    double GetNKGFermiTau() const { return fNKGFermiTau; }
    // The two parameters are set together and, unlike beta and gamma, are kept without errors.
    void SetNKGFermiParameters(const double mu, const double tau) { fNKGFermiMu = mu; fNKGFermiTau = tau; }

    double GetCurvature() const { return fCurvature; }
    double GetCurvatureError() const { return fCurvatureError; }
    void SetCurvature(const double curvature, const double error) { fCurvature = curvature; fCurvatureError = error; }

    double GetCurvatureOffset() const { return fCt0; }
    double GetCurvatureOffsetError() const { return fCt0Error; }
    // Not tied to SetCurvature: a new curvature leaves the earlier offset and its error in place.
    void SetCurvatureOffset(const double ct0, const double error) { fCt0 = ct0; fCt0Error = error; }

    ShowerSizeType GetShowerSizeType() const { return fShowerSizeType; }
    // Labels the size but converts nothing: changing eS1000 to eS450 leaves the stored number as
    // it is, so set type and size together.
    void SetShowerSizeType(const ShowerSizeType type) { fShowerSizeType = type; }
    double GetShowerSize() const { return fShowerSize; }
    double GetShowerSizeError() const { return fShowerSizeError; }
    // The type is not an argument here, so a size stored without a call to SetShowerSizeType still
    // reads as eUndefined. The systematic uncertainty is also set separately.
    void SetShowerSize(const double size, const double error) { fShowerSize = size; fShowerSizeError = error; }
    double GetShowerSizeSystematics() const { return fShowerSizeSystematics; }
    void SetShowerSizeSystematics(const double systematics) { fShowerSizeSystematics = systematics; }

    double GetLDFOptimumDistance() const { return fLDFOptimumDistance; }
    void SetLDFOptimumDistance(const double distance) { fLDFOptimumDistance = distance; }
    double GetLDFChi2() const { return fLDFChi2; }
    double GetLDFNdof() const { return fLDFNdof; }
    // Both numbers start at 0, so test the degrees of freedom before dividing: chi2 = 12 with ndof
    // = 8 gives 1.5, while an unfilled result would give 0 / 0.
    void SetLDFChi2(const double chi2, const double ndof) { fLDFChi2 = chi2; fLDFNdof = ndof; }
    double GetLDFLikelihood() const { return fLDFLikelihood; }
    void SetLDFLikelihood(const double likelihood) { fLDFLikelihood = likelihood; }

    double GetThetaError() const { return fThetaError; }
    void SetThetaError(const double error) { fThetaError = error; }
    double GetPhiError() const { return fPhiError; }
    void SetPhiError(const double error) { fPhiError = error; }
    double GetCorrelationThetaPhi() const { return fCorrelationThetaPhi; }
    void SetCorrelationThetaPhi(const double rho) { fCorrelationThetaPhi = rho; }
    double GetAngleChi2() const { return fAngleChi2; }
    double GetAngleNdof() const { return fAngleNdof; }
    // Belongs to the angular fit and is kept apart from the chi-square of the lateral
    // distribution, so the two can be judged separately.
    void SetAngleChi2(const double chi2, const double ndof) { fAngleChi2 = chi2; fAngleNdof = ndof; }

    double GetTimeResidualMean() const { return fTimeResidualMean; }
    void SetTimeResidualMean(const double mean) { fTimeResidualMean = mean; }
    double GetTimeResidualSpread() const { return fTimeResidualSpread; }
    void SetTimeResidualSpread(const double spread) { fTimeResidualSpread = spread; }

    double GetEnergy() const { return fEnergy; }
    double GetEnergyError() const { return fEnergyError; }
    void SetEnergy(const double energy, const double error) { fEnergy = energy; fEnergyError = error; }

    int GetNumberOfActiveStations() const { return fNumberOfActiveStations; }
    void SetNumberOfActiveStations(const int n) { fNumberOfActiveStations = n; }
    int GetT4Trigger() const { return fT4Trigger; }
    void SetT4Trigger(const int t4) { fT4Trigger = t4; }
    int GetT5Trigger() const { return fT5Trigger; }
    void SetT5Trigger(const int t5) { fT5Trigger = t5; }

    // Lets a caller change the list in place, while SetReconstructionSeed replaces it as a whole.
    // The list is empty until one of the two is used.
    std::vector<int>& GetReconstructionSeed() { return fReconstructionSeed; }
    const std::vector<int>& GetReconstructionSeed() const { return fReconstructionSeed; }
    void SetReconstructionSeed(const std::vector<int>& stations) { fReconstructionSeed = stations; }

    double GetLDFRecStage() const { return fLDFRecStage; }
    // Takes any number, not only the constants above. The starting value 0 lies below kBary, so it
    // reads as no stage reached.
    void SetLDFRecStage(const double stage) { fLDFRecStage = stage; }

    const utl::Vector& GetSeedAxis() const { return fSeedAxis; }
    // The seed axis is kept beside the axis read by GetAxis, so storing the final axis does not
    // overwrite it.
    void SetSeedAxis(const utl::Vector& axis) { fSeedAxis = axis; }
    const utl::Point& GetSeedBarycenter() const { return fSeedBarycenter; }
    void SetSeedBarycenter(const utl::Point& barycenter) { fSeedBarycenter = barycenter; }

    bool HasMPDHistogram() const { return fMPDHistogram; }
    MPDHistogram& GetMPDHistogram() { return *fMPDHistogram; }
    const MPDHistogram& GetMPDHistogram() const { return *fMPDHistogram; }
    // Takes the binning as arguments because the histogram is built with its range already fixed;
    // another binning needs another call, which starts a new histogram.
    void MakeMPDHistogram(const unsigned int nBins, const double start, const double stop);

    int GetBadPeriodId() const { return fBadPeriodId; }
    void SetBadPeriodId(const int id) { fBadPeriodId = id; }

    // Tells only that the object was made. A fresh RiseTime1000 holds nothing but zeros, so this
    // does not show that a fit has filled it.
    bool HasRiseTime1000() const { return fRiseTime1000; }
    RiseTime1000& GetRiseTime1000() { return *fRiseTime1000; }
    const RiseTime1000& GetRiseTime1000() const { return *fRiseTime1000; }
    void MakeRiseTime1000();

    bool HasPlaneFrontRecData() const { return fPlaneFrontRecData; }
    sevt::PlaneFrontRecData& GetPlaneFrontRecData() { return *fPlaneFrontRecData; }
    const sevt::PlaneFrontRecData& GetPlaneFrontRecData() const { return *fPlaneFrontRecData; }
    void MakePlaneFrontRecData();

    bool HasFootprintData() const { return fFootprintData; }
    sevt::SdFootprintData& GetFootprintData() { return *fFootprintData; }
    const sevt::SdFootprintData& GetFootprintData() const { return *fFootprintData; }
    void MakeFootprintData();

  private:
    // The optional parts are held through pointers, so that an absent part can be told from one
    // that exists but is still empty.
    utl::ShadowPtr<utl::TabulatedFunctionErrors, utl::ThrowOnZeroDereference> fLDF;
    utl::Point fBarycenter;
    utl::Point fCore;
    utl::Vector fCoreError;
    // A number added to this class must also go into the constructor's list, or it holds an
    // indeterminate value until its setter runs.
    double fCorrelationXY;
    utl::TimeStamp fCoreTime;
    utl::TimeInterval fCoreTimeError;
    utl::Vector fAxis;
    double fBeta;
    double fBetaError;
    double fBetaSystematics;
    double fGamma;
    double fGammaError;
    double fNKGFermiMu;
    double fNKGFermiTau;
    double fCurvature;
    double fCurvatureError;
    // Read and written under the name CurvatureOffset.
    double fCt0;
    double fCt0Error;
    ShowerSizeType fShowerSizeType;
    double fShowerSize;
    double fShowerSizeError;
    double fShowerSizeSystematics;
    double fLDFOptimumDistance;
    double fLDFChi2;
    double fLDFNdof;
    double fLDFLikelihood;
    double fThetaError;
    double fPhiError;
    double fCorrelationThetaPhi;
    double fAngleChi2;
    double fAngleNdof;
    double fTimeResidualMean;
    double fTimeResidualSpread;
    double fEnergy;
    double fEnergyError;
    int fNumberOfActiveStations;
    int fT4Trigger;
    int fT5Trigger;
    std::vector<int> fReconstructionSeed;
    double fLDFRecStage;
    utl::Vector fSeedAxis;
    utl::Point fSeedBarycenter;
    utl::ShadowPtr<MPDHistogram, utl::ThrowOnZeroDereference> fMPDHistogram;
    int fBadPeriodId;
    utl::ShadowPtr<RiseTime1000, utl::ThrowOnZeroDereference> fRiseTime1000;
    utl::ShadowPtr<sevt::PlaneFrontRecData, utl::ThrowOnZeroDereference> fPlaneFrontRecData;
    utl::ShadowPtr<sevt::SdFootprintData, utl::ThrowOnZeroDereference> fFootprintData;
  };

}

#endif
