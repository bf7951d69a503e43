#ifndef _io_LabelMap_h_
#define _io_LabelMap_h_

#include <io/TIntNumber.h>

#include <TMap.h>

namespace io {

  /**
     The label maps of the persisted records: a ROOT TMap from
     io::TIntNumber to a value record, made with capacity 17 and rehash
     level 0. The record holding the map owns it, its keys and its values.
  */
  class LabelMap {
  public:
    static TMap* Make() { return new TMap(17, 0); }

    /// Adds `value` under `label`; the map takes ownership of it (a label
    /// already present keeps its entry and `value` is deleted).
    static void Add(TMap& map, int label, TObject* value);

    /// Deletes the keys, the values and the map, and forgets it.
    static void Delete(TMap*& map);

    /// A map of its own with copies of the keys and of the values (which
    /// must all be of the record type Value).
    template<class Value>
    static TMap*
    Copy(const TMap* const map)
    {
      if (!map)
        return nullptr;
      TMap* const copy = Make();
      TIter next(map);
      while (const TObject* const key = next()) {
        const TIntNumber* const label = dynamic_cast<const TIntNumber*>(key);
        const Value* const value = dynamic_cast<const Value*>(map->GetValue(key));
        if (label && value)
          Add(*copy, label->GetNumber(), new Value(*value));
      }
      return copy;
    }
  };

}

#endif
