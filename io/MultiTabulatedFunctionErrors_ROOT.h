#ifndef _io_MultiTabulatedFunctionErrors_ROOT_h_
#define _io_MultiTabulatedFunctionErrors_ROOT_h_

#include <io/LabelMap.h>
#include <io/TabulatedFunctionErrors_ROOT.h>

#include <utl/MultiTabulatedFunctionErrors.h>

#include <TObject.h>

namespace io {

  /// Persisted form of a utl::MultiTabulatedFunctionErrors: a label map of function records. A record
  /// made from a container always has a map, empty for an empty container.
  class MultiTabulatedFunctionErrors_ROOT : public TObject {
  public:
    MultiTabulatedFunctionErrors_ROOT() : fTabFunctions(nullptr) { }
    MultiTabulatedFunctionErrors_ROOT(const utl::MultiTabulatedFunctionErrors* functions);
    /// From a range of labelled functions.
    template<class Iterator>
    MultiTabulatedFunctionErrors_ROOT(Iterator begin, Iterator end) : fTabFunctions(nullptr) { Init(begin, end); }
    MultiTabulatedFunctionErrors_ROOT(const MultiTabulatedFunctionErrors_ROOT& other) :
      TObject(other), fTabFunctions(LabelMap::Copy<TabulatedFunctionErrors_ROOT>(other.fTabFunctions)) { }
    virtual ~MultiTabulatedFunctionErrors_ROOT() { LabelMap::Delete(fTabFunctions); }

    MultiTabulatedFunctionErrors_ROOT& operator=(const MultiTabulatedFunctionErrors_ROOT& other);

    /// Adds every stored function to `functions`; 0.
    int Fill(utl::MultiTabulatedFunctionErrors* functions) const;

    TMap* GetMap() { return fTabFunctions; }
    const TMap* GetMap() const { return fTabFunctions; }

  private:
    template<class Iterator>
    void
    Init(Iterator begin, Iterator end)
    {
      fTabFunctions = LabelMap::Make();
      for (; begin != end; ++begin)
        LabelMap::Add(*fTabFunctions, (*begin).GetLabel(), new TabulatedFunctionErrors_ROOT(&(*begin).GetTabulatedFunctionErrors()));
    }

    TMap* fTabFunctions;

    ClassDefOverride(MultiTabulatedFunctionErrors_ROOT, 4)
  };

}

#endif
