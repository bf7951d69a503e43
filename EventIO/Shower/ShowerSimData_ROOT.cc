/*
 * Converts a simulated shower between the framework's evt::ShowerSimData and a record that ROOT
 * can store. The constructor copies a shower in through CopyIn; Fill and HandOver write it back,
 * sharing FillAllButProfiles and differing only in how the longitudinal profiles travel. TakeBack
 * is the return path for profiles given out by HandOver. Two static tables pair the pointer
 * members with the shower's types and methods, and the loops over them replace a separate branch
 * for each member. A null pointer member means that the shower had no such part.
 */
#include <io/ShowerSimData_ROOT.h>

#include <EventIO/Shower/ShowerRecordTools.h>
#include <io/GaisserHillasParameters_ROOT.h>
#include <io/LaserData_ROOT.h>
#include <io/MultiTabulatedFunction_ROOT.h>
#include <io/Point_ROOT.h>
#include <io/TIntNumber.h>
#include <io/TabulatedFunction_ROOT.h>
#include <io/Vector_ROOT.h>

#include <evt/LaserData.h>
#include <evt/ShowerSimData.h>
#include <utl/TabulatedFunction.h>

#include <TClass.h>
#include <TMap.h>

#include <memory>
#include <string>

ClassImp(io::ShowerSimData_ROOT)
ClassDictionary(io::ShowerSimData_ROOT)
{
  BaseClass(TObject);
  DataMember(fPrimaryType, "");
  DataMember(fEnergy, "");
  DataMember(fMuonNumber, "");
  DataMember(fMuonWeightScale, "");
  DataMember(fCalorimetricEnergy, "");
  DataMember(fAzimuth, "");
  DataMember(fZenith, "");
  DataMember(fEnergyCutoff, "");
  DataMember(fEnergyCutoffMuon, "");
  DataMember(fMinRadiusCut, "");
  DataMember(fMaxRadiusCut, "");
  DataMember(fShowerNumber, "");
  DataMember(fShowerRunId, "");
  DataMember(fXfirst, "");
  DataMember(fPosition, "");
  DataMember(fDirection, "");
  DataMember(fTimeStamp_s, "");
  DataMember(fTimeStamp_ns, "");
  DataMember(fLongitudinalProfile, "");
  DataMember(fLongitudinalMuonProfile, "");
  DataMember(fLongitudinalGammaProfile, "");
  DataMember(fLongitudinalElectronProfile, "");
  DataMember(fLongitudinalMuonProdProfile, "");
  DataMember(fdEdX, "");
  DataMember(fFluorescencePhotons, "");
  DataMember(fCherenkovPhotons, "");
  DataMember(fCherenkovBeamPhotons, "");
  DataMember(fCherenkovBeamProductionPhotons, "");
  DataMember(fGHParameters, "");
  DataMember(fLaserData, "");
}

namespace io {

  typedef ShowerRecordTools Tools;
  typedef evt::ShowerSimData Sim;

  namespace {

    /// The stored profiles and the profile type each holds, in stored order.
    struct Profile {
      // A pointer to member names no particular record, so one table serves them all:
      // this->*p.fMember picks the field of the record at hand.
      TabulatedFunction_ROOT* ShowerSimData_ROOT::* fMember;
      Sim::ProfileType fType;
    };

    /// A photon set: its member and the shower's operations on it.
    struct PhotonSet {
      MultiTabulatedFunction_ROOT* ShowerSimData_ROOT::* fMember;
      // The two iterators bound a half-open range, so equal ones mean that the shower has no
      // photons in this set.
      Sim::ConstPhotonIterator (Sim::*fBegin)() const;
      Sim::ConstPhotonIterator (Sim::*fEnd)() const;
      void (Sim::*fAdd)(const utl::TabulatedFunction&, int);
    };

    /// A function as the library builds it from stored points.
    utl::TabulatedFunction MakeEmptyFunction() { return utl::TabulatedFunction(1, 0.001); }

    /// Adds each stored function of a label map under its wavelength;
    /// the walk ends at the first key that is not a label.
    void
    FillPhotons(const TMap* const map, evt::ShowerSimData& sim,
                void (evt::ShowerSimData::*add)(const utl::TabulatedFunction&, int))
    {
      if (!map)
        return;
      // Iterating over a TMap yields its keys; the value belonging to each has to be looked up
      // with GetValue.
      TIter next(map);
      while (const TObject* const key = next()) {
        const TIntNumber* const wavelength = dynamic_cast<const TIntNumber*>(key);
        if (!wavelength)
          return;
        // a value of another kind only a damaged file holds
        const TabulatedFunction_ROOT* const record = dynamic_cast<const TabulatedFunction_ROOT*>(map->GetValue(key));
        // Only this wavelength is dropped and the walk goes on, whereas a key of the wrong type
        // ends it.
        if (!record)
          continue;
        // Each wavelength starts from a function of its own, so no points carry over from the one
        // before.
        utl::TabulatedFunction photons = MakeEmptyFunction();
        record->Fill(&photons);
        (sim.*add)(photons, wavelength->GetNumber());
      }
    }

  }


  // The tables name private members, so they live in a friend of the record.
  struct ShowerSimDataTables {
    // The bounds are repeated at the definitions below and must change with them. A bound larger
    // than the number of rows would still compile, but leave rows with null member pointers.
    static const Profile kProfiles[6];
    static const PhotonSet kPhotonSets[4];
  };

  // Copying in, writing back, taking back and deleting all walk this table, so a row added here is
  // served everywhere. The member itself still needs its null initialiser in the default
  // constructor and its DataMember line.
  const Profile ShowerSimDataTables::kProfiles[6] = {
    { &ShowerSimData_ROOT::fLongitudinalProfile, Sim::eCharged },
    { &ShowerSimData_ROOT::fLongitudinalMuonProfile, Sim::eMuon },
    { &ShowerSimData_ROOT::fLongitudinalGammaProfile, Sim::ePhoton },
    { &ShowerSimData_ROOT::fLongitudinalElectronProfile, Sim::eElectron },
    { &ShowerSimData_ROOT::fLongitudinalMuonProdProfile, Sim::eMuonProduction },
    { &ShowerSimData_ROOT::fdEdX, Sim::eEnergyDeposit }
  };

  // Each row must keep to one photon set: CopyIn reads through the two iterator methods, and
  // FillAllButProfiles puts the stored functions back through the add method of the same row.
  const PhotonSet ShowerSimDataTables::kPhotonSets[4] = {
    { &ShowerSimData_ROOT::fFluorescencePhotons,
      &Sim::FirstFluorescenceWavelength, &Sim::LastFluorescenceWavelength, &Sim::AddFluorescencePhotons },
    { &ShowerSimData_ROOT::fCherenkovPhotons,
      &Sim::FirstCherenkovWavelength, &Sim::LastCherenkovWavelength, &Sim::AddCherenkovPhotons },
    { &ShowerSimData_ROOT::fCherenkovBeamPhotons,
      &Sim::FirstCherenkovBeamWavelength, &Sim::LastCherenkovBeamWavelength, &Sim::AddCherenkovBeamPhotons },
    { &ShowerSimData_ROOT::fCherenkovBeamProductionPhotons,
      &Sim::FirstCherenkovBeamProductionWavelength, &Sim::LastCherenkovBeamProductionWavelength,
      &Sim::AddCherenkovBeamProductionPhotons }
  };


  // The null pointers matter: CopyIn sets only the parts that the shower has, and the destructor
  // visits every pointer. ROOT also needs a constructor without arguments to create the object
  // when reading. The run identifier is not listed because a TString starts out empty.
  ShowerSimData_ROOT::ShowerSimData_ROOT() :
    fPrimaryType(0),
    fEnergy(0), fMuonNumber(0), fMuonWeightScale(0), fCalorimetricEnergy(0),
    fAzimuth(0), fZenith(0),
    fEnergyCutoff(0), fEnergyCutoffMuon(0),
    fMinRadiusCut(0), fMaxRadiusCut(0),
    fShowerNumber(0),
    fXfirst(0),
    fPosition(nullptr), fDirection(nullptr),
    fTimeStamp_s(0), fTimeStamp_ns(0),
    fLongitudinalProfile(nullptr), fLongitudinalMuonProfile(nullptr),
    fLongitudinalGammaProfile(nullptr), fLongitudinalElectronProfile(nullptr),
    fLongitudinalMuonProdProfile(nullptr), fdEdX(nullptr),
    fFluorescencePhotons(nullptr), fCherenkovPhotons(nullptr),
    fCherenkovBeamPhotons(nullptr), fCherenkovBeamProductionPhotons(nullptr),
    fGHParameters(nullptr), fLaserData(nullptr)
  { }


  // Delegating to the default constructor makes the destructor release
  // the records made so far when a framework call fails halfway.
  ShowerSimData_ROOT::ShowerSimData_ROOT(const evt::ShowerSimData* const sim) :
    ShowerSimData_ROOT()
  {
    // The shower is dereferenced unchecked, so callers must pass a valid pointer.
    CopyIn(*sim);
  }


  // The record owns all its child records, including those reached only through the two tables.
  ShowerSimData_ROOT::~ShowerSimData_ROOT()
  {
    Tools::Delete(fPosition);
    Tools::Delete(fDirection);
    for (const Profile& p : ShowerSimDataTables::kProfiles)
      Tools::Delete(this->*p.fMember);
    for (const PhotonSet& p : ShowerSimDataTables::kPhotonSets)
      Tools::Delete(this->*p.fMember);
    Tools::Delete(fGHParameters);
    Tools::Delete(fLaserData);
  }


  // Expects a record whose pointers are still null, as the delegating constructor guarantees: it
  // assigns new children without deleting earlier ones.
  void
  ShowerSimData_ROOT::CopyIn(const evt::ShowerSimData& sim)
  {
    fPrimaryType = sim.GetPrimaryParticle();
    fEnergy = sim.GetEnergy();
    fMuonNumber = sim.GetMuonNumber();
    fMuonWeightScale = sim.GetMuonWeightScale();
    fCalorimetricEnergy = sim.GetCalorimetricEnergy();
    fAzimuth = sim.GetAzimuth();
    fZenith = sim.GetZenith();
    // The shower keeps its energy cutoffs by particle type. Two of them are stored, and
    // FillAllButProfiles must set them back under the same types.
    fEnergyCutoff = sim.GetEnergyCutoff(Sim::eElectron);
    fEnergyCutoffMuon = sim.GetEnergyCutoff(Sim::eMuon);
    fMinRadiusCut = sim.GetMinRadiusCut();
    fMaxRadiusCut = sim.GetMaxRadiusCut();
    fXfirst = sim.GetXFirst();
    fShowerNumber = sim.GetShowerNumber();
    const std::string runId = sim.GetShowerRunId();
    // Passing the length keeps any null character inside the identifier, where a plain C string
    // would end early: the three characters 'a', null, 'b' stay three.
    fShowerRunId = TString(runId.data(), Ssiz_t(runId.size()));

    if (sim.HasPosition())
      fPosition = new Point_ROOT(&sim.GetPosition());
    if (sim.HasDirection())
      fDirection = new Vector_ROOT(&sim.GetDirection());

    // Without a time stamp both fields keep the zeros from the default constructor; no separate
    // flag records its absence.
    if (sim.HasTimeStamp()) {
      fTimeStamp_s = Tools::GetSecond(sim.GetTimeStamp());
      fTimeStamp_ns = Tools::GetNanosecond(sim.GetTimeStamp());
    }

    for (const Profile& p : ShowerSimDataTables::kProfiles)
      if (sim.HasLongitudinalProfile(p.fType))
        this->*p.fMember = new TabulatedFunction_ROOT(&sim.GetLongitudinalProfile(p.fType));

    if (sim.HasGHParameters())
      fGHParameters = new GaisserHillasParameters_ROOT(&sim.GetGHParameters());
    if (sim.HasLaserData())
      fLaserData = new LaserData_ROOT(&sim.GetLaserData());

    for (const PhotonSet& p : ShowerSimDataTables::kPhotonSets) {
      const Sim::ConstPhotonIterator begin = (sim.*p.fBegin)();
      const Sim::ConstPhotonIterator end = (sim.*p.fEnd)();
      // An empty range leaves the member null, so no empty photon record is stored and the way
      // back skips the set.
      if (begin != end)
        this->*p.fMember = new MultiTabulatedFunction_ROOT(begin, end);
    }
  }


  // Leaves the record unchanged, so it can fill several showers in turn. The result is always 0.
  int
  ShowerSimData_ROOT::Fill(evt::ShowerSimData* const sim)
    const
  {
    FillAllButProfiles(*sim);
    // Each profile is filled where the shower keeps it: its points are
    // copied once.
    for (const Profile& p : ShowerSimDataTables::kProfiles) {
      if (const TabulatedFunction_ROOT* const record = this->*p.fMember) {
        // The profile has to exist before a reference to it can be fetched, so a placeholder
        // function is put in first and then filled in place.
        sim->MakeLongitudinalProfile(MakeEmptyFunction(), p.fType);
        record->Fill(&sim->GetLongitudinalProfile(p.fType));
      }
    }
    return 0;
  }


  // Does the same as Fill except that each profile goes through its record's own HandOver. That
  // call may change the record, which is why this method is not const; all other parts are filled
  // as in Fill.
  void
  ShowerSimData_ROOT::HandOver(evt::ShowerSimData& sim)
  {
    FillAllButProfiles(sim);
    for (const Profile& p : ShowerSimDataTables::kProfiles) {
      if (TabulatedFunction_ROOT* const record = this->*p.fMember) {
        sim.MakeLongitudinalProfile(MakeEmptyFunction(), p.fType);
        record->HandOver(sim.GetLongitudinalProfile(p.fType));
      }
    }
  }


  // Pairs records and profiles by type alone and needs both sides: a profile that the shower no
  // longer has, or that this record never held, is passed over.
  void
  ShowerSimData_ROOT::TakeBack(evt::ShowerSimData& spent)
  {
    for (const Profile& p : ShowerSimDataTables::kProfiles)
      if (TabulatedFunction_ROOT* const record = this->*p.fMember)
        if (spent.HasLongitudinalProfile(p.fType))
          record->TakeBack(spent.GetLongitudinalProfile(p.fType));
  }


  // Common to Fill and HandOver, so that the two cannot drift apart in anything but the profiles.
  void
  ShowerSimData_ROOT::FillAllButProfiles(evt::ShowerSimData& sim)
    const
  {
    sim.SetPrimaryParticle(fPrimaryType);
    sim.SetEnergy(fEnergy);
    sim.SetMuonNumber(fMuonNumber);
    sim.SetMuonWeightScale(fMuonWeightScale);
    sim.SetCalorimetricEnergy(fCalorimetricEnergy);
    sim.SetAzimuth(fAzimuth);
    sim.SetZenith(fZenith);
    sim.SetEnergyCutoff(fEnergyCutoff, Sim::eElectron);
    sim.SetEnergyCutoff(fEnergyCutoffMuon, Sim::eMuon);
    sim.SetMinRadiusCut(fMinRadiusCut);
    sim.SetMaxRadiusCut(fMaxRadiusCut);
    sim.SetXFirst(fXfirst);
    sim.SetShowerNumber(fShowerNumber);
    sim.SetShowerRunId(std::string(fShowerRunId.Data(), fShowerRunId.Length()));

    if (fPosition)
      sim.MakePosition(Tools::MakePoint(*fPosition));
    if (fDirection)
      sim.MakeDirection(Tools::MakeVector(*fDirection));

    // This is done unconditionally: a shower stored without a time stamp comes back with one made
    // from 0 seconds and 0 nanoseconds.
    sim.MakeTimeStamp(Tools::MakeTime(fTimeStamp_s, fTimeStamp_ns));

    for (const PhotonSet& p : ShowerSimDataTables::kPhotonSets)
      if (const MultiTabulatedFunction_ROOT* const set = this->*p.fMember)
        FillPhotons(set->GetMap(), sim, p.fAdd);

    if (fGHParameters) {
      evt::VGaisserHillasParameter* made = nullptr;
      fGHParameters->Fill(&made);
      // The parameter record gives back a new object through the pointer. The unique_ptr deletes
      // it at the end of the block, even if MakeGHParameters throws.
      const std::unique_ptr<evt::VGaisserHillasParameter> fit(made);
      sim.MakeGHParameters(*fit);
    }
    if (fLaserData) {
      // The laser data must be made first, since the record fills them through a reference
      // obtained from the shower.
      sim.MakeLaserData();
      fLaserData->Fill(&sim.GetLaserData());
    }
  }

}
