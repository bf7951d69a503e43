/*
 * Stores the reconstructed shower as a ROOT record, at the top of a small tree whose branches are
 * the fluorescence, surface detector and laser records. The constructor walks down the tree
 * through CopyIn, each child copying its own part, and Fill walks it again to rebuild the
 * framework objects. The record owns its children, and a null pointer marks a part that the shower
 * didn't have.
 */
#include <io/ShowerRecData_ROOT.h>

#include <EventIO/Shower/ShowerRecordTools.h>
#include <io/LaserData_ROOT.h>
#include <io/Point_ROOT.h>
#include <io/ShowerFRecData_ROOT.h>
#include <io/ShowerSRecData_ROOT.h>
#include <io/Vector_ROOT.h>

#include <evt/LaserData.h>
#include <evt/ShowerFRecData.h>
#include <evt/ShowerRecData.h>
#include <evt/ShowerSRecData.h>

#include <TClass.h>

ClassImp(io::ShowerRecData_ROOT)
ClassDictionary(io::ShowerRecData_ROOT)
{
  BaseClass(TObject);
  DataMember(fEnergy, "");
  DataMember(fEnergyError, "");
  DataMember(fShowerAxis, "");
  DataMember(fCorePosition, "");
  DataMember(fShowerFRecData, "");
  DataMember(fShowerSRecData, "");
  DataMember(fLaserData, "");
}

namespace io {

  typedef ShowerRecordTools Tools;


  // With null pointers the object can be destroyed at any time, including when ROOT has created it
  // but not yet read any data into it.
  ShowerRecData_ROOT::ShowerRecData_ROOT() :
    fEnergy(0), fEnergyError(0),
    fShowerAxis(nullptr), fCorePosition(nullptr),
    fShowerFRecData(nullptr), fShowerSRecData(nullptr),
    fLaserData(nullptr)
  { }


  // Delegating to the default constructor makes the destructor release
  // the records made so far when a framework call fails halfway.
  ShowerRecData_ROOT::ShowerRecData_ROOT(const evt::ShowerRecData* const rec) :
    ShowerRecData_ROOT()
  {
    // Requires a non-null rec.
    CopyIn(*rec);
  }


  // Deleting the two reconstruction records also releases the children they own in turn.
  ShowerRecData_ROOT::~ShowerRecData_ROOT()
  {
    Tools::Delete(fShowerAxis);
    Tools::Delete(fCorePosition);
    Tools::Delete(fShowerFRecData);
    Tools::Delete(fShowerSRecData);
    Tools::Delete(fLaserData);
  }


  // Expects null pointers, as the delegated constructor leaves them; existing children would be
  // overwritten and not freed.
  void
  ShowerRecData_ROOT::CopyIn(const evt::ShowerRecData& rec)
  {
    // Asking first matters because a part may be absent, and the null pointer left behind carries
    // that fact into the file.
    if (rec.HasFRecShower())
      fShowerFRecData = new ShowerFRecData_ROOT(&rec.GetFRecShower());
    if (rec.HasSRecShower())
      fShowerSRecData = new ShowerSRecData_ROOT(&rec.GetSRecShower());
    // Core and axis have no presence test, so they are created for every shower that is copied in.
    fCorePosition = new Point_ROOT(&rec.GetCorePosition());
    fShowerAxis = new Vector_ROOT(&rec.GetAxis());
    fEnergy = rec.GetEnergy();
    fEnergyError = rec.GetEnergyError();
    if (rec.HasLaserData())
      fLaserData = new LaserData_ROOT(&rec.GetLaserData());
  }


  // Writes into an existing shower and returns 0 on completion; the return values of the
  // children's Fill calls are not looked at.
  int
  ShowerRecData_ROOT::Fill(evt::ShowerRecData* const rec)
    const
  {
    // Making the part comes first, so that the getter has an object for the child to fill.
    if (fShowerFRecData) {
      rec->MakeFRecShower();
      fShowerFRecData->Fill(&rec->GetFRecShower());
    }
    if (fShowerSRecData) {
      rec->MakeSRecShower();
      fShowerSRecData->Fill(&rec->GetSRecShower());
    }
    // a record without them (never written so) leaves the shower's values
    if (fCorePosition)
      rec->SetCorePosition(Tools::MakePoint(*fCorePosition));
    if (fShowerAxis)
      rec->SetAxis(Tools::MakeVector(*fShowerAxis));
    // The energy goes back together with its error, even when both are the zeros of a default
    // record.
    rec->SetEnergy(fEnergy, fEnergyError);
    if (fLaserData) {
      rec->MakeLaserData();
      fLaserData->Fill(&rec->GetLaserData());
    }
    return 0;
  }

}
