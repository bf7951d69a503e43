#ifndef _utl_ParameterStorage_h_
#define _utl_ParameterStorage_h_

#include <utl/NonExistentComponentException.h>

#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace utl {

  /**
    Values keyed by an enumeration, beside values for pairs of keys (such
    as covariances of two parameters).
  */
  template<typename E, typename V, typename C>
  class ParameterStorage {
  public:
    void SetParameter(const E param, const V& value) { fValues[param] = value; }

    bool HasParameter(const E param) const { return fValues.count(param); }

    const V&
    GetParameter(const E param)
      const
    {
      const auto it = fValues.find(param);
      if (it == fValues.end()) {
        std::ostringstream msg;
        msg << "Tried to get an unset parameter (" << static_cast<long long>(param)
            << ") from ParameterStorage.";
        throw NonExistentComponentException(msg.str());
      }
      return it->second;
    }

    /// The keys that hold a value, in ascending order
    std::vector<E>
    GetEnumVector()
      const
    {
      std::vector<E> keys;
      keys.reserve(fValues.size());
      for (const auto& entry : fValues)
        keys.push_back(entry.first);
      return keys;
    }

  private:
    std::map<E, V> fValues;
    std::map<std::pair<E, E>, C> fPairValues;
  };

}

#endif
