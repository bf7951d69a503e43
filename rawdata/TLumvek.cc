/*
 * Gives a raw eye event value semantics although its optional geometry sits behind an owned
 * pointer. Copying duplicates the geometry, while Clear and SetGeometryData release the old one,
 * so pointers obtained from GetGeometryData end there.
 */
#include <rawdata/TLumvek.h>

#include <rawdata/TLumvekGeometryData.h>

#include <TClass.h>

ClassImp(TLumvek)
ClassDictionary(TLumvek)
{
  BaseClass(TObject);
  DataMember(fHeader, "");
  DataMember(fGeometry, "");
}


TLumvek::TLumvek() :
  fGeometry(nullptr)
{ }


TLumvek::TLumvek(const TLumvek& other) :
  TObject(other),
  fHeader(other.fHeader),
  fGeometry(other.fGeometry ? new TLumvekGeometryData(*other.fGeometry) : nullptr)
{ }


TLumvek::~TLumvek()
{
  delete fGeometry;
}


TLumvek&
TLumvek::operator=(const TLumvek& other)
{
  if (this != &other) {
    // Allocated before the old geometry is deleted, so a failed allocation leaves this event
    // unchanged.
    TLumvekGeometryData* const geometry =
      other.fGeometry ? new TLumvekGeometryData(*other.fGeometry) : nullptr;
    TObject::operator=(other);
    fHeader = other.fHeader;
    delete fGeometry;
    fGeometry = geometry;
  }
  return *this;
}


void
TLumvek::Clear(Option_t*)
{
  fHeader = TLumvekHeader();
  delete fGeometry;
  fGeometry = nullptr;
}


void
TLumvek::SetGeometryData(const TLumvekGeometryData& geometry)
{
  // Copying first also allows `geometry` to be the object this event already owns.
  TLumvekGeometryData* const copy = new TLumvekGeometryData(geometry);
  delete fGeometry;
  fGeometry = copy;
}
