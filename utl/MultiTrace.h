#ifndef _utl_MultiTrace_h_
#define _utl_MultiTrace_h_

#include <utl/LabeledTrace.h>
#include <utl/MultiObject.h>
#include <utl/NorixException.h>
#include <utl/Trace.h>

#include <sstream>

namespace utl {

  /// Traces, one per label (a signal component, a light source).
  template<typename T>
  class MultiTrace : public MultiObject<Trace<T>, LabeledTrace<T>> {
  public:
    Trace<T>& GetTrace(const int label) { return this->GetObject(label); }
    const Trace<T>& GetTrace(const int label) const { return this->GetObject(label); }

    /// Stores a copy of trace.
    void AddTrace(const Trace<T>& trace, const int label) { this->AddObject(trace, label); }

    /// Stores a new trace of `size` samples, each zero, with the given binning.
    void
    AddTrace(const int size, const double binning, const int label)
    {
      if (size < 0) {
        std::ostringstream msg;
        msg << "Cannot make a trace of " << size << " samples (label " << label << ')';
        throw NorixException(msg.str());
      }
      this->AddObject(new Trace<T>(size, binning, T()), label);
    }
  };

  typedef MultiTrace<double> MultiTraceD;
  typedef MultiTrace<int> MultiTraceI;

}

#endif
