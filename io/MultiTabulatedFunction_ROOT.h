#ifndef _io_MultiTabulatedFunction_ROOT_h_
#define _io_MultiTabulatedFunction_ROOT_h_

#include <io/LabelMap.h>
#include <io/TabulatedFunction_ROOT.h>

#include <utl/MultiTabulatedFunction.h>

#include <TObject.h>

namespace io {

  /// Persisted form of a utl::MultiTabulatedFunction: a label map of function records. A record
  /// made from a container always has a map, empty for an empty container.
  class MultiTabulatedFunction_ROOT : public TObject {
  public:
    MultiTabulatedFunction_ROOT() : fTabFunctions(nullptr) { }
    MultiTabulatedFunction_ROOT(const utl::MultiTabulatedFunction* functions);
    /// From a range of labelled functions.
    template<class Iterator>
    MultiTabulatedFunction_ROOT(Iterator begin, Iterator end) : fTabFunctions(nullptr) { Init(begin, end); }
    MultiTabulatedFunction_ROOT(const MultiTabulatedFunction_ROOT& other) :
      TObject(other), fTabFunctions(LabelMap::Copy<TabulatedFunction_ROOT>(other.fTabFunctions)) { }
    virtual ~MultiTabulatedFunction_ROOT() { LabelMap::Delete(fTabFunctions); }

    MultiTabulatedFunction_ROOT& operator=(const MultiTabulatedFunction_ROOT& other);

    /// Adds every stored function to `functions`; 0.
    int Fill(utl::MultiTabulatedFunction* functions) const;

    TMap* GetMap() { return fTabFunctions; }
    const TMap* GetMap() const { return fTabFunctions; }

  private:
    template<class Iterator>
    void
    Init(Iterator begin, Iterator end)
    {
      fTabFunctions = LabelMap::Make();
      for (; begin != end; ++begin)
        LabelMap::Add(*fTabFunctions, (*begin).GetLabel(), new TabulatedFunction_ROOT(&(*begin).GetTabulatedFunction()));
    }

    TMap* fTabFunctions;

    ClassDefOverride(MultiTabulatedFunction_ROOT, 4)
  };

}

#endif
