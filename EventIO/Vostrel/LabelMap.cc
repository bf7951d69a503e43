/*
 * Adds labelled values to a TMap and deletes such maps together with their contents.
 */
#include <io/LabelMap.h>

namespace io {

  void
  LabelMap::Add(TMap& map, const int label, TObject* const value)
  {
    TIntNumber* const key = new TIntNumber(label);
    // Add owns the value from the call on: a refused pair is deleted here.
    if (!map.Add(key, value)) {
      delete key;
      delete value;
    }
  }


  void
  LabelMap::Delete(TMap*& map)
  {
    if (!map)
      return;
    // Deleting the map alone would leave its keys and values behind.
    map->DeleteAll();
    delete map;
    map = nullptr;
  }

}
