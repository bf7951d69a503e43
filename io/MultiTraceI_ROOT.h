#ifndef _io_MultiTraceI_ROOT_h_
#define _io_MultiTraceI_ROOT_h_

#include <io/LabelMap.h>
#include <io/TraceI_ROOT.h>

#include <utl/MultiTrace.h>

#include <TObject.h>

namespace io {

  /// Persisted form of a utl::MultiTraceI: a label map of trace records.
  class MultiTraceI_ROOT : public TObject {
  public:
    MultiTraceI_ROOT() : fTraces(nullptr) { }
    MultiTraceI_ROOT(const utl::MultiTraceI* multiTrace);
    /// From a range of labelled traces (all of a container, or a part).
    template<class Iterator>
    MultiTraceI_ROOT(Iterator begin, Iterator end) : fTraces(nullptr) { Init(begin, end); }
    MultiTraceI_ROOT(const MultiTraceI_ROOT& other) : TObject(other), fTraces(LabelMap::Copy<TraceI_ROOT>(other.fTraces)) { }
    virtual ~MultiTraceI_ROOT() { LabelMap::Delete(fTraces); }

    MultiTraceI_ROOT& operator=(const MultiTraceI_ROOT& other);

    /// One entry per labelled trace of the range; an empty range gives no map.
    template<class Iterator>
    void
    Init(Iterator begin, Iterator end)
    {
      LabelMap::Delete(fTraces);
      if (begin == end)
        return;
      fTraces = LabelMap::Make();
      for (; begin != end; ++begin)
        LabelMap::Add(*fTraces, (*begin).GetLabel(), new TraceI_ROOT(&(*begin).GetTrace()));
    }

    /// Adds every stored trace to `multiTrace`; without a map, nothing (0).
    int Fill(utl::MultiTraceI* multiTrace) const;

    TMap* GetMap() const { return fTraces; }

  private:
    TMap* fTraces;

    ClassDefOverride(MultiTraceI_ROOT, 4)
  };

}

#endif
