#ifndef _io_MultiTraceD_ROOT_h_
#define _io_MultiTraceD_ROOT_h_

#include <io/LabelMap.h>
#include <io/TraceD_ROOT.h>

#include <utl/MultiTrace.h>

#include <TObject.h>

namespace io {

  /// Persisted form of a utl::MultiTraceD: a label map of trace records.
  class MultiTraceD_ROOT : public TObject {
  public:
    MultiTraceD_ROOT() : fTraces(nullptr) { }
    MultiTraceD_ROOT(const utl::MultiTraceD* multiTrace);
    /// From a range of labelled traces (all of a container, or a part).
    template<class Iterator>
    MultiTraceD_ROOT(Iterator begin, Iterator end) : fTraces(nullptr) { Init(begin, end); }
    MultiTraceD_ROOT(const MultiTraceD_ROOT& other) : TObject(other), fTraces(LabelMap::Copy<TraceD_ROOT>(other.fTraces)) { }
    virtual ~MultiTraceD_ROOT() { LabelMap::Delete(fTraces); }

    MultiTraceD_ROOT& operator=(const MultiTraceD_ROOT& other);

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
        LabelMap::Add(*fTraces, (*begin).GetLabel(), new TraceD_ROOT(&(*begin).GetTrace()));
    }

    /// Adds every stored trace to `multiTrace`; without a map, nothing (-1).
    int Fill(utl::MultiTraceD* multiTrace) const;

    TMap* GetMap() const { return fTraces; }

  private:
    TMap* fTraces;

    ClassDefOverride(MultiTraceD_ROOT, 4)
  };

}

#endif
