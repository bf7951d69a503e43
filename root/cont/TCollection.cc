/*
 * Supplies what collections share on top of the virtual MakeIterator, GetSize and At: lookup by
 * name or equality, printing, and the dictionary entries for the two abstract classes. Lookups by
 * FindObject and printing walk a TIter, which owns the iterator that MakeIterator returns; the
 * loops end at the first null.
 */
#include <TCollection.h>

#include <ElementCodes.h>
#include <TClass.h>
#include <TStreamerElement.h>
#include <TStreamerInfo.h>

#include <cstring>
#include <iostream>

TCollection::~TCollection() = default;


TObject*
TCollection::FindObject(const char* const name)
  const
{
  TIter next(this);
  while (TObject* const o = next())
    if (!std::strcmp(name, o->GetName()))
      return o;
  return nullptr;
}


TObject*
TCollection::FindObject(const TObject* const obj)
  const
{
  TIter next(this);
  // The element's IsEqual is asked, not that of obj, so the element's class decides what counts as
  // equal.
  while (TObject* const o = next())
    if (o->IsEqual(obj))
      return o;
  return nullptr;
}


void
TCollection::Print(Option_t* const option)
  const
{
  std::cout << "Collection name='" << GetName() << "', class='" << ClassName()
            << "', size=" << GetSize() << std::endl;
  TIter next(this);
  while (TObject* const o = next())
    o->Print(option);
}


TIterator::~TIterator() = default;


// A null collection gives no iterator, and Next then returns null, so a loop over it runs zero
// times.
TIter::TIter(const TCollection* const c, const Bool_t forward) :
  fIterator(c ? c->MakeIterator(forward) : nullptr)
{
}


TIter::~TIter()
{
  delete fIterator;
}


TSeqCollection::~TSeqCollection() = default;


Int_t
TSeqCollection::IndexOf(const TObject* const obj)
  const
{
  // The pointer is compared first, so a null obj finds the first empty slot, and IsEqual is called
  // on non-null elements alone.
  for (Int_t i = 0, n = GetSize(); i < n; ++i)
    if (At(i) == obj || (At(i) && At(i)->IsEqual(obj)))
      return i;
  return -1;
}


ClassImp(TCollection)
ClassDictionary(TCollection)
{
  BaseClass(TObject);
  // The layout ROOT lists; the collections stream themselves by hand.
  TStreamerInfo* const info = new TStreamerInfo("TCollection", 3);
  info->AddElement(new TStreamerBase("TObject", "Basic ROOT object", rootio::kTObject, 1,
                                     TObject::Class()->GetCheckSum()));
  info->AddElement(new TStreamerString("fName", "name of the collection", rootio::kTString, "TString", 24));
  info->AddElement(new TStreamerBasicType("fSize", "number of elements in collection", rootio::kInt, "int", 4));
  // Computed once the elements are in place, since they enter the sum.
  info->SetCheckSum(info->ComputeCheckSum());
  builder.GetClass().SetStreamerInfo(info);
}

ClassImp(TSeqCollection)
ClassDictionary(TSeqCollection)
{
  BaseClass(TCollection);
  // ROOT's dictionary gives this checksum, which the stored elements do
  // not reproduce.
  TStreamerInfo* const info = new TStreamerInfo("TSeqCollection", 0);
  info->AddElement(new TStreamerBase("TCollection", "Collection abstract base class", rootio::kBase, 3,
                                     TCollection::Class()->GetCheckSum()));
  info->SetCheckSum(0xfc6c3bc6);
  builder.GetClass().SetStreamerInfo(info);
}
