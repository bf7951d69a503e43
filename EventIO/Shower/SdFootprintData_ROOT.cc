/*
 * Stores the shape, speed and signal quantities of a surface detector footprint in a ROOT record,
 * along with an open-ended set of parameters by key. The constructor copies from the framework
 * object and Fill writes back, both through references, so neither has a null case.
 */
#include <io/SdFootprintData_ROOT.h>

#include <sevt/SdFootprintData.h>

#include <TClass.h>

ClassImp(io::SdFootprintData_ROOT)
ClassDictionary(io::SdFootprintData_ROOT)
{
  BaseClass(TObject);
  DataMember(fLength, "");
  DataMember(fWidth, "");
  DataMember(fSpeed, "");
  DataMember(fSpeedStandardDeviation, "");
  DataMember(fTOTFraction, "");
  DataMember(fAreaOverPeakAsymmetry, "");
  DataMember(fAlignment, "");
  DataMember(fParameters, "");
}

namespace io {

  SdFootprintData_ROOT::SdFootprintData_ROOT() :
    fLength(0), fWidth(0),
    fSpeed(0), fSpeedStandardDeviation(0),
    fTOTFraction(0),
    fAreaOverPeakAsymmetry(0),
    fAlignment(sevt::SdFootprintEnumerations::eAligned)
  { }


  SdFootprintData_ROOT::SdFootprintData_ROOT(const sevt::SdFootprintData& footprint) :
    fLength(footprint.GetLength()),
    fWidth(footprint.GetWidth()),
    fSpeed(footprint.GetSpeed()),
    fSpeedStandardDeviation(footprint.GetSpeedStandardDeviation()),
    fTOTFraction(footprint.GetTOTFraction()),
    fAreaOverPeakAsymmetry(footprint.GetAreaOverPeakAsymmetry()),
    fAlignment(footprint.GetAlignment())
  {
    // The vector lists the keys that are present, and each value is looked up by its key. A key
    // listed twice would only write the same entry again.
    for (const auto key : footprint.GetParameterVector())
      fParameters[key] = footprint.GetParameter(key);
  }


  int
  SdFootprintData_ROOT::Fill(sevt::SdFootprintData& footprint)
    const
  {
    footprint.SetLength(fLength);
    footprint.SetWidth(fWidth);
    footprint.SetSpeed(fSpeed, fSpeedStandardDeviation);
    footprint.SetTOTFraction(fTOTFraction);
    footprint.SetAreaOverPeakAsymmetry(fAreaOverPeakAsymmetry);
    // The alignment is kept in the record's own type and cast back, so changing the enumerator
    // values would change the meaning of files already written.
    footprint.SetAlignment(sevt::SdFootprintData::Alignment(fAlignment));
    // Only the stored keys are set; other parameters of the footprint are left as they are. The
    // cast makes the key values part of the file format, as with the alignment.
    for (const auto& entry : fParameters)
      footprint.SetParameter(sevt::SdFootprintData::Parameter(entry.first), entry.second);
    return 0;
  }

}
