/*
 * Gives tests direct, writable access to single data members of the stored records. Each function
 * takes a record and returns a reference to the member itself, so a test can look at what a
 * conversion stored or alter it before the record is written or read back. Pointer members come as
 * references to the pointer, which lets a test set them to null or exchange the object behind
 * them. Nothing is copied, checked or deleted on the way: whoever replaces a pointer has to deal
 * with the old object, and a reference lasts no longer than its record.
 */
#ifndef _tests_vostrelfd_FdRecordTestAccess_h_
#define _tests_vostrelfd_FdRecordTestAccess_h_

// Reaches the members of the stored fluorescence-detector records, to see
// what is written and to build the records that only older or damaged
// files hold.

#include <io/Channel_ROOT.h>
#include <io/EyeRecData_ROOT.h>
#include <io/Eye_ROOT.h>
#include <io/FEvent_ROOT.h>
#include <io/MultiTabulatedFunctionErrors_ROOT.h>
#include <io/MultiTraceD_ROOT.h>
#include <io/PixelRecData_ROOT.h>
#include <io/PixelSimData_ROOT.h>
#include <io/Pixel_ROOT.h>
#include <io/SLTData_ROOT.h>
#include <io/TelescopeRecData_ROOT.h>
#include <io/TelescopeSimData_ROOT.h>
#include <io/Telescope_ROOT.h>

#include <TClonesArray.h>
#include <TObjArray.h>

#include <map>
#include <vector>

namespace io {

  // Holds no state. Functions of the same name are told apart by the record type alone, as with
  // the Status functions for eye, telescope, pixel and channel.
  struct FdRecordTestAccess {
    static TObjArray*& Eyes(FEvent_ROOT& r) { return r.fEyes; }

    static Int_t& Status(Eye_ROOT& r) { return r.fStatus; }
    static TObjArray*& Telescopes(Eye_ROOT& r) { return r.fTelescopes; }
    static EyeRecData_ROOT*& RecData(Eye_ROOT& r) { return r.fRecData; }

    static MultiTabulatedFunctionErrors_ROOT*& LightProfile(EyeRecData_ROOT& r) { return r.fLightProfile; }

    static Int_t& Status(Telescope_ROOT& r) { return r.fStatus; }
    static TClonesArray*& Channels(Telescope_ROOT& r) { return r.fChannels; }
    static TClonesArray*& Pixels(Telescope_ROOT& r) { return r.fPixels; }
    static TelescopeSimData_ROOT*& Sim(Telescope_ROOT& r) { return r.fSim; }

    // The map is held by pointer and so are the traces in it, so both levels have to be considered
    // when one is replaced.
    static std::map<int, MultiTraceD_ROOT*>*& PhotonTraces(TelescopeSimData_ROOT& r) { return r.fPhotonTraces; }

    // A double here, although the eye's record stores the member of the same name as unsigned int.
    static Double_t& SDPFitNDof(TelescopeRecData_ROOT& r) { return r.fSDPFitNDof; }
    static Double_t& TimeFitNDof(TelescopeRecData_ROOT& r) { return r.fTimeFitNDof; }
    static MultiTabulatedFunctionErrors_ROOT*& LightProfile(TelescopeRecData_ROOT& r) { return r.fLightProfile; }
    static MultiTabulatedFunctionErrors_ROOT*& LightCollectionEfficiency(TelescopeRecData_ROOT& r)
    { return r.fLightCollectionEfficiency; }

    static std::vector<int>& RowMask(SLTData_ROOT& r) { return r.fRowMask; }
    static std::vector<bool>& Spare(SLTData_ROOT& r) { return r.fSpare; }

    static int& Status(Pixel_ROOT& r) { return r.fStatus; }
    static Pixel_ROOT::SaturationStatus& SatStatus(Pixel_ROOT& r) { return r.fSatStatus; }
    static PixelSimData_ROOT*& SimData(Pixel_ROOT& r) { return r.fSimData; }

    static MultiTraceD_ROOT*& PhotonTrace(PixelSimData_ROOT& r) { return r.fPhotonTrace; }

    static Bool_t& PulseIsFound(PixelRecData_ROOT& r) { return r.fPulseIsFound; }
    static Double_t& T_i(PixelRecData_ROOT& r) { return r.fT_i; }

    static int& Status(Channel_ROOT& r) { return r.fStatus; }
  };

}

#endif
