#ifndef _io_ComponentMap_h_
#define _io_ComponentMap_h_

#include <io/TIntNumber.h>

#include <sevt/StationConstants.h>

#include <TMap.h>

namespace io {

  /// Walks the label maps of the surface-detector records, whose labels
  /// are signal components.
  class ComponentMap {
  public:
    typedef sevt::StationConstants::SignalComponent Component;

    /**
       Calls f(component, value) for each entry whose value is a Value
       record. The walk ends at the first key that is not a label; entries
       without such a value, and labels that name no signal component
       (only a damaged file holds them), are passed over.
    */
    template<class Value, class Function>
    static void
    ForEach(const TMap* const map, Function f)
    {
      if (!map)
        return;
      TIter next(map);
      while (const TObject* const key = next()) {
        const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
        if (!label)
          return;
        const Value* const value = dynamic_cast<const Value*>(map->GetValue(key));
        if (value && IsComponent(label->GetNumber()))
          f(Component(label->GetNumber()), *value);
      }
    }

    static bool
    IsComponent(const int label)
    {
      return label >= sevt::StationConstants::eTotal && label <= sevt::StationConstants::eLastSource;
    }
  };

}

#endif
