/*
 * Stores the fluorescence reconstruction of a shower as a ROOT record that owns child records for
 * profiles, fits and geometry. The converting constructor passes the framework object to CopyIn,
 * which creates the children, and Fill later rebuilds the framework part from them. A null child
 * pointer means that the part was absent, and this convention links the default constructor,
 * CopyIn, Fill and the destructor. Uncertainties are kept in maps by type, next to separate
 * scalars for the total errors, and the order of calls in Fill settles which of the two counts.
 */
#include <io/ShowerFRecData_ROOT.h>

#include <EventIO/Shower/ShowerRecordTools.h>
#include <io/GaisserHillasParameters_ROOT.h>
#include <io/MultipleGaisserHillasParameters_ROOT.h>
#include <io/Point_ROOT.h>
#include <io/TabulatedFunctionErrors_ROOT.h>
#include <io/TabulatedFunction_ROOT.h>
#include <io/Vector_ROOT.h>

#include <evt/ShowerFRecData.h>
#include <utl/TimeInterval.h>

#include <TClass.h>

#include <memory>

ClassImp(io::ShowerFRecData_ROOT)
ClassDictionary(io::ShowerFRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fEmEnergy, "");
  DataMember(fEmEnergyError, "");
  DataMember(fTotalEnergy, "");
  DataMember(fTotalEnergyError, "");
  DataMember(fEnergyCutoff, "");
  DataMember(fEmEnergyErrors, "");
  DataMember(fTotalEnergyErrors, "");
  DataMember(fXmaxErrors, "");
  DataMember(fAxis, "");
  DataMember(fAxisError, "");
  DataMember(fCore, "");
  DataMember(fCoreError, "");
  DataMember(fCoreTime_GPSSecond, "");
  DataMember(fCoreTime_GPSNanoSecond, "");
  DataMember(fCoreTimeError, "");
  DataMember(fEnergyDeposit, "");
  DataMember(fLongitudinalProfile, "");
  DataMember(fFluorescencePhotons, "");
  DataMember(fCherenkovPhotons, "");
  DataMember(fGHParameters, "");
  DataMember(fMultipleGHParameters, "");
  DataMember(fCorrelationXY, "");
  DataMember(fCorrelationThetaPhi, "");
  DataMember(fSDTimeResidual, "");
  DataMember(fStationIds, "");
}

namespace io {

  typedef ShowerRecordTools Tools;

  namespace {

    // The same iterator type serves the total energy, electromagnetic energy and Xmax
    // uncertainties, so one helper can copy all three.
    typedef evt::ShowerFRecData::UncertaintyIterator UncertaintyIterator;

    // Each element is a pair of uncertainty type and value. A type already in the map is
    // overwritten, and an empty range leaves the map as it was.
    void
    CopyUncertainties(UncertaintyIterator it, const UncertaintyIterator end, std::map<int, double>& stored)
    {
      for (; it != end; ++it)
        stored[it->first] = it->second;
    }

    /// Calls (frec.*set)(value, type) for each stored uncertainty, by ascending type.
    void
    RestoreUncertainties(const std::map<int, double>& stored, evt::ShowerFRecData& frec,
                         void (evt::ShowerFRecData::*set)(double, evt::ShowerFRecData::EUncertaintyType))
    {
      // The map's int key is cast back to the enum, so the numeric values of EUncertaintyType are
      // part of the file format.
      for (const auto& entry : stored)
        (frec.*set)(entry.second, evt::ShowerFRecData::EUncertaintyType(entry.first));
    }

  }


  // The null pointers are essential: the destructor runs over each of them even if CopyIn stops
  // early, and Fill takes null as an absent part.
  ShowerFRecData_ROOT::ShowerFRecData_ROOT() :
    fEmEnergy(0), fEmEnergyError(0),
    fTotalEnergy(0), fTotalEnergyError(0),
    fEnergyCutoff(0),
    fAxis(nullptr), fAxisError(nullptr), fCore(nullptr), fCoreError(nullptr),
    fCoreTime_GPSSecond(0), fCoreTime_GPSNanoSecond(0), fCoreTimeError(0),
    fEnergyDeposit(nullptr), fLongitudinalProfile(nullptr),
    fFluorescencePhotons(nullptr), fCherenkovPhotons(nullptr),
    fGHParameters(nullptr), fMultipleGHParameters(nullptr),
    fCorrelationXY(0), fCorrelationThetaPhi(0), fSDTimeResidual(0)
  { }


  // Delegating to the default constructor makes the destructor release
  // the records made so far when a framework call fails halfway.
  ShowerFRecData_ROOT::ShowerFRecData_ROOT(const evt::ShowerFRecData* const frec) :
    ShowerFRecData_ROOT()
  {
    // The pointer is dereferenced without a check, so frec must not be null.
    CopyIn(*frec);
  }


  // The record owns its ten children. A new pointer member needs a line here as well as a null in
  // the default constructor.
  ShowerFRecData_ROOT::~ShowerFRecData_ROOT()
  {
    Tools::Delete(fAxis);
    Tools::Delete(fAxisError);
    Tools::Delete(fCore);
    Tools::Delete(fCoreError);
    Tools::Delete(fEnergyDeposit);
    Tools::Delete(fLongitudinalProfile);
    Tools::Delete(fFluorescencePhotons);
    Tools::Delete(fCherenkovPhotons);
    Tools::Delete(fGHParameters);
    Tools::Delete(fMultipleGHParameters);
  }


  // Meant for a record whose pointers are still null. The assignments don't release earlier
  // children, so a second call on the same record would leak them.
  void
  ShowerFRecData_ROOT::CopyIn(const evt::ShowerFRecData& f)
  {
    // Optional parts are asked for before they are fetched, and a missing one simply leaves its
    // pointer null.
    if (f.HasEnergyDeposit())
      fEnergyDeposit = new TabulatedFunctionErrors_ROOT(&f.GetEnergyDeposit());
    if (f.HasLongitudinalProfile())
      fLongitudinalProfile = new TabulatedFunctionErrors_ROOT(&f.GetLongitudinalProfile());
    if (f.HasGHParameters())
      fGHParameters = new GaisserHillasParameters_ROOT(&f.GetGHParameters());
    if (f.HasMultipleGHParameters())
      fMultipleGHParameters = new MultipleGaisserHillasParameters_ROOT(&f.GetMultipleGHParameters());
    if (f.HasFluorescencePhotons())
      fFluorescencePhotons = new TabulatedFunctionErrors_ROOT(&f.GetFluorescencePhotons());
    if (f.HasCherenkovPhotons())
      fCherenkovPhotons = new TabulatedFunction_ROOT(&f.GetCherenkovPhotons());

    // Axis, core and their errors are copied without a presence test, unlike the parts above, so a
    // completed CopyIn leaves these four pointers set.
    fAxis = new Vector_ROOT(&f.GetAxis());
    fAxisError = new Vector_ROOT(&f.GetAxisError());
    fCore = new Point_ROOT(&f.GetCorePosition());
    fCoreError = new Vector_ROOT(&f.GetCoreError());

    // The time is split into seconds and nanoseconds to keep its precision. A GPS second of 1e9 is
    // 1e18 ns, well above 2^53 (about 9e15), up to which a double holds every whole number.
    fCoreTime_GPSSecond = Tools::GetSecond(f.GetCoreTime());
    fCoreTime_GPSNanoSecond = Tools::GetNanosecond(f.GetCoreTime());
    fCoreTimeError = f.GetCoreTimeError().GetInterval();

    fEmEnergy = f.GetEmEnergy();
    // Only the total error has its own scalar. The map copied below may hold an eTotal entry as
    // well.
    fEmEnergyError = f.GetEmEnergyError(evt::ShowerFRecData::eTotal);
    fTotalEnergy = f.GetTotalEnergy();
    fTotalEnergyError = f.GetTotalEnergyError(evt::ShowerFRecData::eTotal);
    fEnergyCutoff = f.GetEnergyCutoff();

    // The full sets of uncertainties by type, from which Fill restores more than the total errors.
    CopyUncertainties(f.GetTotalEnergyErrorsBegin(), f.GetTotalEnergyErrorsEnd(), fTotalEnergyErrors);
    CopyUncertainties(f.GetEmEnergyErrorsBegin(), f.GetEmEnergyErrorsEnd(), fEmEnergyErrors);
    CopyUncertainties(f.GetXmaxErrorsBegin(), f.GetXmaxErrorsEnd(), fXmaxErrors);

    fCorrelationXY = f.GetCorrelationXY();
    fCorrelationThetaPhi = f.GetCorrelationThetaPhi();
    fSDTimeResidual = f.GetSDTimeResidual();
    // Both iterators must come from the same container, so this relies on GetStationIds referring
    // to one list on both calls.
    fStationIds.assign(f.GetStationIds().begin(), f.GetStationIds().end());
  }


  // Rebuilds the framework part: the optional children first, then geometry, time, uncertainties
  // and energies. The Make calls are not preceded by a Has test, so this is written for a part
  // that doesn't have those children yet. The record itself is not changed and can fill several
  // parts.
  int
  ShowerFRecData_ROOT::Fill(evt::ShowerFRecData* const f)
    const
  {
    // The part has to be made before its getter can supply an object to fill. The same pair of
    // steps follows for the other three tables.
    if (fEnergyDeposit) {
      f->MakeEnergyDeposit();
      fEnergyDeposit->Fill(&f->GetEnergyDeposit());
    }
    if (fLongitudinalProfile) {
      f->MakeLongitudinalProfile();
      fLongitudinalProfile->Fill(&f->GetLongitudinalProfile());
    }
    if (fFluorescencePhotons) {
      f->MakeFluorescencePhotons();
      fFluorescencePhotons->Fill(&f->GetFluorescencePhotons());
    }
    if (fCherenkovPhotons) {
      f->MakeCherenkovPhotons();
      fCherenkovPhotons->Fill(&f->GetCherenkovPhotons());
    }

    if (fGHParameters) {
      // The stored form decides the class of the fit, so the object is built first and then passed
      // on by reference. The unique_ptr owns it in the meantime and deletes it when this block
      // ends, also if MakeGHParameters throws.
      evt::VGaisserHillasParameter* made = nullptr;
      fGHParameters->Fill(&made);
      const std::unique_ptr<evt::VGaisserHillasParameter> fit(made);
      f->MakeGHParameters(*fit);
    }
    if (fMultipleGHParameters)
      fMultipleGHParameters->Fill(&f->GetMultipleGHParameters());

    // a record without them (never written so) leaves the part's values
    if (fAxis)
      f->SetAxis(Tools::MakeVector(*fAxis));
    if (fAxisError)
      f->SetAxisError(Tools::MakeVector(*fAxisError));
    if (fCore)
      f->SetCorePosition(Tools::MakePoint(*fCore));
    if (fCoreError)
      f->SetCoreError(Tools::MakeVector(*fCoreError));

    // Set without a condition, because the time is held in plain numbers that have no absent
    // state; a default record gives second 0 and nanosecond 0.
    f->SetCoreTime(Tools::MakeTime(fCoreTime_GPSSecond, fCoreTime_GPSNanoSecond),
                   utl::TimeInterval(fCoreTimeError));

    // The member pointer selects the setter, and with it the quantity whose uncertainties are
    // restored. An empty map makes no calls.
    RestoreUncertainties(fTotalEnergyErrors, *f, &evt::ShowerFRecData::SetTotalEnergyError);
    RestoreUncertainties(fEmEnergyErrors, *f, &evt::ShowerFRecData::SetEmEnergyError);
    RestoreUncertainties(fXmaxErrors, *f, &evt::ShowerFRecData::SetXmaxError);

    // after the maps: the scalar total errors decide the eTotal entries
    f->SetEmEnergy(fEmEnergy, fEmEnergyError, evt::ShowerFRecData::eTotal);
    // If the map held 3e17 under eTotal and the scalar is 2e17, the part ends up with 2e17. Moving
    // this call above the maps would reverse that.
    f->SetTotalEnergy(fTotalEnergy, fTotalEnergyError, evt::ShowerFRecData::eTotal);
    f->SetEnergyCutoff(fEnergyCutoff);
    f->SetCorrelationXY(fCorrelationXY);
    f->SetCorrelationThetaPhi(fCorrelationThetaPhi);
    f->SetSDTimeResidual(fSDTimeResidual);

    // Ids pass through 16 bits, so the largest that can come back is 65535. The ids already in the
    // part are not cleared first.
    for (const UShort_t id : fStationIds)
      f->AddStationId(id);
    return 0;
  }

}
