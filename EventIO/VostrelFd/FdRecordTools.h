#ifndef _io_FdRecordTools_h_
#define _io_FdRecordTools_h_

#include <io/TIntNumber.h>
#include <io/TabulatedFunctionErrors_ROOT.h>
#include <io/TraceD_ROOT.h>
#include <io/TraceI_ROOT.h>

#include <fevt/FdConstants.h>
#include <utl/Trace.h>

#include <EventIO/Vostrel/StoredTime.h>
#include <utl/TimeStamp.h>

#include <TMap.h>
#include <Rtypes.h>

#include <string>

class TObjArray;

namespace utl {
  class NonExistentComponentException;
}

namespace io {

  /**
     What the fluorescence-detector records share: the stored form of
     component status and of times, and their owned arrays.

     A status is stored with eUnknown (0) as -1, so that 0 is left for
     records of class versions without a status, which read as 0 and are
     taken to hold data.
  */
  class FdRecordTools : public StoredTime {
  public:
    static const Int_t kStoredUnknown = -1;
    static const Int_t kHasData = 6;

    template<typename Status>
    static Int_t
    EncodeStatus(const Status status)
    {
      const Int_t value = Int_t(status);
      return value ? value : kStoredUnknown;
    }

    template<typename Status>
    static Status
    DecodeStatus(const Int_t stored)
    {
      if (stored == kStoredUnknown)
        return Status(0);
      return Status(stored ? stored : kHasData);
    }

    /// A count stored as a double, cut toward zero; values no count can
    /// have (negative, not a number, too large) give 0 or the largest count.
    static unsigned int
    ToCount(const double stored)
    {
      if (!(stored >= 0))
        return 0;
      if (stored >= 4294967295.0)
        return 4294967295u;
      return (unsigned int)(stored);
    }

    /// Deletes the elements and the array, and forgets it.
    static void DeleteArray(TObjArray*& array);

    /// Puts `record` at the array's next index; the array owns it.
    static void Append(TObjArray& array, TObject* record);

    /// Calls visit(record) for each slot of an owned array in index order.
    /// Empty slots and records of another class (a damaged file) are
    /// skipped with a warning.
    template<class Record, class Visitor>
    static void
    ForEachRecord(const TObjArray* const array, Visitor visit)
    {
      if (!array)
        return;
      const int n = EntriesOf(*array);
      for (int i = 0; i < n; ++i)
        if (Record* const record = dynamic_cast<Record*>(At(*array, i)))
          visit(*record);
        else
          WarnEmptySlot(i, Record::Class_Name());
    }

    /// Calls visit(label, value) for each entry of a label map in the
    /// map's order. Entries of a damaged file whose key is no label or
    /// whose value is not a Value are skipped with a warning.
    template<class Value, class Visitor>
    static void
    ForEachLabel(const TMap* const map, Visitor visit)
    {
      if (!map)
        return;
      TIter next(map);
      while (const TObject* const key = next()) {
        const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
        const Value* const value = label ? dynamic_cast<const Value*>(map->GetValue(key)) : nullptr;
        if (value)
          visit(label->GetNumber(), *value);
        else
          WarnDamagedEntry(Value::Class_Name());
      }
    }

    /// Hands each stored photon trace of a light-source map to the
    /// target's MakePhotonTrace(trace, source), which keeps a copy.
    template<class Target>
    static void
    FillPhotonTraces(const TMap* const map, Target& target)
    {
      ForEachLabel<TraceD_ROOT>(map, [&target](const int source, const TraceD_ROOT& record) {
        utl::TraceD trace;
        record.Fill(&trace);
        target.MakePhotonTrace(trace, fevt::FdConstants::LightSource(source));
      });
    }

    /// The same for FADC traces, through MakeFADCTrace(trace, source).
    template<class Target>
    static void
    FillFADCTraces(const TMap* const map, Target& target)
    {
      ForEachLabel<TraceI_ROOT>(map, [&target](const int source, const TraceI_ROOT& record) {
        utl::TraceI trace;
        record.Fill(&trace);
        target.MakeFADCTrace(trace, fevt::FdConstants::LightSource(source));
      });
    }

    /// Makes the light flux of each stored source in the target (an eye
    /// or telescope reconstruction) and fills it.
    template<class Target>
    static void
    FillLightFluxes(const TMap* const map, Target& target)
    {
      ForEachLabel<TabulatedFunctionErrors_ROOT>(map,
        [&target](const int label, const TabulatedFunctionErrors_ROOT& record) {
          const fevt::FdConstants::LightSource source = fevt::FdConstants::LightSource(label);
          target.MakeLightFlux(source);
          record.Fill(&target.GetLightFlux(source));
        });
    }

    /// The log line of a reconstruction whose photons start time is not
    /// available (which is normal for some reconstructions).
    static std::string DescribeMissingStartTime(const utl::NonExistentComponentException& exception);

  private:
    static int EntriesOf(const TObjArray& array);
    static TObject* At(const TObjArray& array, int i);
    static void WarnDamagedEntry(const char* valueClass);
    static void WarnEmptySlot(int slot, const char* recordClass);
  };

}

#endif
