/*
 * Stores a set of traces of doubles as a TMap from integer label to trace record; the constructor
 * fills it through Init, and Fill adds the traces to a target set.
 */
#include <io/MultiTraceD_ROOT.h>

#include <TClass.h>

ClassImp(io::MultiTraceD_ROOT)
ClassDictionary(io::MultiTraceD_ROOT)
{
  BaseClass(TObject);
  DataMember(fTraces, "");
}

namespace io {

  MultiTraceD_ROOT::MultiTraceD_ROOT(const utl::MultiTraceD* const multiTrace) :
    fTraces(nullptr)
  {
    Init(multiTrace->Begin(), multiTrace->End());
  }


  MultiTraceD_ROOT&
  MultiTraceD_ROOT::operator=(const MultiTraceD_ROOT& other)
  {
    if (this != &other) {
      TObject::operator=(other);
      // Copied before the old map is deleted, so that a failed copy keeps the old traces.
      TMap* const copy = LabelMap::Copy<TraceD_ROOT>(other.fTraces);
      LabelMap::Delete(fTraces);
      fTraces = copy;
    }
    return *this;
  }


  // Returns -1 without a map, otherwise 0.
  int
  MultiTraceD_ROOT::Fill(utl::MultiTraceD* const multiTrace)
    const
  {
    if (!fTraces)
      return -1;
    TIter next(fTraces);
    while (const TObject* const key = next()) {
      const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
      // A key that is not a label ends the walk, while a value of the wrong type costs only its
      // own trace.
      if (!label)
        break;
      const TraceD_ROOT* const record = dynamic_cast<const TraceD_ROOT*>(fTraces->GetValue(key));
      if (!record)
        continue;
      utl::Trace<double> trace;
      record->Fill(&trace);
      multiTrace->AddTrace(trace, label->GetNumber());
    }
    return 0;
  }

}
