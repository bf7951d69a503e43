/*
 * Stores a set of integer traces as a TMap from label to trace record, filled through Init and
 * read back by Fill, which adds each trace to the target under its label.
 */
#include <io/MultiTraceI_ROOT.h>

#include <TClass.h>

ClassImp(io::MultiTraceI_ROOT)
ClassDictionary(io::MultiTraceI_ROOT)
{
  BaseClass(TObject);
  DataMember(fTraces, "");
}

namespace io {

  MultiTraceI_ROOT::MultiTraceI_ROOT(const utl::MultiTraceI* const multiTrace) :
    fTraces(nullptr)
  {
    Init(multiTrace->Begin(), multiTrace->End());
  }


  MultiTraceI_ROOT&
  MultiTraceI_ROOT::operator=(const MultiTraceI_ROOT& other)
  {
    if (this != &other) {
      TObject::operator=(other);
      // The replacement is made first; an exception here leaves the old map untouched.
      TMap* const copy = LabelMap::Copy<TraceI_ROOT>(other.fTraces);
      LabelMap::Delete(fTraces);
      fTraces = copy;
    }
    return *this;
  }


  int
  MultiTraceI_ROOT::Fill(utl::MultiTraceI* const multiTrace)
    const
  {
    // A missing map is treated as an empty set, so the result is 0 here too.
    if (!fTraces)
      return 0;
    TIter next(fTraces);
    while (const TObject* const key = next()) {
      const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
      // The walk stops at the first key that is not a label; traces already added stay in the
      // target.
      if (!label)
        break;
      const TraceI_ROOT* const record = dynamic_cast<const TraceI_ROOT*>(fTraces->GetValue(key));
      if (!record)
        continue;
      utl::Trace<int> trace;
      record->Fill(&trace);
      multiTrace->AddTrace(trace, label->GetNumber());
    }
    return 0;
  }

}
